/*
 * Keeps the players' profiles, settings and high scores in memory and moves them to and from one
 * encrypted save file. Loading goes from the file's bytes through a packed container to INI text,
 * which must pass size, syntax and checksum tests before any value is taken from it; saving takes
 * the same path backwards. Load tries the newest save and then the previous one, and records
 * whether a later Save may write at all, so Load has to come before Save. Entries of Items beyond
 * ProfilesCount are spare room and not profiles.
 */
#include "game/KSProfiles.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "KSEngine.h"
#include "KSUtils.h"
#include "kit/KitArchive.h"
#include "sound/KSSoundEngine.h"
#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"
#include "kit/KitStateHash.h"

namespace {

// A stored Progress is held to the journey: its first step up to the end after the last.
constexpr int kFirstStep = 1;
// Upper bound for Progress when a save is read.
constexpr int kLastClassifiedStep = FinalProgress;

// The INI reader finds sections and keys by walking its lists, so a file with a huge
// number of them would load for minutes. A save holds the three fixed sections plus one
// per profile, each with at most 20 keys; anything far beyond that is not a save.
constexpr int kMaxSaveSections = TKSProfiles::MaxProfiles + 16;
// Counted afresh for each section by PlausibleSaveText, before the INI reader sees the text.
constexpr int kMaxKeysPerSection = 64;

constexpr std::string_view kProfilesSection = "PROFILES";
constexpr std::string_view kGeneralSection = "GENERAL";
// The window's place: keys a save made before windows could be resized lacks.
constexpr std::string_view kWindowLeftKey = "WindowLeft";
constexpr std::string_view kWindowTopKey = "WindowTop";
constexpr std::string_view kWindowWidthKey = "WindowWidth";
constexpr std::string_view kWindowHeightKey = "WindowHeight";
constexpr std::string_view kWindowMaximizedKey = "WindowMaximized";
constexpr std::string_view kHighScoresSection = "HIGHSCORES GAME1";
// Matched by position with the names in DefaultHighScores.
constexpr std::array<int, TKSProfiles::HighScoreCount> kDefaultHighScorePoints = {10000, 5000, 1000, 500, 100, 0};

std::string ProfileSection(int index) { return "Profile_" + std::to_string(index); }
// Trophies are numbered from 1, while profile sections start at 0.
std::string TrophyKey(int number) { return "Trophy" + std::to_string(number); }

// Lower case of the capitals a typed name is likely to hold: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic. Every other character passes through unchanged.
char32_t LowerLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // 0xD7 is the multiplication sign, which sits among the capitals and has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x130) return U'i';
  // The small form of this letter lies back in Latin-1, so no fixed distance fits it.
  if (c == 0x178) return 0xFF;
  const bool evenCapitals = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  // In these ranges a capital has an even code and its small letter the next one: 0x100 becomes
  // 0x101, and 0x101 stays as it is.
  if (evenCapitals) return c | 1;
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // Here the capitals are odd: 0x139 becomes 0x13A. Even codes are small letters already and must
  // not be moved.
  if (oddCapitals && (c & 1) != 0) return c + 1;
  // 0x3A2 is a gap in the Greek capitals with no letter assigned to it.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // These capitals lie before the main Cyrillic block and their small letters after it, hence the
  // larger distance: 0x401 becomes 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// Writes one or two bytes, so the character must be below 0x800. 0x436 gives 0xD0 0xB6.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Every letter LowerLetter knows is below U+0800, so only two-byte sequences change;
// any other byte, valid or not, is copied as it stands.
std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      AppendUtf8(out, LowerLetter(lead));
      continue;
    }
    // Leads 0xC0 and 0xC1 are left out because they occur in no valid UTF-8. The length is tested
    // before the next byte is read, so a text cut off inside a letter is handled too.
    const bool twoByte = lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
                         (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!twoByte) {
      out += text[i];
      continue;
    }
    // Five bits come from the first byte and six from the second: 0xD0 0x96 gives 0x416, which
    // LowerLetter turns into 0x436.
    const char32_t c = (char32_t{lead & 0x1Fu} << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    AppendUtf8(out, LowerLetter(c));
    // The second byte has been used up and must not be looked at as a lead.
    ++i;
  }
  return out;
}

