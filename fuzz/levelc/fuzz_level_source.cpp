// The level compiler on hostile maps. The input is a TMX text, optionally followed by a
// line "<!--tileset-->" and the text of the tileset every source="..." names; without one
// the journey's own tileset is read. Checks: no crash, leak or hang; a refusal names the
// map or the tileset it names; a walking level the compiler accepts is one the game's reader
// accepts with every object, joint and link.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LevelCompile.h"
#include "LevelSource.h"
#include "game/KSLevelFile.h"
#include "streams/KSPackedStreams.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const std::string kMapFile = "maps/fuzz.tmx";
const std::string kTilesetMark = "\n<!--tileset-->\n";

const TImageCatalogue& Images() {
  static const TImageCatalogue images = [] {
    const std::string folder = std::string(SENTINEL_SOURCE_DIR) + "/assets/images/";
    return ReadNamesCatalogue(folder + "names.txt", ReadNamesCatalogue(folder + "level_pieces.txt"));
  }();
  return images;
}

const std::string& JourneyTileset() {
  static const std::string text = ReadLevelFileText(std::string(SENTINEL_SOURCE_DIR) + "/assets/maps/pieces.tsx");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kTilesetMark);
  const std::string map = input.substr(0, mark);
  const std::string tileset = mark == std::string::npos ? JourneyTileset() : input.substr(mark + kTilesetMark.size());
  std::string asked;  // the tileset file the map named last
  const auto read = [&](const std::string& path) -> std::string {
    asked = path;
    // Only tilesets beside the map: a damaged path stays a refusal, never another file.
    if (path.rfind("maps/", 0) != 0 || path.find('/', 5) != std::string::npos) {
      throw ELevelSource(path + ": cannot read: no such file");
    }
    return tileset;
  };
  TCompiledLevel level;
  try {
    level = CompileLevel(ParseLevelSource(map, kMapFile, read), Images());
  } catch (const ELevelSource& error) {
    const std::string message = error.what();
    if (!message.starts_with(kMapFile + ": ") && (asked.empty() || !message.starts_with(asked + ": "))) {
      std::fprintf(stderr, "a refusal that names no file: %s\n", message.c_str());
      std::abort();
    }
    return 0;
  }
  if (level.Kind == TLevelKind::Catapult) return 0;  // the gameplay's reader knows walking levels
  TPackedStreams packer;
  packer.Key = DefaultContainerKey();
  packer.Encrypted = true;
  packer.AddStream(LevelTextName, level.Ini.ToText());
  TLevelFile read_back;
  try {
    read_back = ReadLevelBytes(packer.SaveToBytes(), "fuzz.ksc");
  } catch (const ELevelFile& error) {
    std::fprintf(stderr, "compiled, yet the game refuses it: %s\n", error.what());
    std::abort();
  }
  Require(static_cast<int>(read_back.Boxes.size()) == level.Objects);
  Require(static_cast<int>(read_back.Joints.size()) == level.Joints);
  Require(static_cast<int>(read_back.Links.size()) == level.Links);
  return 0;
}
