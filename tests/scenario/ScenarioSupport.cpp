/*
 * Starts the game as a child process and turns what it leaves on disk into values a test can
 * check. A test chains setters on TGameRun, calls Run, and then reads dumps, screenshots and the
 * packed save. Run turns the collected settings into command line arguments and hands them to
 * RunProgram, which forks, redirects the output and waits. Dump and AllDumps find their files by
 * the frame number in the name, so they have something to read after Run has finished. Saves and
 * level maps go through the external kspack tool, which unpacks to or packs from a plain ini file
 * in a work folder.
 */
#include "ScenarioSupport.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// The pointer leads into Sprites, so it holds as long as the dump lives and its list is unchanged.
// With duplicate names the first one wins.
const TDumpSprite* TEngineDump::Find(const std::string& name) const {
  for (const TDumpSprite& s : Sprites)
    if (s.Name == name) return &s;
  return nullptr;
}

int TEngineDump::CountClass(const std::string& className) const {
  return static_cast<int>(std::count_if(Sprites.begin(), Sprites.end(),
                                        [&](const TDumpSprite& s) { return s.Class == className; }));
}

// A sprite still fading in, with Alpha 254 say, does not count as shown.
bool TEngineDump::Shown(const std::string& name) const {
  const TDumpSprite* s = Find(name);
  return s && s->Visible && s->Alpha == 255;
}

// An absent sprite and an absent key both give nullopt, which keeps them apart from a recorded
// 0.0.
std::optional<double> TEngineDump::Detail(const std::string& name, const std::string& key) const {
  const auto sprite = Details.find(name);
  if (sprite == Details.end()) return std::nullopt;
  const auto value = sprite->second.find(key);
  if (value == sprite->second.end()) return std::nullopt;
  return value->second;
}

// The first word of a line selects how the rest is read, and lines with an unknown first word are
// skipped. The order of lines matters only for sprites, where it becomes the order Find searches,
// and for repeated entries, where the later value wins.
std::optional<TEngineDump> ReadEngineDump(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  TEngineDump dump;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "frame") {
      words >> dump.Frame;
    } else if (word == "hash") {
      words >> dump.Hash;
    } else if (word == "progress") {
      std::string points, lifes;
      // The labels between the numbers are read and dropped: "progress 2 points 130 lifes 4"
      // stores 2, 130 and 4.
      words >> dump.Progress >> points >> dump.Points >> lifes >> dump.Lifes;
    } else if (word == "command") {
      std::string tick, done;
      int doneValue = 0;
      words >> dump.Command >> tick >> dump.Tick >> done >> doneValue;
      dump.Done = doneValue != 0;
    } else if (word == "intransition") {
      int v = 0;
      words >> v;
      dump.InTransition = v != 0;
    } else if (word == "paused") {
      int v = 0;
      words >> v;
      dump.Paused = v != 0;
    } else if (word == "profiles") {
      std::string actual;
      words >> dump.ProfilesCount >> actual >> dump.ActualProfile;
    } else if (word == "profile") {
      // Takes the rest of the line after the blanks, so a player name with spaces stays whole.
      std::getline(words >> std::ws, dump.ProfileName);
    } else if (word == "sprite") {
      TDumpSprite s;
      int visible = 0;
      words >> s.Name >> s.Class >> s.X >> s.Y >> s.Z >> visible >> s.Alpha;
      s.Visible = visible != 0;
      // A line cut short or with a malformed number leaves the stream failed, and the half-filled
      // sprite is dropped.
      if (words) dump.Sprites.push_back(s);
    } else if (word == "detail") {
      std::string name, key;
      double value = 0.0;
      words >> name;
      // The entry is made even if no pair follows. Reading stops at the first key without a
      // numeric value.
      auto& fields = dump.Details[name];
      while (words >> key >> value) fields[key] = value;
    }
  }
  // A missing "frame" line shows as a negative Frame, and the dump is then treated as unreadable.
  if (dump.Frame < 0) return std::nullopt;
  return dump;
}