std::string_view LeadingBlanksRemoved(std::string_view line) {
  // The carriage return counts as a blank, so the empty lines of a text with Windows line ends are
  // seen as empty.
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

// A cheap count over the raw lines that needs no parser. It does not judge the syntax; that is
// left to the INI reader.
bool PlausibleSaveText(std::string_view text) {
  if (text.size() > TKSProfiles::MaxSaveBytes) return false;
  int sections = 0;
  int keys = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = LeadingBlanksRemoved(text.substr(0, end));
    // The last line may lack its line feed; then the whole rest is removed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (++sections > kMaxSaveSections) return false;
      keys = 0;
    } else if (++keys > kMaxKeysPerSection) {
      // Lines ahead of the first section count as keys as well, so a long text without any section
      // is refused too.
      return false;
    }
  }
  return true;
}

// The outcomes lead to different treatment in Load: a missing file may simply be written, an
// unreadable one blocks saving, and one that is too large counts as damaged and is copied aside.
enum class TReadResult { Read, Missing, Unreadable, TooLarge };

// Reads a save file without ever opening anything but an ordinary file (a FIFO would
// block the start for good); why tells what is wrong when it cannot be read.
TReadResult ReadSaveFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The link itself is examined here, not its target. A link to nothing therefore counts as
  // present and unreadable; as missing, it would leave saving permitted.
  if (!fs::exists(fs::symlink_status(path, error))) return TReadResult::Missing;
  const fs::file_status target = fs::status(path, error);
  if (!fs::exists(target)) {
    why = "it is a link to nothing";
    return TReadResult::Unreadable;
  }
  if (fs::is_directory(target)) {
    why = "it is a folder";
    return TReadResult::Unreadable;
  }
  if (!fs::is_regular_file(target)) {
    why = "it is not an ordinary file";
    return TReadResult::Unreadable;
  }
  const auto size = fs::file_size(path, error);
  if (error) {
    why = error.message();
    return TReadResult::Unreadable;
  }
  if (size > TKSProfiles::MaxSaveBytes) return TReadResult::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return TReadResult::Unreadable;
  }
  // Read in pieces: the file may have grown since it was measured, and the reading stops
  // as soon as it is too large rather than taking in all of it.
  bytes.clear();
  std::array<char, 64 * 1024> piece;
  // The last piece is usually short, which makes read fail although bytes have arrived, so the
  // count is tested too. A file of 70000 bytes comes as 65536 and then 4464.
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    bytes.insert(bytes.end(), piece.data(), piece.data() + in.gcount());
    if (bytes.size() > TKSProfiles::MaxSaveBytes) return TReadResult::TooLarge;
  }
  // Reaching the end of the file also stops the loop; only bad tells a real read error from it.
  if (in.bad()) {
    why = "it cannot be read to the end";
    return TReadResult::Unreadable;
  }
  return TReadResult::Read;
}

// The save text opens with its own check: a CRC-32 of everything after it, written
// first so that no single damaged cipher block can both change the profiles and hide
// the check. Readers without it see one more section and ignore it.
constexpr std::string_view kCheckHead = "[CHECKSUM]\nCrc32=";
constexpr std::string_view kCheckTail = "\n\n";
constexpr std::string_view kCheckSection = "CHECKSUM";
constexpr std::string_view kCheckKey = "Crc32";
constexpr std::size_t kCrcDigits = 8;
constexpr int kHexBase = 16;

std::uint32_t TextCrc(std::string_view text) {
  return KitCrc32(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string WithCheck(const std::string& text) {
  char digits[kCrcDigits + 1];
  // Padding with zeros keeps the number at eight digits, 0x1A2B as 00001A2B. CheckHolds finds the
  // text behind it by this fixed width.
  std::snprintf(digits, sizeof digits, "%08X", TextCrc(text));
  return std::string(kCheckHead) + digits + std::string(kCheckTail) + text;
}

// False when the text carries a check that does not hold; text without one (saves
// written before the check existed) passes.
bool CheckHolds(std::string_view text, const TKSIniFile& ini) {
  // Whether there is a check is asked of the parsed text. Once the key exists in that section, the
  // exact layout must stand at the very start, so a check that has moved elsewhere is refused.
  if (!ini.ValueExists(kCheckSection, kCheckKey)) return true;
  // 17 characters of head, 8 digits and 2 line feeds make 27; the sum covers everything from there
  // on.
  const std::size_t headSize = kCheckHead.size() + kCrcDigits + kCheckTail.size();
  if (text.size() < headSize || text.substr(0, kCheckHead.size()) != kCheckHead ||
      text.substr(kCheckHead.size() + kCrcDigits, kCheckTail.size()) != kCheckTail)
    return false;
  const std::string_view digits = text.substr(kCheckHead.size(), kCrcDigits);
  std::uint32_t stored = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stored, kHexBase);
  // All eight characters must be hexadecimal digits. For 12G45678 the conversion succeeds but
  // stops at the G, and the second test refuses it.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  return stored == TextCrc(text.substr(headSize));
}

// When a file was last written, for telling the player which save came back.
std::string WrittenAt(const std::string& path) {
  struct stat info {};
  // Worded to follow "written" in the notice that Load builds.
  if (::stat(path.c_str(), &info) != 0) return "at an unknown time";
  std::tm local{};
  ::localtime_r(&info.st_mtime, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string("on ") + text;
}

}  // namespace

std::optional<TKSVolumes> EngineSoundVolumes() {
  // No value means that there is no sound engine to ask, which differs from a volume of zero.
  if (Engine == nullptr || !Engine->SoundEngine) return std::nullopt;
  return TKSVolumes{Engine->SoundEngine->MusicVolume, Engine->SoundEngine->FxVolume};
}

// Asks SDL for its list of render drivers and creates neither a window nor a renderer.
bool AcceleratedRendererAvailable() {
  const int drivers = SDL_GetNumRenderDrivers();
  for (int i = 0; i < drivers; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0) return true;
  }
  return false;
}

