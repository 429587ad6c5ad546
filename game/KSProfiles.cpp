#include "game/KSProfiles.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "KSEngine.h"
#include "KSUtils.h"
#include "sound/KSSoundEngine.h"
#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"

namespace {

// A stored Progress is held to the journey: its first step up to the end after the last.
constexpr int kFirstStep = 1;
constexpr int kLastClassifiedStep = FinalProgress;

// The INI reader finds sections and keys by walking its lists, so a file with a huge
// number of them would load for minutes. A save holds the three fixed sections plus one
// per profile, each with at most 20 keys; anything far beyond that is not a save.
constexpr int kMaxSaveSections = TKSProfiles::MaxProfiles + 16;
constexpr int kMaxKeysPerSection = 64;

constexpr std::string_view kProfilesSection = "PROFILES";
constexpr std::string_view kGeneralSection = "GENERAL";
constexpr std::string_view kHighScoresSection = "HIGHSCORES GAME1";
constexpr std::array<int, TKSProfiles::HighScoreCount> kDefaultHighScorePoints = {10000, 5000, 1000, 500, 100, 0};

// The player's settings as a fresh store starts them.
void ApplySettingDefaults(TKSProfiles& store, const TKSProfileDefaults& defaults) {
  store.Fullscreen = defaults.Fullscreen;
  store.VSync = defaults.VSync;
  store.Widescreen = defaults.Widescreen;
  store.CustomCursors = defaults.CustomCursors;
  store.MusicVol = defaults.MusicVolume;
  store.FxVol = defaults.SoundVolume;
}

std::string ProfileSection(int index) { return "Profile_" + std::to_string(index); }
std::string TrophyKey(int number) { return "Trophy" + std::to_string(number); }

// Lower case of the capitals a typed name is likely to hold: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic. Every other character passes through unchanged.
char32_t LowerLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  const bool evenCapitals = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  if (evenCapitals) return c | 1;
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (oddCapitals && (c & 1) != 0) return c + 1;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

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
    const bool twoByte = lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
                         (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!twoByte) {
      out += text[i];
      continue;
    }
    const char32_t c = (char32_t{lead & 0x1Fu} << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    AppendUtf8(out, LowerLetter(c));
    ++i;
  }
  return out;
}

std::string_view LeadingBlanksRemoved(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

bool PlausibleSaveText(std::string_view text) {
  if (text.size() > TKSProfiles::MaxSaveBytes) return false;
  int sections = 0;
  int keys = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = LeadingBlanksRemoved(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (++sections > kMaxSaveSections) return false;
      keys = 0;
    } else if (++keys > kMaxKeysPerSection) {
      return false;
    }
  }
  return true;
}

enum class TReadResult { Read, Unreadable, TooLarge };

TReadResult ReadSaveFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return TReadResult::Unreadable;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return TReadResult::Unreadable;
  if (size > TKSProfiles::MaxSaveBytes) return TReadResult::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return TReadResult::Unreadable;
  // Read in pieces: the file may have grown since it was measured, and the reading stops
  // as soon as it is too large rather than taking in all of it.
  bytes.clear();
  std::array<char, 64 * 1024> piece;
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    bytes.insert(bytes.end(), piece.data(), piece.data() + in.gcount());
    if (bytes.size() > TKSProfiles::MaxSaveBytes) return TReadResult::TooLarge;
  }
  return in.bad() ? TReadResult::Unreadable : TReadResult::Read;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a finished rename survive a power cut. Some file systems cannot sync a folder;
// the new file is in place either way, so a failure here is not a failed save.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes the temporary file unless the rename took it.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TTemporaryFile() {
    if (!kept_) ::unlink(path_.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace

TKSProfileDefaults ProfileDefaultsOf(const TKSEngine& engine) {
  TKSProfileDefaults defaults;
  defaults.Fullscreen = engine.DefaultFullscreen;
  defaults.VSync = engine.DefaultVSync;
  defaults.Widescreen = engine.DefaultWidescreen;
  defaults.CustomCursors = engine.DefaultCustomCursors;
  defaults.MusicVolume = engine.DefaultMusicVolume;
  defaults.SoundVolume = engine.DefaultSoundVolume;
  return defaults;
}

std::optional<TKSVolumes> EngineSoundVolumes() {
  if (Engine == nullptr || !Engine->SoundEngine) return std::nullopt;
  return TKSVolumes{Engine->SoundEngine->MusicVolume, Engine->SoundEngine->FxVolume};
}

bool AcceleratedRendererAvailable() {
  const int drivers = SDL_GetNumRenderDrivers();
  for (int i = 0; i < drivers; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0) return true;
  }
  return false;
}