// The folder logDir must exist, as the child opens its two log files there. Exit status 126 means
// that the logs could not be opened, 127 that the program could not be started, and -1 that the
// child did not exit normally, for instance because a signal ended it.
TChildResult RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& logDir,
                        const std::vector<std::string>& unsetEnv) {
  const fs::path outPath = logDir / "stdout.txt";
  const fs::path errPath = logDir / "stderr.txt";
  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  // These pointers lead into argvStrings, which must not change from here until execv. The closing
  // null pointer marks the end of the list for execv.
  std::vector<char*> argv;
  for (std::string& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stream buffers the child inherited from the test process,
    // which exit would run and flush a second time.
    if (out < 0 || err < 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Done after the fork, so the test process keeps its own environment for later runs.
    for (const std::string& name : unsetEnv) ::unsetenv(name.c_str());
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  // A signal can interrupt waitpid with a negative result, so the wait is repeated until status
  // has been filled in.
  while (::waitpid(child, &status, 0) < 0) {
  }
  TChildResult result;
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errPath);
  std::ostringstream text;
  text << err.rdbuf();
  result.Stderr = text.str();
  return result;
}

// Saves falls back to a path built from the member Folder, because the parameter has been moved
// from by then. That needs Folder to be declared before Saves, as members are initialised in
// declaration order.
TGameRun::TGameRun(fs::path folder, fs::path saveDir)
    : Folder(std::move(folder)), Saves(saveDir.empty() ? Folder / "save" : std::move(saveDir)), Data(DataFolder()) {
  fs::create_directories(Folder);
  fs::create_directories(Saves);
}

// Replaces an earlier script, whereas Flags, DumpAt and ScreenshotAt add to what is there.
TGameRun& TGameRun::Script(const std::vector<std::string>& lines) {
  ScriptLines = lines;
  return *this;
}

TGameRun& TGameRun::Frames(std::int64_t frames) {
  FrameLimit = frames;
  return *this;
}

TGameRun& TGameRun::DumpAt(std::int64_t frame) {
  DumpFrames.push_back(frame);
  return *this;
}

TGameRun& TGameRun::DumpEvery(std::int64_t from, std::int64_t to, std::int64_t step) {
  // The end is included: from 2 to 800 by 2 asks for 400 dumps. The step must be positive for the
  // loop to end.
  for (std::int64_t f = from; f <= to; f += step) DumpFrames.push_back(f);
  return *this;
}

TGameRun& TGameRun::ScreenshotAt(std::int64_t frame, const std::string& name) {
  Shots.emplace_back(frame, name);
  return *this;
}

TGameRun& TGameRun::DataDir(const fs::path& dir) {
  Data = dir;
  return *this;
}

TGameRun& TGameRun::Windowed(bool windowed) {
  InWindow = windowed;
  return *this;
}

TGameRun& TGameRun::Flags(const std::vector<std::string>& flags) {
  MoreFlags.insert(MoreFlags.end(), flags.begin(), flags.end());
  return *this;
}

TChildResult TGameRun::Run() {
  std::vector<std::string> args;
  if (!InWindow) args.push_back("--headless");
  args.insert(args.end(), {"--fast", "--seed", "1", "--data-dir", Data.string(), "--save-dir", Saves.string()});
  // A negative FrameLimit leaves the option out.
  if (FrameLimit >= 0) args.insert(args.end(), {"--frames", std::to_string(FrameLimit)});
  args.insert(args.end(), MoreFlags.begin(), MoreFlags.end());
  if (!ScriptLines.empty()) {
    const fs::path script = Folder / "input.script";
    std::ofstream out(script, std::ios::trunc);
    for (const std::string& line : ScriptLines) out << line << '\n';
    args.insert(args.end(), {"--script", script.string()});
  }
  // Tests may ask for the same frame twice, through DumpAt and DumpEvery. Sorting brings
  // duplicates together for unique and also gives AllDumps its frame order.
  std::sort(DumpFrames.begin(), DumpFrames.end());
  DumpFrames.erase(std::unique(DumpFrames.begin(), DumpFrames.end()), DumpFrames.end());
  for (std::int64_t f : DumpFrames) {
    const fs::path file = Folder / ("dump-" + std::to_string(f) + ".txt");
    // With the old file gone, a dump from an earlier run in this folder cannot pass for a result
    // of this one.
    fs::remove(file);
    args.insert(args.end(), {"--dump", file.string() + "@" + std::to_string(f)});
  }
  for (const auto& [frame, name] : Shots) {
    fs::remove(Screenshot(name));
    args.insert(args.end(), {"--screenshot", Screenshot(name).string() + "@" + std::to_string(frame)});
  }
  // A window run must reach the real display, not the test's dummy video driver. It gets
  // an X server of its own where xvfb-run is there: games sharing one display without a
  // window manager take the focus from each other, and an inactive game stands still.
  const std::vector<std::string> unset = InWindow ? std::vector<std::string>{"SDL_VIDEODRIVER"} : std::vector<std::string>{};
  const std::string xvfbRun = "/usr/bin/xvfb-run";
  if (InWindow && fs::exists(xvfbRun)) {
    // Leak checks off for window runs of the sanitizer build, as in tests/window/window_run.sh.
    std::vector<std::string> wrapped{"ASAN_OPTIONS=detect_leaks=0", xvfbRun, "-a", "-s", "-screen 0 1024x768x24",
                                     GameExecutable()};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    // env takes the leading NAME=value for the environment and runs the next word, xvfb-run, which
    // in turn starts the game with the remaining arguments.
    return RunProgram("/usr/bin/env", wrapped, Folder, unset);
  }
  return RunProgram(GameExecutable(), args, Folder, unset);
}

std::optional<TEngineDump> TGameRun::Dump(std::int64_t frame) const {
  return ReadEngineDump(Folder / ("dump-" + std::to_string(frame) + ".txt"));
}

// Frames without a readable dump are left out, so the result can be shorter than the list asked
// for.
std::vector<TEngineDump> TGameRun::AllDumps() const {
  std::vector<TEngineDump> dumps;
  for (std::int64_t f : DumpFrames)
    if (auto d = Dump(f)) dumps.push_back(std::move(*d));
  return dumps;
}

// Deletes what an earlier run left under this name, so tests that run side by side need different
// names.
fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::current_path() / "scenario-runs" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

namespace {

// Wraps a path for the shell. Inside single quotes a quote cannot be escaped, so it closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::string KspackTool() { return KSPACK_PATH; }

}  // namespace

// Keys have the form "section/key", such as "Profile_0/Name". A failed extraction gives an empty
// map, so callers check for that before using at().
std::map<std::string, std::string> ReadPackedIni(const fs::path& container, const std::string& stream,
                                                 const fs::path& work) {
  std::map<std::string, std::string> values;
  const fs::path ini = work / ("extracted-" + stream);
  fs::remove(ini);
  const std::string command = Quoted(KspackTool()) + " extract " + Quoted(container) + " " + Quoted(stream) + " " +
                              Quoted(ini) + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return values;
  std::ifstream in(ini);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
    } else if (const auto eq = line.find('='); eq != std::string::npos) {
      // Splits at the first equals sign, so a value may contain more of them.
      values[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return values;
}

std::vector<TLevelObject> ReadLevelObjects(int step, const fs::path& work) {
  const auto level = ReadPackedIni(fs::path(DataFolder()) / "maps" / ("level1-" + std::to_string(step) + ".ksc"),
                                   "map.ini", work);
  // A missing key counts as 0, but text that is no number makes stod throw.
  const auto number = [&](const std::string& key) {
    const auto it = level.find(key);
    return it == level.end() ? 0.0 : std::stod(it->second);
  };
  std::vector<TLevelObject> objects;
  const std::string prefix = "Box";
  for (const auto& [key, value] : level) {
    const auto slash = key.find('/');
    // Picks one key per box: "Box12/SpriteType" passes and yields section "Box12", from which the
    // sprite name "addbox12" is made.
    if (key.compare(slash + 1, std::string::npos, "SpriteType") != 0 || key.rfind(prefix, 0) != 0) continue;
    const std::string section = key.substr(0, slash);
    TLevelObject o;
    o.Sprite = "addbox" + section.substr(prefix.size());
    o.SpriteType = std::stoi(value);
    o.CollideType = static_cast<int>(number(section + "/CollideType"));
    o.X = number(section + "/StaticX");
    o.Y = number(section + "/StaticY");
    o.Width = static_cast<int>(number(section + "/BodyWidth"));
    o.Height = static_cast<int>(number(section + "/BodyHeight"));
    objects.push_back(o);
  }
  // The map delivers sections in text order, Box10 before Box2. Sorting by X puts them from left
  // to right, which FirstLevelObject relies on to return the nearest match at or after fromX.
  std::stable_sort(objects.begin(), objects.end(), [](const TLevelObject& a, const TLevelObject& b) { return a.X < b.X; });
  return objects;
}

std::optional<TLevelObject> FirstLevelObject(const std::vector<TLevelObject>& objects, int spriteType,
                                             int collideType, double fromX) {
  for (const TLevelObject& o : objects) {
    if (o.SpriteType == spriteType && o.CollideType == collideType && o.X >= fromX) return o;
  }
  return std::nullopt;
}

bool WriteSave(const fs::path& saveFile, const std::string& iniText, const fs::path& work) {
  const fs::path ini = work / "written-profiles.ini";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool reads it.
  std::ofstream(ini, std::ios::trunc) << iniText;
  const std::string command = Quoted(KspackTool()) + " create " + Quoted(saveFile) +
                              " --no-compress --encrypt profiles.ini=" + Quoted(ini) + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Links the top-level entries of the real data folder, so leaveOut can name only those. Clearing
// the folder first removes old links without touching their targets.
fs::path LinkedDataFolder(const fs::path& where, const std::vector<std::string>& leaveOut) {
  const fs::path data = where / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  const std::set<std::string> skip(leaveOut.begin(), leaveOut.end());
  for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder())) {
    const std::string name = entry.path().filename().string();
    if (!skip.count(name)) fs::create_symlink(entry.path(), data / name);
  }
  return data;
}

// The rectangle is clipped to the picture: x -5 with width 10 samples columns 0 to 4. If nothing
// remains, the result is 0.
double TScreenshot::MeanLuma(int x, int y, int w, int h) const {
  double sum = 0.0;
  int count = 0;
  for (int py = std::max(0, y); py < std::min(Height, y + h); ++py)
    for (int px = std::max(0, x); px < std::min(Width, x + w); ++px) {
      const std::uint8_t* p = &Rgba[(static_cast<std::size_t>(py) * Width + px) * 4];
      sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      ++count;
    }
  return count ? sum / count : 0.0;
}

// Keeps the upper six bits of red, green and blue and ignores alpha, so near shades count as one:
// 200 and 203 both become 50.
int TScreenshot::ColourCount() const {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < Rgba.size(); i += 4)
    colours.insert((Rgba[i] >> 2) << 12 | (Rgba[i + 1] >> 2) << 6 | (Rgba[i + 2] >> 2));
  return static_cast<int>(colours.size());
}

// A failed load or conversion returns the shot unfilled, which callers test with Valid. RGBA32
// fixes the byte order as red, green, blue, alpha on any machine, as MeanLuma and ColourCount
// expect.
TScreenshot LoadScreenshot(const fs::path& png) {
  TScreenshot shot;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return shot;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return shot;
  shot.Width = rgba->w;
  shot.Height = rgba->h;
  shot.Rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row may be padded, so pitch can exceed four bytes per pixel. Copying row by row
    // leaves the padding out of Rgba.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, shot.Rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return shot;
}

std::string GameExecutable() { return std::string(SENTINEL_GAME_DIR) + "/sentinel"; }
std::string DataFolder() { return std::string(SENTINEL_GAME_DIR) + "/data"; }
