/*
 * Feeds argument lists to ParseRunOptions and checks the two halves of its result: the filled
 * options, and an error text that is empty on success. Bad input is reported through that text
 * rather than by an exception, so the tests look for a fragment naming the flag and the value. The
 * help text is checked separately for the flag names.
 */
#include <gtest/gtest.h>

#include "KSRunOptions.h"

TEST(RunOptions, ReadsEveryFlag) {
  const auto r = ParseRunOptions({"--headless", "--frames", "120", "--fast", "--seed", "7", "--data-dir", "d",
                                  "--save-dir", "s", "--screenshot", "a@b.png@100", "--screenshot", "c.png@5",
                                  "--dump", "st.txt@100", "--script", "in.txt", "--record", "out.txt"});
  // Stops the test here on an error, as the options are worth checking only after a successful
  // parse.
  ASSERT_EQ(r.Error, "");
  const TKSRunOptions& o = r.Options;
  EXPECT_TRUE(o.Headless);
  EXPECT_TRUE(o.Fast);
  EXPECT_EQ(o.Frames, 120);
  // The seed is optional; the fallback 0 differs from 7, so a seed that was never set fails too.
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
  EXPECT_FALSE(o.OwnProfile);
  // This flag is accepted only together with both --step and --save-dir; the table of bad
  // arguments below refuses it with either one alone.
  EXPECT_TRUE(ParseRunOptions({"--step", "3", "--own-profile", "--save-dir", "s"}).Options.OwnProfile);
}

TEST(RunOptions, RefusesBadArgumentsNamingFlagAndValue) {
  // Each entry pairs an argument list with a part of the expected message. Several numbers guard
  // against wrapping: 4294967297 is 2^32 + 1, which cut to 32 bits would become 1, a valid step.
  // Trailing characters count as well, so '12 ' is not read as 12.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
      {{"--frames", "-1"}, "not '-1'"},
      {{"--frames", "99999999999999999999"}, "not '99999999999999999999'"},
      {{"--frames", "12 "}, "not '12 '"},
      {{"--seed", "x"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--seed", "99999999999"}, "not '99999999999'"},
      {{"--seed", "-1"}, "not '-1'"},
      {{"--screenshot", "a.png"}, "--screenshot needs FILE@FRAME, not 'a.png'"},
      {{"--screenshot", "x@"}, "not 'x@'"},
      {{"--screenshot", "x@-4"}, "not 'x@-4'"},
      {{"--dump", "@3"}, "--dump needs FILE@FRAME"},
      {{"--dump", "d@99999999999999999999"}, "--dump needs FILE@FRAME"},
      {{"--step", "0"}, "--step needs a step from 1 to 98, not '0'"},
      {{"--step", "99"}, "not '99'"},
      {{"--step", "4294967297"}, "not '4294967297'"},
      {{"--bogus"}, "unknown argument '--bogus'"},
      // Control bytes of a value are shown escaped: the message stays one plain line.
      {{"--frames", "1\n2"}, "not '1\\n2'"},
      {{"--bogus\x1b[2J"}, "unknown argument '--bogus\\x1b[2J'"},
      {{""}, "unknown argument ''"},
      {{"--on-foot", "--mounted", "--step", "3"}, "exclude each other"},
      {{"--on-foot"}, "--on-foot needs --step"},
      {{"--autoplay"}, "--autoplay needs --step"},
      // An empty name would quietly mean the player's own save folder, or no file.
      {{"--save-dir", ""}, "--save-dir needs a folder, not an empty argument"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--record", ""}, "--record needs a file name"},
      {{"--own-profile", "--step", "3"}, "--own-profile needs --step and --save-dir"},
      {{"--own-profile", "--save-dir", "s"}, "--own-profile needs --step and --save-dir"},
  };
  // Each list holds at least one argument, possibly an empty one, so args[0] in the failure text
  // exists.
  for (const auto& [args, expected] : bad) {
    const std::string error = ParseRunOptions(args).Error;
    EXPECT_NE(error.find(expected), std::string::npos) << args[0] << " gave: " << error;
  }
}

TEST(RunOptions, HelpNamesEveryFlag) {
  const std::string help = RunOptionsHelp("sentinel");
  // A flag may stand anywhere in the help; the failure message says which one is absent.
  for (const char* flag : {"--headless", "--frames", "--fast", "--seed", "--data-dir", "--save-dir",
                           "--screenshot", "--dump", "--script", "--record", "--own-profile"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}
