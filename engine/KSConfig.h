#pragma once
// Reading the shipped configuration "data/config.dat": a packed-stream container that
// holds one INI text named after the file with the extension ".ini" (config.ini).
#include <cstdint>
#include <string>
#include <vector>

class TPackedStreams;
class TKSIniFile;

// One splash screen of the "SPLASHES" section.
struct TSplashes {
  std::string FileName;  // image name, ends in ".splash"
  bool Center = false;
  int Left = 0;
  int Top = 0;
  int Time = 0;  // ticks from the start of this splash to the start of its fade-out
};

// The configuration as the engine copies it into its fields. The initial values are
// the defaults used for missing keys.
struct TKSConfig {
  std::string Title = "Game";
  std::string Charset = "EastEurope";
  std::string Language = "en";
  bool UserMode = true;  // key "gmUser": hides the diagnostic overlay, no Esc-to-exit
  bool OnlyFPS = true;
  std::uint8_t BackColorR = 0;
  std::uint8_t BackColorG = 0;
  std::uint8_t BackColorB = 0;
  int MaxFPS = 30;
  int SplashCount = 0;
  bool DefaultFullscreen = true;
  bool DefaultVSync = true;
  bool DefaultWidescreen = false;
  bool DefaultDirectX9 = false;
  bool DefaultCustomCursors = false;
  int DefaultMusicVolume = 75;
  int DefaultSoundVolume = 4000;
  // The splash list ("FadeSpeed" and the five keys of every splash 0..Count-1).
  int SplashFadeSpeed = 1;
  std::vector<TSplashes> Splashes;
};

// The name of the INI stream inside a container file: its file name with ".ini".
std::string ConfigStreamName(const std::string& path);

// Reads the configuration at path through streams (whose key the caller has set) into
// config. Raises std::runtime_error(path + " is not exists!") when there is no such file.
// Returns false when the container or its text is damaged; the fields read before the
// failure keep their values. The container is cleared afterwards in every case.
bool ReadConfig(const std::string& path, TPackedStreams& streams, TKSConfig& config);

// The splash list of a parsed configuration text (also used by the splash screens).
void ReadSplashes(const TKSIniFile& ini, int& fadeSpeed, std::vector<TSplashes>& splashes);