TKSProfiles::TKSProfiles(std::string savePath, const TPackedStreams& streams, TKSSettings defaults,
                         TKSRendererProbe rendererProbe, TKSVolumeSource volumeSource)
    : WriteFile(KitWriteFileDurably),
      savePath_(std::move(savePath)),
      streams_(streams),
      defaults_(defaults),
      rendererProbe_(std::move(rendererProbe)),
      volumeSource_(std::move(volumeSource)) {
  // Nothing is read from disk here. Until Load runs, the store holds the defaults.
  Settings = defaults_;
  HighScores = DefaultHighScores();
}

std::array<THighScore, TKSProfiles::HighScoreCount> TKSProfiles::DefaultHighScores() {
  // Literal identifiers, so the catalogue's extraction finds them.
  const std::array<std::string, HighScoreCount> names = {
      Tr("HIGHSCORE Game1 Name0"), Tr("HIGHSCORE Game1 Name1"), Tr("HIGHSCORE Game1 Name2"),
      Tr("HIGHSCORE Game1 Name3"), Tr("HIGHSCORE Game1 Name4"), Tr("HIGHSCORE Game1 Name5")};
  std::array<THighScore, HighScoreCount> table;
  for (int i = 0; i < HighScoreCount; ++i) {
    table[static_cast<std::size_t>(i)] = {names[static_cast<std::size_t>(i)],
                                          kDefaultHighScorePoints[static_cast<std::size_t>(i)]};
  }
  return table;
}

std::string TKSProfiles::StreamName() const {
  // The name comes from savePath_ even while the previous save is being read, so both files must
  // hold the stream under the same name. A path ending in game.sav gives game.ini.
  return std::filesystem::path(savePath_).filename().replace_extension(".ini").string();
}

void TKSProfiles::ApplyDefaults() {
  Settings = defaults_;
  // Comes from the probe each time; the save text neither carries nor changes it.
  Settings.DirectX9 = ProbeRenderer();
  ActualProfile = -1;
  ProfilesCount = 0;
  Items.clear();
  HighScores = DefaultHighScores();
}

bool TKSProfiles::ProbeRenderer() const {
  // No probe means no faster device, whereas a probe that throws counts as a yes.
  if (!rendererProbe_) return false;
  // A probe that cannot answer does not hold the faster device back.
  try {
    return rendererProbe_();
  } catch (const std::exception&) {
    return true;
  }
}

TKSProfiles::TFileState TKSProfiles::LoadFile(const std::string& path, std::string& why) {
  // Clears what an earlier attempt may have left, so a failed read does not mix with older
  // profiles.
  ApplyDefaults();
  std::vector<std::uint8_t> bytes;
  switch (ReadSaveFile(path, bytes, why)) {
    case TReadResult::Missing:
      return TFileState::Missing;
    case TReadResult::Unreadable:
      return TFileState::Unreadable;
    case TReadResult::TooLarge:
      why = "it is far too large for a save";
      return TFileState::Damaged;
    case TReadResult::Read:
      break;
  }
  if (LoadFromBytes(bytes)) return TFileState::Loaded;
  // LoadFromBytes and LoadText set damage_ ahead of each test, so it names the one that failed.
  why = damage_;
  return TFileState::Damaged;
}

