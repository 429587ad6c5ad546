/*
 * Covers input scripts from text to playback and back: ParseScript turns lines into events, a
 * player hands them out by frame, and a formatter or recorder writes events as lines again. A line
 * is a frame number, an action and its arguments; click and key each expand into several events,
 * with the release one frame later. Parse and load errors arrive as std::runtime_error, while a
 * recorder that cannot write reports on stderr and stops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "KSScript.h"

TEST(Script, ParsesActionsAndExpandsClicksAndKeys) {
  const auto events = ParseScript(
      "# a comment\n"
      "10 move 400 300\n"
      "\n"
      "12 click 5 6\n"
      "20 key Return\n"
      "30 text Velmor der Zweite\n"
      "  31 keydown Left  \n"
      "40 keyup Left\n"
      "41 down\n"
      "42 up\n");
  // The comment and the blank line give nothing, click gives three events, key gives two and the
  // other six lines one each: 3 + 2 + 6 = 11.
  ASSERT_EQ(events.size(), 11u);
  EXPECT_EQ(events[0].Action, TKSScriptAction::Move);
  EXPECT_EQ(events[0].X, 400);
  // click: move and press on its frame, release on the next.
  EXPECT_EQ(events[1].Action, TKSScriptAction::Move);
  EXPECT_EQ(events[2].Action, TKSScriptAction::Down);
  EXPECT_EQ(events[2].Frame, 12);
  EXPECT_EQ(events[3].Action, TKSScriptAction::Up);
  EXPECT_EQ(events[3].Frame, 13);
  EXPECT_EQ(events[4].Action, TKSScriptAction::KeyDown);
  EXPECT_EQ(events[5].Action, TKSScriptAction::KeyUp);
  // key works like click: pressed on frame 20, released on 21.
  EXPECT_EQ(events[5].Frame, 21);
  EXPECT_EQ(events[6].Argument, "Velmor der Zweite");
  // Spaces around the line are dropped, while those inside the text argument above are kept.
  EXPECT_EQ(events[7].Argument, "Left");
}

TEST(Script, AKeyNameMayHaveTwoWords) {
  const auto events = ParseScript("5 keydown Left Ctrl \n6 key Right Ctrl\n");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Argument, "Left Ctrl");
  EXPECT_EQ(events[1].Argument, "Right Ctrl");
  EXPECT_EQ(FormatScriptEvent(events[0]), "5 keydown Left Ctrl");
}

TEST(Script, NamesTheBadLine) {
  // Each entry pairs a script with a part of its error. Line numbers count from 1. 4294967396 is
  // 2^32 + 100, so a coordinate cut to 32 bits would pass as 100 instead of being refused. An
  // overlong word is quoted by its first 40 characters only.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1 move 3\n", "line 1"},       {"1 move 1 2\nx move 1 2\n", "line 2"},
      {"5 jump\n", "unknown action"}, {"5 key\n", "key name"},
      {"-3 down\n", "frame number"},  {"4 text\n", "characters"},
      // A frame past the last is refused, not wrapped round by the click's release.
      {"99999999999999 down\n", "line 1: frame '99999999999999' is beyond the last frame"},
      {"9223372036854775807 click 1 1\n", "beyond the last frame"},
      {"99999999999999999999999 up\n", "beyond the last frame"},
      {"2147483648 key a\n", "beyond the last frame"},
      {"1 move 4294967396 5\n", "move needs X and Y"},
      {"1 click 5 -2147483649\n", "click needs X and Y"},
      {"7\n", "line 1: an action follows"},
      // Words after a whole action are a typo, not something to drop.
      {"1 down\n2 move 1 2 3\n", "line 2: unexpected '3' after move"},
      {"1 up now\n", "unexpected 'now' after up"},
      {"1 up \x1b[31m\n", "unexpected '\\x1b[31m' after up"},
      {"1 click 4 5 # press\n", "unexpected '#' after click"},
      {std::string(5000, 'x') + " up\n", "frame number comes first, not '" + std::string(40, 'x') + "...'"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      ParseScript(text);
      // Reached only when nothing was thrown. An exception of another type is not caught below and
      // fails the test too.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST(Script, AFolderOrAMissingFileIsNoScript) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  // For the missing file only the start of the message is compared, which leaves the wording of
  // the reason open.
  for (const auto& [path, expected] : {std::pair{folder, "cannot open script " + folder + ": a folder"},
                                       {folder + "/script-test-missing.txt", "cannot open script " + folder}}) {
    try {
      LoadScript(path);
      ADD_FAILURE() << "read " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST(Script, TheLastFrameStillGetsItsRelease) {
  const auto events = ParseScript("2147483647 click 3 4\n2147483647 key Return\n");
  ASSERT_EQ(events.size(), 5u);
  // A release may lie one past the last frame a script can name. The frame type must therefore
  // hold 2147483648, more than a 32-bit int can.
  EXPECT_EQ(events.back().Frame, MaxScriptFrame + 1);
  EXPECT_EQ(events.back().Action, TKSScriptAction::KeyUp);
  // Coordinates accept the full 32-bit range, both ends included.
  EXPECT_EQ(ParseScript("0 move -2147483648 2147483647\n").front().X, -2147483648);
}

TEST(Script, RecordedEventsReadBackTheSame) {
  // Includes key names of two words, text outside ASCII and three events sharing frame 7, whose
  // order must survive the round trip.
  const std::vector<TKSScriptEvent> events = {{3, TKSScriptAction::Move, 17, 29, {}},
                                              {4, TKSScriptAction::Down, 0, 0, {}},
                                              {5, TKSScriptAction::Up, 0, 0, {}},
                                              {6, TKSScriptAction::KeyDown, 0, 0, "Left"},
                                              {7, TKSScriptAction::KeyUp, 0, 0, "Left"},
                                              {7, TKSScriptAction::KeyDown, 0, 0, "Left Alt"},
                                              {7, TKSScriptAction::KeyUp, 0, 0, "Keypad Enter"},
                                              {8, TKSScriptAction::Text, 0, 0, "Grüße an alle"}};
  std::string text;
  // The formatter adds no line end, so it is appended here to keep events on separate lines.
  for (const auto& e : events) text += FormatScriptEvent(e) + "\n";
  const auto back = ParseScript(text);
  // Fatal on a mismatch, because the loop indexes both lists by the same count.
  ASSERT_EQ(back.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(back[i].Frame, events[i].Frame);
    EXPECT_EQ(back[i].Action, events[i].Action);
    EXPECT_EQ(back[i].X, events[i].X);
    EXPECT_EQ(back[i].Argument, events[i].Argument);
  }
}

TEST(Script, PlayerHandsOutEachFrameOnce) {
  TKSScriptPlayer player(ParseScript("2 down\n2 up\n5 down\n"));
  EXPECT_TRUE(player.TakeFrame(1).empty());
  EXPECT_EQ(player.TakeFrame(2).size(), 2u);
  EXPECT_TRUE(player.TakeFrame(2).empty());
  EXPECT_FALSE(player.Finished());
  // Asking for frame 9 still yields the event of frame 5: events whose frame was skipped are
  // handed out late, not lost.
  EXPECT_EQ(player.TakeFrame(9).size(), 1u);
  EXPECT_TRUE(player.Finished());
}

TEST(Script, ARecordingThatCannotBeWrittenSaysSoOnceAndStops) {
  // /dev/full is a Linux device that opens normally but fails writes with "no space left", so the
  // error appears while recording and not on opening.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TKSScriptRecorder recorder("/dev/full");
  testing::internal::CaptureStderr();
  // The stream's buffer takes the first lines; the flush of each event reaches the device.
  recorder.Record({3, TKSScriptAction::Down, 0, 0, {}});
  // The first event has already failed, so this one must stay silent. Comparing the whole captured
  // text below proves that the message came exactly once.
  recorder.Record({4, TKSScriptAction::Up, 0, 0, {}});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(recorder.Failed());
  EXPECT_EQ(said, "sentinel: cannot write script /dev/full; the recording stops here\n");
}
