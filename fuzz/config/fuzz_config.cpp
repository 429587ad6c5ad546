// The configuration reader on hostile bytes, through a real file as the engine reads it.
// The first byte chooses the layer: odd = the bytes are a whole config.dat; even = the
// rest is the config.ini text, packed into a valid container. Checks: no crash, leak or
// exception; the container is empty afterwards; the splash list keeps its bound.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "KSConfig.h"
#include "../FuzzContainerInput.h"
#include "streams/KSPackedStreams.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A folder of this run's own, removed when the run ends.
struct TConfigFolder {
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("sentinel-fuzz-config-" + std::to_string(::getpid()));
  std::string File = (Folder / "config.dat").string();
  TConfigFolder() { std::filesystem::create_directories(Folder); }
  ~TConfigFolder() {
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
  }
};

const std::string& ConfigFile() {
  static const TConfigFolder folder;
  return folder.File;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  TPackedStreams packer;
  packer.Key = DefaultContainerKey();
  packer.Encrypted = true;
  const std::vector<std::uint8_t> file = ContainerFromFuzzInput(data, size, std::move(packer), "config.ini");
  std::ofstream(ConfigFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  TKSConfig config;
  try {
    ReadConfig(ConfigFile(), streams, config);
  } catch (...) {
    std::abort();  // damage is a false result, never an exception
  }
  Require(streams.Count() == 0);
  Require(config.Splashes.size() <= 256);
  return 0;
}