// True when either the newest or the previous save was read. Problems are not thrown but gathered
// in loadNotice_, and saveRefused_ decides whether Save may write later.
bool TKSProfiles::Load() {
  loadNotice_.clear();
  saveRefused_.clear();
  replaceNewestInPlace_ = false;
  if (savePath_.empty()) {
    // No save folder: nothing is read (a relative name would read the working folder).
    ApplyDefaults();
    return false;
  }
  std::string why;
  const TFileState newest = LoadFile(savePath_, why);
  if (newest == TFileState::Loaded) return true;

  std::string notice;
  if (newest == TFileState::Damaged) {
    notice = savePath_ + " is damaged (" + why + ")";
    std::string copyWhy;
    if (KeepDamagedCopy(savePath_, copyWhy)) {
      notice += "; it is kept as " + savePath_ + ".bad.";
      // The damaged file now exists as a copy and may be overwritten. The flag keeps the first
      // Save from passing it on as the previous save, which may be the last good one.
      replaceNewestInPlace_ = true;
    } else {
      notice += " and no copy of it can be made (" + copyWhy + ").";
      // With no copy made, the damaged file is the one remaining trace of the profiles, so saving
      // is blocked.
      saveRefused_ = savePath_ + " is damaged and could not be copied aside";
    }
  } else if (newest == TFileState::Unreadable) {
    notice = savePath_ + " cannot be read (" + why + ").";
    // The contents may be intact and just out of reach, so they must not be overwritten either.
    saveRefused_ = savePath_ + " could not be read";
  }

  const std::string previous = PreviousPath();
  const std::string previousWritten = WrittenAt(previous);
  std::string previousWhy;
  const TFileState older = LoadFile(previous, previousWhy);
  if (older == TFileState::Loaded) {
    // A missing file is mentioned only when the previous save stood in for it. At a first start
    // both are missing and the notice stays empty.
    if (newest == TFileState::Missing) notice = savePath_ + " is missing.";
    notice += " The previous save " + previous + ", written " + previousWritten + ", was restored.";
  } else {
    ApplyDefaults();
    if (older == TFileState::Damaged) {
      std::string copyWhy;
      notice += " The previous save " + previous + " is damaged too (" + previousWhy + ")";
      notice += KeepDamagedCopy(previous, copyWhy) ? "; it is kept as " + previous + ".bad." : ".";
    } else if (older == TFileState::Unreadable) {
      notice += " The previous save " + previous + " cannot be read either (" + previousWhy + ").";
    }
    if (!notice.empty()) notice += " Starting with no profiles.";
  }
  if (!saveRefused_.empty()) notice += " Nothing will be saved over it; move it away to save again.";
  // The sentences are added with a blank in front, which has to go when one of them opens the
  // notice.
  loadNotice_ = TrimBlanks(notice);
  return older == TFileState::Loaded;
}

bool TKSProfiles::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  ApplyDefaults();
  // The reason is set before each test, so a plain return leaves the right one behind.
  damage_ = "it is far too large for a save";
  if (bytes.size() > MaxSaveBytes) return false;
  std::string text;
  try {
    // A scratch container: the engine's own keeps its settings whatever this file says.
    TPackedStreams container;
    // The save is opened with the same key that SaveToBytes uses, taken from the engine's streams.
    container.Key = streams_.Key;
    container.LoadFromBytes(bytes);
    const std::string name = StreamName();
    damage_ = "it holds no " + name;
    if (!container.HasStream(name)) return false;
    text = container.GetText(name);
  } catch (const std::exception&) {
    damage_ = "it is not a save file of this game";
    return false;
  }
  return LoadText(text);
}