bool WriteFileDurably(const std::string& path, std::span<const std::uint8_t> bytes,
                      const std::function<void()>& beforeRename) {
  std::string temporaryPath = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporaryPath.data());
  if (fd < 0) return false;
  TTemporaryFile temporary(temporaryPath);
  bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  written = (::close(fd) == 0) && written;
  if (!written) return false;
  if (beforeRename) beforeRename();
  if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) return false;
  temporary.Keep();
  const std::string folder = std::filesystem::path(path).parent_path().string();
  SyncFolder(folder.empty() ? "." : folder);
  return true;
}

TKSProfiles::TKSProfiles(std::string savePath, const TPackedStreams& streams, TKSProfileDefaults defaults,
                         TKSRendererProbe rendererProbe, TKSVolumeSource volumeSource)
    : WriteFile([](const std::string& path, std::span<const std::uint8_t> bytes) { return WriteFileDurably(path, bytes); }),
      savePath_(std::move(savePath)),
      streams_(streams),
      defaults_(defaults),
      rendererProbe_(std::move(rendererProbe)),
      volumeSource_(std::move(volumeSource)) {
  ApplySettingDefaults(*this, defaults_);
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
  return std::filesystem::path(savePath_).filename().replace_extension(".ini").string();
}

void TKSProfiles::ApplyDefaults() {
  ApplySettingDefaults(*this, defaults_);
  Options = false;
  DirectX9 = ProbeRenderer();
  ActualProfile = -1;
  ProfilesCount = 0;
  Items.clear();
  HighScores = DefaultHighScores();
}

bool TKSProfiles::ProbeRenderer() const {
  if (!rendererProbe_) return false;
  // A probe that cannot answer does not hold the faster device back.
  try {
    return rendererProbe_();
  } catch (const std::exception&) {
    return true;
  }
}

bool TKSProfiles::Load() {
  ApplyDefaults();
  std::vector<std::uint8_t> bytes;
  switch (ReadSaveFile(savePath_, bytes)) {
    case TReadResult::Unreadable:
      return false;
    case TReadResult::TooLarge:
      KeepDamagedCopy();
      return false;
    case TReadResult::Read:
      break;
  }
  if (LoadFromBytes(bytes)) return true;
  KeepDamagedCopy();
  return false;
}

bool TKSProfiles::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  ApplyDefaults();
  if (bytes.size() > MaxSaveBytes) return false;
  std::string text;
  try {
    // A scratch container: the engine's own keeps its settings whatever this file says.
    TPackedStreams container;
    container.Key = streams_.Key;
    container.LoadFromBytes(bytes);
    const std::string name = StreamName();
    if (!container.HasStream(name)) return false;
    text = container.GetText(name);
  } catch (const std::exception&) {
    return false;
  }
  return LoadText(text);
}

bool TKSProfiles::LoadText(std::string_view text) {
  if (!PlausibleSaveText(text)) return false;
  TKSIniFile ini;
  try {
    ini.Parse(text);
  } catch (const EIniFormat&) {
    return false;
  }

  ProfilesCount = std::clamp(ini.ReadInteger(kProfilesSection, "ProfilesCount", 0), 0, MaxProfiles);
  ActualProfile = ini.ReadInteger(kProfilesSection, "ActualProfile", -1);

  Fullscreen = ini.ReadBool(kGeneralSection, "Fullscreen", defaults_.Fullscreen);
  VSync = ini.ReadBool(kGeneralSection, "VSync", defaults_.VSync);
  Widescreen = ini.ReadBool(kGeneralSection, "Widescreen", defaults_.Widescreen);
  CustomCursors = ini.ReadBool(kGeneralSection, "CustomCursors", defaults_.CustomCursors);
  MusicVol = ini.ReadInteger(kGeneralSection, "MusicVol", defaults_.MusicVolume);
  FxVol = ini.ReadInteger(kGeneralSection, "FxVol", defaults_.SoundVolume);
  Options = ini.ReadBool(kGeneralSection, "Options", false);

  for (int i = 0; i < HighScoreCount; ++i) {
    auto& entry = HighScores[static_cast<std::size_t>(i)];
    entry.Name = ini.ReadString(kHighScoresSection, "Name" + std::to_string(i), entry.Name);
  }
  for (int i = 0; i < HighScoreCount; ++i) {
    auto& entry = HighScores[static_cast<std::size_t>(i)];
    entry.Points = ini.ReadInteger(kHighScoresSection, "Points" + std::to_string(i), entry.Points);
  }

  Reserve(ProfilesCount);
  const TProfile fresh;
  for (int n = 0; n < ProfilesCount; ++n) {
    const std::string section = ProfileSection(n);
    TProfile& profile = Items[static_cast<std::size_t>(n)];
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
    ActualProfile = 0;
  }
  return true;
}

