#pragma once
// The real game executable as a child process: a script of timed input, a seed, an own
// save folder, and the dump and screenshot files it leaves behind, read back.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TDumpSprite {
  std::string Name;
  std::string Class;
  float X = 0.0f;
  float Y = 0.0f;
  int Z = 0;
  bool Visible = false;
  int Alpha = 0;
};

// One --dump file.
struct TEngineDump {
  std::int64_t Frame = -1;
  std::string Hash;  // the state hash, 16 hex digits
  int Command = -1;
  int Tick = -1;
  bool Done = false;
  bool InTransition = false;
  bool Paused = false;
  int ProfilesCount = -1;
  int ActualProfile = -2;
  std::string ProfileName;  // empty when there is no current profile
  int Progress = -1;        // the current profile's step
  int Points = -1;          // and its points and lives
  int Lifes = -1;
  std::vector<TDumpSprite> Sprites;
  // A sprite's "detail" words as numbers (key -> value): the hero's state, energy, ...
  std::map<std::string, std::map<std::string, double>> Details;

  const TDumpSprite* Find(const std::string& name) const;
  int CountClass(const std::string& className) const;
  // The sprite exists, is visible and fully faded in.
  bool Shown(const std::string& name) const;
  // One number of a sprite's detail line; nullopt when the sprite or the key is missing.
  std::optional<double> Detail(const std::string& name, const std::string& key) const;
};
std::optional<TEngineDump> ReadEngineDump(const std::filesystem::path& path);

struct TChildResult {
  int ExitStatus = -1;  // -1 when the child did not end normally
  std::string Stderr;
};

// Runs a program with arguments; stdout and stderr go to files in logDir. Variables in
// unsetEnv are removed from the child's environment.
TChildResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& logDir, const std::vector<std::string>& unsetEnv = {});

// One run of the game with its files in Folder (saves in Folder/save unless told).
class TGameRun {
 public:
  explicit TGameRun(std::filesystem::path folder, std::filesystem::path saveDir = {});

  TGameRun& Script(const std::vector<std::string>& lines);  // "FRAME ACTION ARGS" lines
  TGameRun& Frames(std::int64_t frames);
  TGameRun& DumpAt(std::int64_t frame);
  TGameRun& DumpEvery(std::int64_t from, std::int64_t to, std::int64_t step);
  TGameRun& ScreenshotAt(std::int64_t frame, const std::string& name);
  TGameRun& DataDir(const std::filesystem::path& dir);
  TGameRun& Windowed(bool windowed);
  // More flags after the usual ones (--step 3, --paint-every-frame, ...).
  TGameRun& Flags(const std::vector<std::string>& flags);

  TChildResult Run();

  std::optional<TEngineDump> Dump(std::int64_t frame) const;
  std::vector<TEngineDump> AllDumps() const;  // in frame order
  std::filesystem::path Screenshot(const std::string& name) const { return Folder / (name + ".png"); }
  const std::filesystem::path& SaveDir() const { return Saves; }
  const std::filesystem::path& Dir() const { return Folder; }

 private:
  std::filesystem::path Folder;
  std::filesystem::path Saves;
  std::filesystem::path Data;
  std::vector<std::string> ScriptLines;
  std::int64_t FrameLimit = -1;
  std::vector<std::int64_t> DumpFrames;
  std::vector<std::pair<std::int64_t, std::string>> Shots;
  bool InWindow = false;
  std::vector<std::string> MoreFlags;
};

// A fresh, empty folder under the test's working folder.
std::filesystem::path FreshFolder(const std::string& name);

// "SECTION/Key" -> value of an INI stream of a packed-stream container (read with the
// kspack tool); empty when it cannot be read.
std::map<std::string, std::string> ReadPackedIni(const std::filesystem::path& container, const std::string& stream,
                                                 const std::filesystem::path& work);
inline std::map<std::string, std::string> ReadSave(const std::filesystem::path& saveFile,
                                                   const std::filesystem::path& work) {
  return ReadPackedIni(saveFile, "profiles.ini", work);
}
// One object of a journey step's level file, as the game loads it.
struct TLevelObject {
  std::string Sprite;  // its sprite's name in the level: "addbox" + its index in the file
  int SpriteType = -1;
  int CollideType = -1;
  double X = 0.0, Y = 0.0;    // world centre
  int Width = 0, Height = 0;  // body size
  double Left() const { return X - Width / 2.0; }
  double Right() const { return X + Width / 2.0; }
  double Top() const { return Y - Height / 2.0; }
};
// The objects of step N's level in the built data, from left to right.
std::vector<TLevelObject> ReadLevelObjects(int step, const std::filesystem::path& work);
// The leftmost object of the kinds asked for at or right of fromX; nullopt when none.
std::optional<TLevelObject> FirstLevelObject(const std::vector<TLevelObject>& objects, int spriteType,
                                             int collideType, double fromX = -1.0e9);

// Writes a save file from INI text (with the kspack tool); false on failure.
bool WriteSave(const std::filesystem::path& saveFile, const std::string& iniText, const std::filesystem::path& work);

// A copy of the built data folder made of links, without the named entries.
std::filesystem::path LinkedDataFolder(const std::filesystem::path& where, const std::vector<std::string>& leaveOut);

// A screenshot as 32-bit RGBA pixels.
struct TScreenshot {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
  bool Valid() const { return Width > 0; }
  // Mean luminance 0..255 of a rectangle.
  double MeanLuma(int x, int y, int w, int h) const;
  // How many distinct colours (6 bits a channel) the picture has: a blank screen has few.
  int ColourCount() const;
};
TScreenshot LoadScreenshot(const std::filesystem::path& png);

std::string GameExecutable();
std::string DataFolder();
