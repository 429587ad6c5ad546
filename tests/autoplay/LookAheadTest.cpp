// Copies of the running process that play on and report back: the original gets each
// report and keeps its own state; a copy's words and a copy without a report change
// nothing for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <numeric>
#include <vector>

#include "game/KSLookAhead.h"

namespace {

struct TReport {
  int Sum;
  bool CopyHookRan;
};

}  // namespace

TEST(AutoplayLookAhead, EachCopyReportsWhileTheOriginalKeepsItsState) {
  int beforeCopies = 0;
  bool inCopy = false;
  TKSLookAhead look([&] { ++beforeCopies; }, [&] { inCopy = true; });
  std::vector<int> world{1, 2, 3};
  for (int added : {10, 20, 30}) {
    const TKSLookAhead::TSide side = look.Fork();
    ASSERT_NE(side, TKSLookAhead::TSide::Failed);
    if (side == TKSLookAhead::TSide::Copy) {
      world.push_back(added);  // the copy plays on with its own world
      look.Send(TReport{std::accumulate(world.begin(), world.end(), 0), inCopy});
    }
    const std::optional<TReport> report = look.Wait<TReport>();
    ASSERT_TRUE(report.has_value()) << "after adding " << added;
    EXPECT_EQ(report->Sum, 6 + added);
    EXPECT_TRUE(report->CopyHookRan);
  }
  EXPECT_EQ(world, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(inCopy);
  EXPECT_EQ(beforeCopies, 3);
}

TEST(AutoplayLookAhead, ACopyEndingWithoutAReportGivesNoneAndTheNextStillWorks) {
  TKSLookAhead look({}, {});
  if (look.Fork() == TKSLookAhead::TSide::Copy) _exit(3);
  EXPECT_FALSE(look.Wait<int>().has_value());
  if (look.Fork() == TKSLookAhead::TSide::Copy) look.Send(7);
  EXPECT_EQ(look.Wait<int>(), std::optional<int>(7));
}

TEST(AutoplayLookAhead, WhatACopyPrintsReachesNoOutputOfTheOriginal) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  TKSLookAhead look({}, {});
  if (look.Fork() == TKSLookAhead::TSide::Copy) {
    std::printf("from the copy\n");
    std::fprintf(stderr, "from the copy\n");
    std::fflush(nullptr);
    look.Send(1);
  }
  EXPECT_EQ(look.Wait<int>(), std::optional<int>(1));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