bool TKSProfiles::LoadText(std::string_view text) {
  damage_ = "its text is far too long for a save";
  // Has to come before the parser, whose work this limit keeps small. The checksum comes after it,
  // because the parsed text tells whether there is one. Up to that point no setting or profile has
  // been touched.
  if (!PlausibleSaveText(text)) return false;
  TKSIniFile ini;
  try {
    ini.Parse(text);
  } catch (const EIniFormat& error) {
    damage_ = "its text is broken at line " + std::to_string(error.Line());
    return false;
  }
  damage_ = "its checksum does not match its contents";
  if (!CheckHolds(text, ini)) return false;
  damage_.clear();

  // The number sizes Items and bounds the loops below, so it is held to the range first: -5
  // becomes 0.
  ProfilesCount = std::clamp(ini.ReadInteger(kProfilesSection, "ProfilesCount", 0), 0, MaxProfiles);
  ActualProfile = ini.ReadInteger(kProfilesSection, "ActualProfile", -1);

  Settings.Fullscreen = ini.ReadBool(kGeneralSection, "Fullscreen", defaults_.Fullscreen);
  Settings.VSync = ini.ReadBool(kGeneralSection, "VSync", defaults_.VSync);
  Settings.Widescreen = ini.ReadBool(kGeneralSection, "Widescreen", defaults_.Widescreen);
  Settings.CustomCursors = ini.ReadBool(kGeneralSection, "CustomCursors", defaults_.CustomCursors);
  Settings.MusicVol = ini.ReadInteger(kGeneralSection, "MusicVol", defaults_.MusicVol);
  Settings.FxVol = ini.ReadInteger(kGeneralSection, "FxVol", defaults_.FxVol);
  Settings.Options = ini.ReadBool(kGeneralSection, "Options", false);
  // A save without these keys gives zeros here. BuildText leaves the keys out again as long as the
  // place is not known.
  Settings.WindowPlace = TKSWindowPlace{ini.ReadInteger(kGeneralSection, kWindowLeftKey, 0),
                                        ini.ReadInteger(kGeneralSection, kWindowTopKey, 0),
                                        ini.ReadInteger(kGeneralSection, kWindowWidthKey, 0),
                                        ini.ReadInteger(kGeneralSection, kWindowHeightKey, 0),
                                        ini.ReadBool(kGeneralSection, kWindowMaximizedKey, false)};

  for (int i = 0; i < HighScoreCount; ++i) {
    auto& entry = HighScores[static_cast<std::size_t>(i)];
    // The entry itself is the fallback, so a missing key keeps the default that ApplyDefaults put
    // there.
    entry.Name = ini.ReadString(kHighScoresSection, "Name" + std::to_string(i), entry.Name);
  }
  for (int i = 0; i < HighScoreCount; ++i) {
    auto& entry = HighScores[static_cast<std::size_t>(i)];
    entry.Points = ini.ReadInteger(kHighScoresSection, "Points" + std::to_string(i), entry.Points);
  }

  // Items must be long enough before the loop indexes it.
  Reserve(ProfilesCount);
  const TProfile fresh;
  for (int n = 0; n < ProfilesCount; ++n) {
    const std::string section = ProfileSection(n);
    TProfile& profile = Items[static_cast<std::size_t>(n)];
    // Fields the text does not carry, such as LevelFlag, get their starting value this way.
    profile = fresh;
    profile.Name = ini.ReadString(section, "Name", fresh.Name);
    profile.UnKey = ini.ReadBool(section, "UnKey", fresh.UnKey);
    profile.Points = ini.ReadInteger(section, "Points", fresh.Points);
    profile.Lifes = ini.ReadInteger(section, "Lifes", fresh.Lifes);
    profile.Continue = ini.ReadBool(section, "Continue", fresh.Continue);
    profile.Tutorial = ini.ReadBool(section, "Tutorial", fresh.Tutorial);
    profile.TutorialBonus = ini.ReadBool(section, "TutorialBonus", fresh.TutorialBonus);
    // Every step past the last has no level to load.
    profile.Progress = std::clamp(ini.ReadInteger(section, "Progress", fresh.Progress), kFirstStep, kLastClassifiedStep);
    profile.Level = ini.ReadInteger(section, "Level", fresh.Level);
    profile.BonusAddons = ini.ReadInteger(section, "BonusAddons", fresh.BonusAddons);
    for (int t = 1; t <= TTrophies::Count; ++t) profile.Trophy[t] = ini.ReadBool(section, TrophyKey(t), false);
  }

  // The game expects a current profile whenever there is one.
  if (ProfilesCount == 0) {
    ActualProfile = -1;
  } else if (ActualProfile < 0 || ActualProfile >= ProfilesCount) {
    // With three profiles a stored index of 7 falls back to the first one.
    ActualProfile = 0;
  }
  return true;
}

