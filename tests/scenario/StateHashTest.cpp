// The dump's state hash: the same seed and input give the same hash, and an input that
// moves the game differently gives another one.
#include <gtest/gtest.h>

#include "ScenarioSupport.h"

namespace {

// Into step 1 (Go on the ready dialog, OK on the hint), then one walking click.
std::vector<std::string> IntoTheLevel(int walkX) {
  const std::string x = std::to_string(walkX);
  return {"700 move 400 400", "705 click 400 400", "800 click 400 400", "860 move " + x + " 450",
          "862 click " + x + " 450"};
}
constexpr std::int64_t kLastFrame = 960;

std::string HashOf(const std::string& name, const std::vector<std::string>& script, std::uint32_t seed) {
  TGameRun run(FreshFolder(name));
  run.Flags({"--step", "1", "--seed", std::to_string(seed)}).Script(script).Frames(kLastFrame).DumpAt(kLastFrame);
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 0) << result.Stderr;
  const auto dump = run.Dump(kLastFrame);
  if (!dump) return "no dump";
  EXPECT_NE(dump->Find("GameplayPlayer"), nullptr) << name << ": the run did not reach the level";
  EXPECT_EQ(dump->Hash.size(), 16u) << name;
  EXPECT_EQ(dump->Hash.find_first_not_of("0123456789abcdef"), std::string::npos) << dump->Hash;
  return dump->Hash;
}

}  // namespace

TEST(StateHash, FollowsTheInputAndTheSeed) {
  const std::string first = HashOf("hash-first", IntoTheLevel(750), 7);
  EXPECT_EQ(HashOf("hash-again", IntoTheLevel(750), 7), first) << "the same run hashed differently";
  EXPECT_NE(HashOf("hash-other-walk", IntoTheLevel(600), 7), first) << "a shorter walk left the same hash";
  EXPECT_NE(HashOf("hash-other-seed", IntoTheLevel(750), 8), first) << "another seed left the same hash";
}
