#include "kit/KitTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that only moves when the timer sleeps or the test advances it.
struct TFakeTime {
  double Now = 100.0;
  std::vector<double> Sleeps;
};

TKitTimer MakeTimer(TFakeTime& time) {
  return TKitTimer([&time] { return time.Now; },
                   [&time](double seconds) {
                     time.Sleeps.push_back(seconds);
                     time.Now += seconds;
                   });
}

}  // namespace

TEST(KitTimer, MaxFpsBelowOneBecomesOne) {
  TFakeTime time;
  TKitTimer timer = MakeTimer(time);
  EXPECT_EQ(timer.MaxFPS(), 30);
  for (int fps : {0, -5}) {
    timer.SetMaxFPS(fps);
    EXPECT_EQ(timer.MaxFPS(), 1);
  }
  timer.SetMaxFPS(60);
  EXPECT_EQ(timer.MaxFPS(), 60);
}

TEST(KitTimer, SleepsToKeepFramesApartAndCallsTheFrameEvent) {
  TFakeTime time;
  TKitTimer timer = MakeTimer(time);
  int frames = 0;
  timer.OnTimer = [&] { ++frames; };
  timer.SetMaxFPS(10);
  EXPECT_FALSE(timer.Idle());  // disabled
  EXPECT_EQ(frames, 0);

  timer.Enabled = true;
  EXPECT_TRUE(timer.Idle());
  EXPECT_TRUE(time.Sleeps.empty());  // the first frame runs at once
  EXPECT_TRUE(timer.Idle());
  ASSERT_EQ(time.Sleeps.size(), 1u);
  EXPECT_NEAR(time.Sleeps[0], 0.1, 1e-9);
  // Work that took 0.04 s leaves 0.06 s to sleep.
  time.Now += 0.04;
  EXPECT_TRUE(timer.Idle());
  ASSERT_EQ(time.Sleeps.size(), 2u);
  EXPECT_NEAR(time.Sleeps[1], 0.06, 1e-9);
  // A frame that took longer than the interval is not followed by a sleep.
  time.Now += 0.25;
  EXPECT_TRUE(timer.Idle());
  EXPECT_EQ(time.Sleeps.size(), 2u);
  EXPECT_EQ(frames, 4);
}

TEST(KitTimer, NoSleepModeRunsFramesBackToBack) {
  TFakeTime time;
  TKitTimer timer = MakeTimer(time);
  timer.Enabled = true;
  timer.NoSleep = true;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(timer.Idle());
  EXPECT_TRUE(time.Sleeps.empty());
}

TEST(KitTimer, FrameRateIsMeasuredOverAboutASecond) {
  TFakeTime time;
  TKitTimer timer = MakeTimer(time);
  timer.Enabled = true;
  timer.SetMaxFPS(25);
  for (int i = 0; i < 26; ++i) timer.Idle();
  EXPECT_EQ(timer.FrameRate(), 25);
  timer.SetMaxFPS(50);
  for (int i = 0; i < 51; ++i) timer.Idle();
  EXPECT_NEAR(timer.FrameRate(), 50, 1);
}

TEST(KitTimer, ProcessFiresOncePerWholeStepAndCarriesTheRest) {
  TFakeTime time;
  TKitTimer timer = MakeTimer(time);
  int processed = 0;
  timer.OnProcess = [&] { ++processed; };
  timer.Speed = 4.0f;  // steps of 0.25 s
  EXPECT_EQ(timer.Process(), 0);
  time.Now += 0.75;
  EXPECT_EQ(timer.Process(), 3);
  time.Now += 0.125;
  EXPECT_EQ(timer.Process(), 0);
  time.Now += 0.125;
  EXPECT_EQ(timer.Process(), 1);  // two halves make a whole step
  EXPECT_EQ(processed, 4);

  // Reset forgets the accumulated time.
  time.Now += 0.125;
  timer.Reset();
  EXPECT_EQ(timer.Process(), 0);
  time.Now += 0.125;
  EXPECT_EQ(timer.Process(), 0);
}

TEST(KitTimer, ALongStallCatchesUpAtMostOneSecond) {
  TFakeTime time;
  TKitTimer timer = MakeTimer(time);
  timer.Speed = 60.0f;
  timer.Process();
  time.Now += 3600.0;
  EXPECT_EQ(timer.Process(), 60);
  time.Now += 0.5 / 60.0;
  EXPECT_EQ(timer.Process(), 0);  // the dropped backlog does not come back
}
