// levelinfo FILE...: prints a summary of each level container; exit status 1 when one
// of them is refused (its message on standard error), 2 for a usage error.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/KSJourney.h"
#include "game/KSLevelFile.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: levelinfo FILE...\n"
    "  Reads each level container (packed-stream file holding map.ini) as the game does and\n"
    "  prints its objects by SpriteType, joints, links, start and end point and road length.\n"
    "  A journey's file (level1-<step>.ksc) is read with its step's rules: a catapult step as a\n"
    "  stage, every other step as a platform level; --stage reads the files after it as stages.\n";

// The rules of the step a journey file belongs to; platform rules for any other name.
TLevelRules RulesOf(const std::string& path, bool forceStage) {
  if (forceStage) return TLevelRules::CatapultStage;
  // level1-<step>.ksc, the step one or two digits
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string prefix = "level1-", suffix = ".ksc";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return TLevelRules::Platform;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return TLevelRules::Platform;
  return LevelKind(std::stoi(digits)) == StepCatapult ? TLevelRules::CatapultStage : TLevelRules::Platform;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  int status = 0;
  bool stages = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--stage") {
      stages = true;
      continue;
    }
    try {
      const TLevelFile level = ReadLevelFile(arg, RulesOf(arg, stages));
      std::cout << FormatLevelSummary(level, arg);
    } catch (const ELevelFile& error) {
      std::cerr << "levelinfo: " << error.what() << "\n";
      status = kExitRefused;
    }
  }
  return status;
}
