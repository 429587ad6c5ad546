// levelinfo FILE...: prints a summary of each level container; exit status 1 when one
// of them is refused (its message on standard error), 2 for a usage error.
#include <cstdio>
#include <iostream>
#include <string>

#include "game/KSLevelFile.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: levelinfo FILE...\n"
    "  Reads each level container (packed-stream file holding map.ini) as the game does and\n"
    "  prints its objects by SpriteType, joints, links, start and end point and road length.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    try {
      const TLevelFile level = ReadLevelFile(arg);
      std::cout << FormatLevelSummary(level, arg);
    } catch (const ELevelFile& error) {
      std::cerr << "levelinfo: " << error.what() << "\n";
      status = kExitRefused;
    }
  }
  return status;
}
