#pragma once
// The engine object: owns every service of the game, runs start-up, the frame step, the
// command sequencer and shutdown. Exactly one exists; every unit reaches it through the
// global reference `Engine`.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KSRunOptions.h"

class TKitDevice;
class TKitCanvas;
class TKitImages;
class TKitFonts;
class TKitArchive;
class TKitTimer;
class TKitKeyboard;
class TSpriteEngine;
class TKSSoundEngine;
class TKSGameScreen;
class TKSCamera;
class TKSCursor;
class TKSProfiles;
class TKSBasicGUI;
class TPackedStreams;
class TKSFullScreen;
class TPhysicsWorld;
class TPhysicsBody;
class TPhysicsJoint;
class TForm1;
struct TProfile;

struct TKSColor3 {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
};

class TKSEngine {
 public:
  explicit TKSEngine(TForm1& form, TKSRunOptions options = {});
  ~TKSEngine();
  TKSEngine(const TKSEngine&) = delete;
  TKSEngine& operator=(const TKSEngine&) = delete;

  void Startup();
  void Shutdown();
  void ApplyDisplayMode();
  void ReloadGraphics();

  // Command sequencer.
  void SetCommand(std::uint8_t command);
  void ProcessCommand(float delta);
  static int LevelKind(int step);
  int CountLevels() const;

  void SetPanelCursor(std::int16_t cursor);
  void SetPaused(bool paused);

  void TimerFrame();
  void FrameStep();
  void CenterPanel();
  void MouseMove(int x, int y);
  void MouseDown(int button);
  void MouseUp(int button);

  // The current profile, or nullptr when there is none.
  TProfile* CurrentProfile() const;

  // The game logic draws every random number from this one seeded generator, so a run
  // with a fixed seed is reproducible. Random(n) is in 0..n-1 (0 when n <= 0).
  int Random(int range);
  float RandomFloat();  // in [0, 1)

  // Folders: the executable's data folder and the save folder (both end without '/').
  const std::string& DataDir() const { return DataFolder; }
  const std::string& SaveDir() const { return SaveFolder; }

  // Fields, in the order of the engine's data model.
  std::uint8_t Command = 0;
  bool Paused = false;
  int FrameFadeSpeed = 2;
  bool InTransition = true;
  bool CommandDone = true;
  int CommandTick = 100;
  int TrophyIndex = 0;
  std::unique_ptr<TSpriteEngine> SpriteEngine;
  std::unique_ptr<TKSSoundEngine> SoundEngine;
  std::unique_ptr<TKSGameScreen> GameScreen;
  std::unique_ptr<TKSCamera> Camera;
  std::unique_ptr<TKSProfiles> Profiles;
  std::string Title;
  std::string Charset;
  std::string Language;
  bool UserMode = true;
  bool OnlyFPS = true;
  int MaxFPS = 30;
  TKSColor3 BackColor;
  int SplashCount = 0;
  std::vector<std::string> Splashes;  // splash image names from the configuration
  bool DefaultFullscreen = true;
  bool DefaultVSync = true;
  bool DefaultWidescreen = false;
  bool DefaultDirectX9 = false;
  bool DefaultCustomCursors = false;
  int DefaultMusicVolume = 75;
  int DefaultSoundVolume = 4000;
  std::unique_ptr<TKitArchive> ImageArchive;
  std::unique_ptr<TKitFonts> Fonts;
  std::unique_ptr<TKitImages> Images;
  std::unique_ptr<TKitCanvas> Canvas;
  std::unique_ptr<TKitDevice> Device;
  std::unique_ptr<TKitKeyboard> Keyboard;
  std::unique_ptr<TKitTimer> Timer;
  std::unique_ptr<TKSCursor> Cursor;
  std::shared_ptr<TPhysicsWorld> World;
  std::shared_ptr<TPhysicsBody> ScratchBody;
  std::shared_ptr<TPhysicsJoint> ScratchJoint;
  std::unique_ptr<TKSBasicGUI> GUI;
  std::unique_ptr<TPackedStreams> Streams;
  std::unique_ptr<TKSFullScreen> FullScreen;
  int BigFont = -1;
  int SmallFont = -1;
  std::string ConfigPath;
  std::string SavePath;
  std::string FontCharset = "EastEurope";
  std::int16_t PanelCursor = 0;
  int DesktopWidth = 800;
  int DesktopHeight = 600;
  bool StartWidescreen = false;

  TForm1& Form;
  TKSRunOptions Options;
  // Frames rendered since start-up; scripts, screenshots and dumps count them.
  std::int64_t FrameCount = 0;

 private:
  std::mt19937 RandomGenerator;
  std::string DataFolder;
  std::string SaveFolder;
};

// The one engine reference: set before Startup runs, cleared after Shutdown.
extern TKSEngine* Engine;
