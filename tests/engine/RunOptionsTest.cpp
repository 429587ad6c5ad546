/*
 * Feeds argument lists to ParseRunOptions, which returns the options together with an error text.
 * An empty Error means the list was accepted; a bad argument is reported by a non-empty one. The
 * help text is searched for the same flag names.
 */
#include <gtest/gtest.h>

#include "KSRunOptions.h"

TEST(RunOptions, ReadsEveryFlag) {
  const auto r = ParseRunOptions({"--headless", "--frames", "120", "--fast", "--seed", "7", "--data-dir", "d",
                                  "--save-dir", "s", "--screenshot", "a@b.png@100", "--screenshot", "c.png@5",
                                  "--dump", "st.txt@100", "--script", "in.txt", "--record", "out.txt"});
  ASSERT_EQ(r.Error, "");
  const TKSRunOptions& o = r.Options;
  EXPECT_TRUE(o.Headless);
  EXPECT_TRUE(o.Fast);
  EXPECT_EQ(o.Frames, 120);
  // With value_or a missing seed compares as 0 and fails the check, without reading an empty
  // optional.
  EXPECT_EQ(o.Seed.value_or(0), 7u);
  EXPECT_EQ(o.DataDir, "d");
  EXPECT_EQ(o.SaveDir, "s");
  ASSERT_EQ(o.Screenshots.size(), 2u);
  EXPECT_EQ(o.Screenshots[0].Path, "a@b.png");  // the last '@' separates the frame
  EXPECT_EQ(o.Screenshots[0].Frame, 100);
  EXPECT_EQ(o.Screenshots[1].Frame, 5);
  ASSERT_EQ(o.Dumps.size(), 1u);
  EXPECT_EQ(o.ScriptFile, "in.txt");
  EXPECT_EQ(o.RecordFile, "out.txt");
}

TEST(RunOptions, RefusesBadArguments) {
  // 99999999999 does not fit in 32 bits; "@3" has a frame but no path, "a.png@" a path but no
  // frame.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},           {"--frames", "ten"},     {"--frames", "-1"}, {"--seed", "x"},
      {"--seed", "99999999999"}, {"--screenshot", "a.png"}, {"--dump", "@3"},  {"--bogus"},
      {"--screenshot", "a.png@"},
  };
  for (const auto& args : bad) {
    EXPECT_NE(ParseRunOptions(args).Error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
}

TEST(RunOptions, HelpNamesEveryFlag) {
  const std::string help = RunOptionsHelp("sentinel");
  for (const char* flag : {"--headless", "--frames", "--fast", "--seed", "--data-dir", "--save-dir",
                           "--screenshot", "--dump", "--script", "--record"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}
