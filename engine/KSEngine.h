#pragma once
// The engine object: owns every service of the game, runs start-up, the frame step, the
// command sequencer and shutdown. Exactly one exists; every unit reaches it through the
// global reference `Engine`.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "KSCommandIds.h"
#include "KSCursor.h"
#include "KSRunOptions.h"
#include "KSSettings.h"

class TKitDevice;
class TKitCanvas;
class TKitImages;
class TKitFonts;
class TKitArchive;
class TKitTimer;
class TKitKeyboard;
class TSpriteEngine;
class TSpriteEx;
class TKSSoundEngine;
class TKSGameScreen;
class TKSCamera;
class TKSProfileStore;
class TKSBasicGUI;
class TPackedStreams;
class TKSFullScreen;
class TPhysicsWorld;
class TPhysicsBody;
class TPhysicsJoint;
class TForm1;
struct TKSPanel;
struct TKSWindowPlace;
class TKitStateHash;

// Owning pointer whose deleter is fixed where the object is made, so the engine can own
// services of every unit without knowing their full types here.
template <typename T>
using TKSOwned = std::unique_ptr<T, void (*)(T*)>;

template <typename T, typename... Args>
TKSOwned<T> MakeOwned(Args&&... args) {
  return TKSOwned<T>(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
}

// An owned Base that is made as Derived: the game's implementations of engine interfaces.
template <typename Base, typename Derived, typename... Args>
TKSOwned<Base> MakeOwnedAs(Args&&... args) {
  return TKSOwned<Base>(new Derived(std::forward<Args>(args)...),
                        [](Base* object) { delete static_cast<Derived*>(object); });
}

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
  // The panel for the window's present drawable: fitted with bars in a window; full
  // screen, pillar-boxed or filling the screen as the Widescreen setting says.
  TKSPanel DisplayPanel() const;
  // Where the window opens: the remembered place when it still suits the displays, else
  // a first size for the primary display, centred on it.
  TKSWindowPlace StartingPlace() const;
  void ReloadGraphics();

  // Command sequencer: the game registers what the commands do before start-up.
  void InstallCommands(std::unique_ptr<TKSCommandTable> table);
  // The game's profile store, made at start-up once the save path, the configuration and
  // the language are known (it loads the save before it returns).
  using TKSProfileStoreMaker = std::function<TKSOwned<TKSProfileStore>(TKSEngine&)>;
  void InstallProfileStore(TKSProfileStoreMaker maker) { MakeProfileStore = std::move(maker); }
  // The game's screen catalogue, made at start-up in place of the bare GUI.
  using TKSScreensMaker = std::function<TKSOwned<TKSBasicGUI>()>;
  void InstallScreens(TKSScreensMaker maker) { MakeScreens = std::move(maker); }
  void SetCommand(std::uint8_t command);
  void ProcessCommand(float delta);
  // Custom cursors on: no system pointer, the game draws its own; off: the reverse.
  void ApplyCursorMode(bool custom);
  // Starts the game's own executable again with its arguments (a window run only).
  void RestartExecutable();

 public:

  void SetPanelCursor(std::int16_t cursor);
  void SetPaused(bool paused);

  void TimerFrame();
  void FrameStep();
  void CenterPanel();
  void MouseMove(int x, int y);
  void MouseDown(int button);
  void MouseUp(int button);
  // What the cursor draws with this frame, and the window's pointer as the cursor uses it.
  TKSCursorFrame CursorFrame() const;
  TKSPointerPort PointerPort();
  // The catapult of a running catapult stage, which the button steers; nullptr when none.
  TSpriteEx* SteeredCatapult() const;

  // The game logic draws every random number from this one seeded generator, so a run
  // with a fixed seed is reproducible. Random(n) is in 0..n-1 (0 when n <= 0).
  int Random(int range);
  float RandomFloat();  // in [0, 1)
  // Feeds the generator's whole state into a state hash.
  void HashRandomState(TKitStateHash& hash) const;

  // The player's settings as the configuration starts them: its defaults, the window's
  // place unknown, the accelerated renderer off until a store probes it.
  TKSSettings DefaultSettings() const;

  // Folders: the executable's data folder and the save folder (both end without '/').
  const std::string& DataDir() const { return DataFolder; }
  const std::string& SaveDir() const { return SaveFolder; }

  // Fields, in the order of the engine's data model.
  std::uint8_t Command = 0;
  bool Paused = false;
  int FrameFadeSpeed = 2;
  bool InTransition = true;
  bool CommandDone = true;
  // Command 54 books the level (rather than finishing its tally first); chosen at its T1.
  bool LevelWonBooks = false;
  int CommandTick = 100;
  int TrophyIndex = 0;
  TKSOwned<TSpriteEngine> SpriteEngine{nullptr, nullptr};
  TKSOwned<TKSSoundEngine> SoundEngine{nullptr, nullptr};
  TKSOwned<TKSGameScreen> GameScreen{nullptr, nullptr};
  TKSOwned<TKSCamera> Camera{nullptr, nullptr};
  TKSOwned<TKSProfileStore> Profiles{nullptr, nullptr};
  std::string Title;
  std::string Charset;
  std::string Language;
  bool UserMode = true;
  bool OnlyFPS = true;
  int MaxFPS = 30;
  TKSColor3 BackColor;
  int SplashCount = 0;
  bool DefaultFullscreen = true;
  bool DefaultVSync = true;
  bool DefaultWidescreen = false;
  bool DefaultDirectX9 = false;
  bool DefaultCustomCursors = false;
  int DefaultMusicVolume = 75;
  int DefaultSoundVolume = 4000;
  TKSOwned<TKitArchive> ImageArchive{nullptr, nullptr};
  TKSOwned<TKitFonts> Fonts{nullptr, nullptr};
  TKSOwned<TKitImages> Images{nullptr, nullptr};
  TKSOwned<TKitCanvas> Canvas{nullptr, nullptr};
  TKSOwned<TKitDevice> Device{nullptr, nullptr};
  TKSOwned<TKitKeyboard> Keyboard{nullptr, nullptr};
  TKSOwned<TKitTimer> Timer{nullptr, nullptr};
  TKSOwned<TKSCursor> Cursor{nullptr, nullptr};
  std::shared_ptr<TPhysicsWorld> World;
  std::shared_ptr<TPhysicsBody> ScratchBody;
  std::shared_ptr<TPhysicsJoint> ScratchJoint;
  TKSOwned<TKSBasicGUI> GUI{nullptr, nullptr};
  TKSOwned<TPackedStreams> Streams{nullptr, nullptr};
  TKSOwned<TKSFullScreen> FullScreen{nullptr, nullptr};
  int BigFont = -1;
  int SmallFont = -1;
  std::string ConfigPath;
  std::string SavePath;
  // What start-up found that the player must be told (a restored or unreadable save);
  // shown as a notice over the first scene.
  std::string StartNotice;
  std::string FontCharset = "EastEurope";
  std::int16_t PanelCursor = 0;
  int DesktopWidth = 800;
  int DesktopHeight = 600;
  bool StartWidescreen = false;

  TForm1& Form;
  TKSRunOptions Options;
  // Told of every left mouse press after the sprites' own dispatch (the hero registers
  // itself here for its mouse steering).
  std::function<void()> OnLevelMouseDown;
  // Frames rendered since start-up; scripts, screenshots and dumps count them.
  std::int64_t FrameCount = 0;

 private:
  void ReadConfiguration();
  void StepRun();
  int StepPhase = 0;
  std::string TemporarySaveFolder;  // made for a --step run, removed at shutdown
  bool ProfileFullscreen() const;
  bool ProfileWidescreen() const;
  void LoadSoundArchive(const std::string& path, bool music);

  // The settings of the store, or the configuration's defaults when there is none.
  TKSSettings CurrentSettings() const;

  std::unique_ptr<TKSCommandTable> Commands;
  TKSProfileStoreMaker MakeProfileStore;
  TKSScreensMaker MakeScreens;
  std::mt19937 RandomGenerator;

  std::string DataFolder;
  std::string SaveFolder;
};

// The one engine reference: set before Startup runs, cleared after Shutdown.
extern TKSEngine* Engine;
