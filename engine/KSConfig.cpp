/*
 * Turns a packed container into a filled configuration and splash list. ReadConfig loads the
 * container, takes out the one text named by ConfigStreamName, parses it and copies key after key,
 * then hands the same parsed text to ReadSplashes. The container object belongs to the caller and
 * serves only as working space, so its contents are dropped on leaving.
 */
#include "KSConfig.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"

namespace {

// The platform counts as a modern one: its major version decides the Widescreen default.
constexpr int kOperatingSystemMajorVersion = 6;

// Keeps the bounds of a splash list that a damaged "Count" could claim.
constexpr int kMaxSplashes = 256;

// Clears the container however ReadConfig ends.
struct ClearOnExit {
  // Held by reference, so the container must outlive this guard.
  TPackedStreams& Streams;
  ~ClearOnExit() { Streams.Clear(); }
};

}  // namespace

std::string ConfigStreamName(const std::string& path) {
  // Only the last extension is swapped: "data/config.dat" gives "config.ini", "a.b.dat" gives
  // "a.b.ini".
  return std::filesystem::path(path).filename().replace_extension(".ini").string();
}

void ReadSplashes(const TKSIniFile& ini, int& fadeSpeed, std::vector<TSplashes>& splashes) {
  const char* const section = "SPLASHES";
  fadeSpeed = ini.ReadInteger(section, "FadeSpeed", 1);
  // A Count of -5 becomes 0 and 1000 becomes 256.
  const int count = std::min(std::max(ini.ReadInteger(section, "Count", 0), 0), kMaxSplashes);
  splashes.clear();
  for (int n = 0; n < count; ++n) {
    // The index is part of each key, as in "FileName0". A gap in the numbering still yields an
    // entry, filled with defaults, so list positions match the key numbers.
    const std::string i = std::to_string(n);
    TSplashes splash;
    splash.FileName = ini.ReadString(section, "FileName" + i, "");
    splash.Center = ini.ReadBool(section, "Center" + i, false);
    splash.Left = ini.ReadInteger(section, "Left" + i, 0);
    splash.Top = ini.ReadInteger(section, "Top" + i, 0);
    splash.Time = ini.ReadInteger(section, "Time" + i, 0);
    splashes.push_back(std::move(splash));
  }
}

bool ReadConfig(const std::string& path, TPackedStreams& streams, TKSConfig& config) {
  std::error_code error;
  // Checked before the try block, whose handler would otherwise turn this exception into a plain
  // false.
  if (!std::filesystem::is_regular_file(path, error)) {
    throw std::runtime_error(path + " is not exists!");
  }
  ClearOnExit clear{streams};
  try {
    streams.LoadFromFile(path);
    const TKSIniFile ini = TKSIniFile::FromText(streams.GetText(ConfigStreamName(path)));
    const char* const general = "GENERAL";
    config.Title = ini.ReadString(general, "Title", "Game");
    config.Charset = ini.ReadString(general, "Charset", "EastEurope");
    config.Language = ini.ReadString(general, "Language", "en");
    config.UserMode = ini.ReadBool(general, "gmUser", true);
    config.OnlyFPS = ini.ReadBool(general, "OnlyFPS", true);
    // Colour channels keep their low 8 bits.
    config.BackColorR = static_cast<std::uint8_t>(ini.ReadInteger(general, "R", 0));
    // The cast wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
    config.BackColorG = static_cast<std::uint8_t>(ini.ReadInteger(general, "G", 0));
    config.BackColorB = static_cast<std::uint8_t>(ini.ReadInteger(general, "B", 0));
    config.MaxFPS = ini.ReadInteger(general, "MaxFPS", 30);
    config.SplashCount = ini.ReadInteger("SPLASHES", "Count", 0);
    config.DefaultFullscreen = ini.ReadBool(general, "Fullscreen", true);
    config.DefaultVSync = ini.ReadBool(general, "VSync", true);
    // Not read from the text: 6 < 6 is false, so this default is off.
    config.DefaultWidescreen = kOperatingSystemMajorVersion < 6;
    config.DefaultDirectX9 = ini.ReadBool(general, "DirectX9", false);
    config.DefaultCustomCursors = ini.ReadBool(general, "CustomCursors", false);
    config.DefaultMusicVolume = ini.ReadInteger(general, "MusicVol", 75);
    config.DefaultSoundVolume = ini.ReadInteger(general, "SoundVol", 4000);
    // Comes last, so a failure in an earlier step leaves the caller's splash list as it was.
    ReadSplashes(ini, config.SplashFadeSpeed, config.Splashes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