std::string TKSProfiles::BuildText() const {
  // The running sound engine may have newer volumes than Settings; those win, and without them the
  // stored ones are written.
  const std::optional<TKSVolumes> live = volumeSource_ ? volumeSource_() : std::nullopt;
  TKSIniFile head;
  head.WriteInteger(kProfilesSection, "ProfilesCount", ProfilesCount);
  head.WriteInteger(kProfilesSection, "ActualProfile", ActualProfile);

  head.WriteBool(kGeneralSection, "Fullscreen", Settings.Fullscreen);
  head.WriteBool(kGeneralSection, "VSync", Settings.VSync);
  head.WriteBool(kGeneralSection, "Widescreen", Settings.Widescreen);
  head.WriteBool(kGeneralSection, "CustomCursors", Settings.CustomCursors);
  head.WriteBool(kGeneralSection, "Options", Settings.Options);
  head.WriteInteger(kGeneralSection, "MusicVol", live ? live->Music : Settings.MusicVol);
  head.WriteInteger(kGeneralSection, "FxVol", live ? live->Fx : Settings.FxVol);
  if (const TKSWindowPlace& place = Settings.WindowPlace; place.Known()) {
    head.WriteInteger(kGeneralSection, kWindowLeftKey, place.Left);
    head.WriteInteger(kGeneralSection, kWindowTopKey, place.Top);
    head.WriteInteger(kGeneralSection, kWindowWidthKey, place.Width);
    head.WriteInteger(kGeneralSection, kWindowHeightKey, place.Height);
    head.WriteBool(kGeneralSection, kWindowMaximizedKey, place.Maximized);
  }

  for (int i = 0; i < HighScoreCount; ++i) {
    head.WriteString(kHighScoresSection, "Name" + std::to_string(i), HighScores[static_cast<std::size_t>(i)].Name);
  }
  for (int i = 0; i < HighScoreCount; ++i) {
    head.WriteInteger(kHighScoresSection, "Points" + std::to_string(i), HighScores[static_cast<std::size_t>(i)].Points);
  }
  std::string text = head.ToText();

  // One small INI object per profile: the writer looks sections up one by one, so a
  // single object for every profile would make saving many profiles slow.
  for (int n = 0; n < ProfilesCount; ++n) {
    const std::string section = ProfileSection(n);
    const TProfile& profile = Items[static_cast<std::size_t>(n)];
    TKSIniFile ini;
    ini.WriteString(section, "Name", profile.Name);
    ini.WriteBool(section, "UnKey", profile.UnKey);
    ini.WriteInteger(section, "Points", profile.Points);
    ini.WriteInteger(section, "Lifes", profile.Lifes);
    ini.WriteBool(section, "Continue", profile.Continue);
    ini.WriteBool(section, "Tutorial", profile.Tutorial);
    ini.WriteBool(section, "TutorialBonus", profile.TutorialBonus);
    ini.WriteInteger(section, "Progress", profile.Progress);
    // Worked out anew from Progress, so the stored number agrees with the step even if the
    // profile's own Level does not.
    ini.WriteInteger(section, "Level", CountLevels(profile.Progress));
    ini.WriteInteger(section, "BonusAddons", profile.BonusAddons);
    for (int t = 1; t <= TTrophies::Count; ++t) ini.WriteBool(section, TrophyKey(t), profile.Trophy[t]);
    text += ini.ToText();
  }
  // Must stay the last step: anything appended after the sum is taken would make the next load
  // refuse the save.
  return WithCheck(text);
}

