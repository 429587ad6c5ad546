#pragma once
// A profiles store on a fresh temporary save folder, with a fixed renderer answer and
// volumes the test controls, so nothing depends on the machine or on an engine.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/KSProfiles.h"
#include "streams/KSPackedStreams.h"

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The engine's container as start-up sets it: the build's key, enciphered, uncompressed.
TPackedStreams EngineLikeStreams();

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Files in the folder, by name.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// A save file holding INI text, packed the way the game packs its saves.
std::vector<std::uint8_t> PackSaveText(const std::string& text, const std::string& key = DefaultContainerKey());
// The INI text inside a save file.
std::string UnpackSaveText(const std::vector<std::uint8_t>& file);

struct TProfilesFixture {
  TProfilesFixture();
  // A second store on the same file, as the next start of the game would make.
  TKSProfiles Reopen() const;

  TTempFolder Folder;
  std::string SavePath;
  TPackedStreams Streams = EngineLikeStreams();
  TKSSettings Defaults;
  bool Accelerated = true;
  std::optional<TKSVolumes> LiveVolumes;
  TKSProfiles Store;
};