std::string TKSProfiles::BuildText() const {
  const std::optional<TKSVolumes> live = volumeSource_ ? volumeSource_() : std::nullopt;
  TKSIniFile head;
  head.WriteInteger(kProfilesSection, "ProfilesCount", ProfilesCount);
  head.WriteInteger(kProfilesSection, "ActualProfile", ActualProfile);

  head.WriteBool(kGeneralSection, "Fullscreen", Fullscreen);
  head.WriteBool(kGeneralSection, "VSync", VSync);
  head.WriteBool(kGeneralSection, "Widescreen", Widescreen);
  head.WriteBool(kGeneralSection, "CustomCursors", CustomCursors);
  head.WriteBool(kGeneralSection, "Options", Options);
  head.WriteInteger(kGeneralSection, "MusicVol", live ? live->Music : MusicVol);
  head.WriteInteger(kGeneralSection, "FxVol", live ? live->Fx : FxVol);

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
    ini.WriteInteger(section, "Level", CountLevels(profile.Progress));
    ini.WriteInteger(section, "BonusAddons", profile.BonusAddons);
    for (int t = 1; t <= TTrophies::Count; ++t) ini.WriteBool(section, TrophyKey(t), profile.Trophy[t]);
    text += ini.ToText();
  }
  return text;
}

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

bool TKSProfiles::Save() {
  const auto bytes = SaveToBytes();
  if (!bytes || !WriteFile) return false;
  return WriteFile(savePath_, *bytes);
}

void TKSProfiles::KeepDamagedCopy() const {
  // Best effort: the load has failed already, and the file itself stays as it is.
  std::error_code error;
  std::filesystem::copy_file(savePath_, savePath_ + ".bad", std::filesystem::copy_options::overwrite_existing, error);
}

TProfile* TKSProfiles::SelectProfile(int index) {
  ActualProfile = index;
  return Current();
}

TProfile* TKSProfiles::Current() {
  if (ActualProfile < 0 || ActualProfile >= ProfilesCount) return nullptr;
  return &Items[static_cast<std::size_t>(ActualProfile)];
}

bool TKSProfiles::NameExists(std::string_view name) const {
  const std::string wanted = FoldCase(name);
  for (int i = 0; i < ProfilesCount; ++i) {
    if (FoldCase(Items[static_cast<std::size_t>(i)].Name) == wanted) return true;
  }
  return false;
}

int TKSProfiles::AddProfile(const TProfile& profile) {
  if (ProfilesCount >= MaxProfiles) return -1;
  Reserve(ProfilesCount + 1);
  Items[static_cast<std::size_t>(ProfilesCount)] = profile;
  return ProfilesCount++;
}

void TKSProfiles::DeleteProfile(int index) {
  if (index < 0 || index >= ProfilesCount) return;
  const auto first = Items.begin() + index;
  std::move(first + 1, Items.begin() + ProfilesCount, first);
  Items[static_cast<std::size_t>(ProfilesCount - 1)] = TProfile{};
  if (ProfilesCount == 1) ActualProfile = -1;
  --ProfilesCount;
}

void TKSProfiles::Reserve(int count) {
  const int wanted = std::min(count, MaxProfiles);
  if (wanted <= 0) return;
  const auto blocks = static_cast<std::size_t>((wanted + ReserveBlock - 1) / ReserveBlock);
  const std::size_t size = blocks * ReserveBlock;
  if (Items.size() < size) Items.resize(size);
}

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
  if (NameExists(name)) return false;
  const int index = AddProfile(TProfile{});
  if (index < 0) return false;
  ActualProfile = index;
  TProfile& profile = Items[static_cast<std::size_t>(index)];
  profile.Name = name;
  profile.UnKey = false;
  ResetProgress();
  return true;
}