// Empty when building or packing throws, so Save can report the failure before a file is touched.
std::optional<std::vector<std::uint8_t>> TKSProfiles::SaveToBytes() {
  try {
    TPackedStreams container;
    container.Key = streams_.Key;
    container.Encrypted = true;
    container.Compressed = false;
    container.AddStream(StreamName(), BuildText());
    return container.SaveToBytes();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The reasons not to write are tested first and each leaves its text in saveError_. A refusal
// recorded by Load lasts until Load runs again.
bool TKSProfiles::Save() {
  saveError_.clear();
  if (savePath_.empty()) {
    saveError_ = "there is no folder to save in";
    return false;
  }
  if (!saveRefused_.empty()) {
    saveError_ = "nothing saved: " + saveRefused_ + " at start-up and is left as it is";
    return false;
  }
  const auto bytes = SaveToBytes();
  if (!bytes) {
    saveError_ = "the save text cannot be built";
    return false;
  }
  if (!WriteFile) {
    saveError_ = "there is no way to write files";
    return false;
  }
  TKitDurableWrite options;
  // PreviousPath stays unset after a damaged start or when the file there must not be replaced, so
  // the older save is left where it is.
  if (!replaceNewestInPlace_ && MayReplacePrevious()) options.PreviousPath = PreviousPath();
  if (!WriteFile(savePath_, *bytes, options, &saveError_)) {
    // The writer may fail without giving a reason, and the player should still get one.
    if (saveError_.empty()) saveError_ = "the file cannot be written";
    return false;
  }
  // Cleared after a successful write only; after a failed one the older save still needs its
  // protection.
  replaceNewestInPlace_ = false;
  return true;
}

int TKSProfiles::RemoveStaleTemporaries() const { return savePath_.empty() ? 0 : KitRemoveStaleTemporaries(savePath_); }

bool TKSProfiles::MayReplacePrevious() const {
  // Only an ordinary file the game can read gives way; anything else is left alone.
  namespace fs = std::filesystem;
  const std::string previous = PreviousPath();
  std::error_code error;
  // Nothing at that path means nothing can be lost. A link to nothing does exist by this test and
  // is then refused below, as it leads to no ordinary file.
  if (!fs::exists(fs::symlink_status(previous, error))) return true;
  return fs::is_regular_file(fs::status(previous, error)) && ::access(previous.c_str(), R_OK) == 0;
}

bool TKSProfiles::KeepDamagedCopy(const std::string& path, std::string& why) const {
  std::error_code error;
  // The original stays in place. A copy kept from an earlier damage is overwritten, so there is
  // one for each save at most.
  std::filesystem::copy_file(path, path + ".bad", std::filesystem::copy_options::overwrite_existing, error);
  if (error) why = error.message();
  return !error;
}

TProfile* TKSProfiles::SelectProfile(int index) {
  // The index is stored untested; one outside the range simply leaves no current profile, which
  // StartAtStep relies on when it passes -1.
  ActualProfile = index;
  return Current();
}

TProfile* TKSProfiles::Current() {
  if (ActualProfile < 0 || ActualProfile >= ProfilesCount) return nullptr;
  // The pointer leads into Items, where entries shift when a profile is deleted and may move when
  // Reserve adds room. Fetch it again after such calls.
  return &Items[static_cast<std::size_t>(ActualProfile)];
}

// The cast merely shares the range test; the other version changes nothing.
const TProfile* TKSProfiles::Current() const { return const_cast<TKSProfiles*>(this)->Current(); }

std::string TKSProfiles::CurrentName() const {
  const TProfile* profile = Current();
  return profile ? profile->Name : std::string();
}

std::vector<std::string> TKSProfiles::Names() const {
  std::vector<std::string> names;
  const int count = std::min<int>(ProfilesCount, static_cast<int>(Items.size()));
  for (int i = 0; i < count; ++i) names.push_back(Items[static_cast<std::size_t>(i)].Name);
  return names;
}

bool TKSProfiles::StartAtStep(int step) {
  const std::string name = "Step " + std::to_string(step);
  // A save that holds the step's profile already plays that one again; when none can be
  // made (a full store) no profile is current, so no player's profile is ever taken.
  if (!CreateProfile(name)) SelectProfile(IndexOfName(name));
  TProfile* profile = Current();
  if (!profile) return false;
  // A profile found again keeps its points, lives and trophies; just the step, what depends on it
  // and the flags below are set.
  profile->Progress = step;
  profile->Level = ::CountLevels(step);
  profile->Continue = true;
  profile->Tutorial = false;
  profile->TutorialBonus = false;
  GameType = 1;
  return true;
}

// An empty text means success; otherwise it says why the game cannot go on, and nothing has been
// changed.
std::string TKSProfiles::ContinueAtStep(int step) {
  TProfile* profile = Current();
  if (!profile) return "the save has no current profile";
  if (profile->Progress != step) {
    return "the current profile '" + profile->Name + "' stands at step " + std::to_string(profile->Progress) +
           ", not at step " + std::to_string(step);
  }
  // As the main menu's Play and Continue leave it: a game in progress of the one type.
  profile->Continue = true;
  GameType = 1;
  return {};
}

void TKSProfiles::KeepSavesInMemory() {
  // Save still builds the whole save and reports success, but no byte reaches the disk. An empty
  // path or a refusal by Load makes it fail as before.
  WriteFile = [](const std::string&, std::span<const std::uint8_t>, const TKitDurableWrite&, std::string*) {
    return true;
  };
}

std::string TKSProfiles::DumpLines() const {
  std::string lines = "profiles " + std::to_string(ProfilesCount) + " actual " + std::to_string(ActualProfile) + '\n';
  if (const TProfile* p = Current()) {
    lines += "profile " + p->Name + '\n';
    lines += "progress " + std::to_string(p->Progress) + " points " + std::to_string(p->Points) + " lifes " +
             std::to_string(p->Lifes) + '\n';
  }
  return lines;
}

void TKSProfiles::HashState(TKitStateHash& hash) const {
  hash.AddAll(ActualProfile, ProfilesCount, GameType);
  // Spare entries behind the last profile are left out, so two stores with the same profiles but
  // different room agree.
  for (int i = 0; i < ProfilesCount && i < static_cast<int>(Items.size()); ++i) {
    const TProfile& p = Items[static_cast<std::size_t>(i)];
    // LevelFlag is part of the running state and is hashed although it is not saved.
    hash.AddAll(p.Name, p.UnKey, p.Points, p.Lifes, p.Continue, p.Tutorial, p.TutorialBonus, p.Progress, p.Level,
                p.LevelFlag, p.BonusAddons);
    for (bool won : p.Trophy.Won) hash.Add(won);
  }
  for (const THighScore& score : HighScores) hash.AddAll(score.Name, score.Points);
}

// The cast is unchecked: the engine's store has to be a TKSProfiles, which is what
// MakeEngineProfiles creates. Without a store the result is null.
TKSProfiles* GameProfiles(const TKSEngine& engine) { return static_cast<TKSProfiles*>(engine.Profiles.get()); }

TProfile* CurrentProfile(const TKSEngine& engine) {
  TKSProfiles* profiles = GameProfiles(engine);
  return profiles ? profiles->Current() : nullptr;
}

TKSOwned<TKSProfileStore> MakeEngineProfiles(TKSEngine& engine) {
  auto store = MakeOwnedAs<TKSProfileStore, TKSProfiles>(engine.SavePath, *engine.Streams, engine.DefaultSettings());
  auto& profiles = static_cast<TKSProfiles&>(*store);
  profiles.RemoveStaleTemporaries();
  // The result is not needed: after a failed load the store holds the defaults and no profiles,
  // and the notice waits inside it.
  profiles.Load();
  return store;
}

bool TKSProfiles::NameExists(std::string_view name) const { return IndexOfName(name) >= 0; }

int TKSProfiles::IndexOfName(std::string_view name) const {
  // Both sides are folded, so "STEP 3" finds "Step 3". The stored name keeps its own spelling.
  const std::string wanted = FoldCase(name);
  for (int i = 0; i < ProfilesCount; ++i) {
    if (FoldCase(Items[static_cast<std::size_t>(i)].Name) == wanted) return i;
  }
  return -1;
}

int TKSProfiles::AddProfile(const TProfile& profile) {
  // -1 means the store is full. Neither duplicate names nor the current profile are dealt with
  // here; CreateProfile does both.
  if (ProfilesCount >= MaxProfiles) return -1;
  Reserve(ProfilesCount + 1);
  Items[static_cast<std::size_t>(ProfilesCount)] = profile;
  // Returns the index of the new entry, which is the count before it grows: with two profiles it
  // is 2, and the count becomes 3.
  return ProfilesCount++;
}

void TKSProfiles::DeleteProfile(int index) {
  if (index < 0 || index >= ProfilesCount) return;
  const auto first = Items.begin() + index;
  // Closes the gap: deleting index 1 of five moves entries 2 to 4 down to 1 to 3. The last slot
  // still holds its old or emptied value and is reset next.
  std::move(first + 1, Items.begin() + ProfilesCount, first);
  Items[static_cast<std::size_t>(ProfilesCount - 1)] = TProfile{};
  if (ProfilesCount == 1) ActualProfile = -1;
  --ProfilesCount;
}

void TKSProfiles::Reserve(int count) {
  const int wanted = std::min(count, MaxProfiles);
  if (wanted <= 0) return;
  // Rounds up to whole blocks: for a block of 10, a request for 11 gives 20. Items does not shrink
  // here, so its size says nothing about the number of profiles.
  const auto blocks = static_cast<std::size_t>((wanted + ReserveBlock - 1) / ReserveBlock);
  const std::size_t size = blocks * ReserveBlock;
  if (Items.size() < size) Items.resize(size);
}

// Puts the current profile back to a new game but keeps its Name and UnKey. False when there is no
// current profile.
bool TKSProfiles::ResetProgress() {
  TProfile* profile = Current();
  if (profile == nullptr) return false;
  const TProfile fresh;
  profile->Points = fresh.Points;
  profile->Lifes = fresh.Lifes;
  profile->Continue = fresh.Continue;
  profile->Tutorial = fresh.Tutorial;
  profile->TutorialBonus = fresh.TutorialBonus;
  profile->Progress = fresh.Progress;
  profile->Level = fresh.Level;
  profile->LevelFlag = fresh.LevelFlag;
  profile->BonusAddons = fresh.BonusAddons;
  profile->Trophy = fresh.Trophy;
  return true;
}

bool TKSProfiles::CreateProfile(const std::string& name) {
  // Names that differ in case alone count as the same, so the second one is refused.
  if (NameExists(name)) return false;
  const int index = AddProfile(TProfile{});
  if (index < 0) return false;
  // Has to be set before ResetProgress, which works on the current profile; otherwise the progress
  // of the profile selected before would be lost.
  ActualProfile = index;
  TProfile& profile = Items[static_cast<std::size_t>(index)];
  profile.Name = name;
  profile.UnKey = false;
  ResetProgress();
  return true;
}
