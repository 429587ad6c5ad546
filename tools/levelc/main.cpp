// levelc: compiles a level source of the Tiled map editor (TMX) into the level
// container the game reads (data/maps/level1-<step>.ksc holding "map.ini").
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "LevelCompile.h"
#include "streams/KSPackedStreams.h"  // DefaultContainerKey

namespace {

// Also the status for files that cannot be read or written, since those errors end in the same
// handler or return.
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: levelc SOURCE.tmx OUT.ksc (--images IMAGES.ksdb | --names LIST...) [--key K] [--ini FILE]\n"
    "              [--summary]\n"
    "\n"
    "Reads the Tiled map SOURCE.tmx (and the tilesets it names), checks it against the\n"
    "pictures of IMAGES.ksdb and writes OUT.ksc, a packed-stream container holding\n"
    "map.ini, enciphered with the build's container key unless --key says otherwise.\n"
    "--names checks against names lists instead (assets/images/level_pieces.txt with sizes,\n"
    "names.txt without), before the art is built; it may be given more than once.\n"
    "--ini also writes the level text on its own; --summary prints one line of counts.\n"
    "A source the game could not play is refused with a message naming the file and\n"
    "the object; nothing is written then.\n";

// The return after the switch covers a value outside the three enumerators.
const char* KindWord(TLevelKind kind) {
  switch (kind) {
    case TLevelKind::Level: return "level";
    case TLevelKind::Bonus: return "bonus";
    case TLevelKind::Catapult: return "catapult";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  // The key starts as the build's own, so --key simply overwrites it.
  std::string images, key = DefaultContainerKey(), iniFile;
  std::vector<std::string> nameLists;
  bool summary = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--summary") {
      summary = true;
    } else if (arg == "--images" || arg == "--key" || arg == "--ini" || arg == "--names") {
      // Checked before argv[++i] is read below. The value is taken as it stands, even when it
      // begins with dashes.
      if (i + 1 >= argc) {
        std::cerr << "levelc: " << arg << " needs a value\n" << kUsage;
        return kExitUsage;
      }
      if (arg == "--names") nameLists.push_back(argv[++i]);
      else (arg == "--images" ? images : arg == "--key" ? key : iniFile) = argv[++i];
    } else if (arg.starts_with("--")) {
      std::cerr << "levelc: unknown option " << arg << "\n" << kUsage;
      return kExitUsage;
    } else {
      positional.push_back(arg);
    }
  }
  // The two empty() results are equal when both picture sources are given or neither is, so
  // exactly one of --images and --names must be present.
  if (positional.size() != 2 || images.empty() == nameLists.empty()) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  try {
    TImageCatalogue catalogue;
    if (!images.empty()) catalogue = ReadImageCatalogue(images);
    // The catalogue is moved into each call and returned from it, so every list is read on top of
    // the ones before it.
    for (const auto& list : nameLists) catalogue = ReadNamesCatalogue(list, std::move(catalogue));
    // Reading and compiling finish before any output is opened, so a refused source throws here
    // and leaves existing files untouched.
    const TCompiledLevel level = CompileLevel(ReadLevelSource(positional[0]), catalogue);
    WriteLevelContainer(level, positional[1], key);
    if (!iniFile.empty()) {
      std::ofstream out(iniFile, std::ios::binary | std::ios::trunc);
      out << level.Ini.ToText();
      // Closing flushes the buffer, so a write that fails only at that point, such as on a full
      // disk, still shows in the stream state tested next.
      out.close();
      if (!out) {
        std::cerr << "levelc: " << iniFile << ": cannot write\n";
        return kExitRefused;
      }
    }
    if (summary) {
      std::cout << positional[0] << ": " << KindWord(level.Kind) << ", " << level.Objects << " objects (";
      // Empty for the first entry and ", " from then on, giving "type 1: 4, type 5: 2" with no
      // stray comma.
      const char* separator = "";
      for (const auto& [type, count] : level.SpriteTypes) {
        std::cout << separator << "type " << type << ": " << count;
        separator = ", ";
      }
      std::cout << "), " << level.Joints << " joints, " << level.Links << " links\n";
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "levelc: " << error.what() << "\n";
    return kExitRefused;
  }
}
