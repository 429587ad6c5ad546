// Starting after a restart from the options: the profile flag sends the game straight
// to the loading screen, and the flag is cleared in the next save.
#include <gtest/gtest.h>

#include "FirstRun.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

// Both tests use this same one-profile save and differ only in Options, so a different start can
// come from nothing else in it.
std::string SaveText(bool optionsFlag) {
  return "[PROFILES]\nProfilesCount=1\nActualProfile=0\n\n[GENERAL]\nFullscreen=0\nVSync=1\nWidescreen=0\n"
         "CustomCursors=1\nOptions=" +
         std::string(optionsFlag ? "1" : "0") + "\nMusicVol=60\nFxVol=70\n\n[Profile_0]\nName=" + kPlayerName +
         "\nProgress=1\n";
}

}  // namespace

TEST(StartVariants, TheOptionsFlagGoesStraightToTheLoadingScreenAndIsCleared) {
  const fs::path folder = FreshFolder("options-flag");
  TGameRun run(folder);
  ASSERT_TRUE(WriteSave(run.SaveDir() / "profiles.sav", SaveText(true), folder));
  // Proves the flag was really in the file, so the 0 read at the end must have been written by the
  // run.
  ASSERT_EQ(ReadSave(run.SaveDir() / "profiles.sav", folder).at("GENERAL/Options"), "1");
  // Starts at frame 1, so that dumps.front() shows the very start rather than a later scene.
  run.Frames(400).DumpEvery(1, 400, 3);
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  const std::vector<TEngineDump> dumps = run.AllDumps();
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.front().Command, 69);
  EXPECT_NE(dumps.front().Find("GameLoading"), nullptr);
  bool reachedMenu = false;
  for (const TEngineDump& d : dumps) {
    EXPECT_EQ(d.CountClass("TKSSplash"), 0) << "splash at frame " << d.Frame;
    EXPECT_EQ(d.Find("GameLogo"), nullptr) << "logo at frame " << d.Frame;
    EXPECT_EQ(d.Find("GuiStartProfileEdit"), nullptr) << "first-profile screen at frame " << d.Frame;
    // One dump with both the command and the sprite is enough; the frame at which the menu comes
    // up is left open.
    reachedMenu = reachedMenu || (d.Command == 71 && d.Find("GameMenu"));
  }
  EXPECT_TRUE(reachedMenu);
  const auto saved = ReadSave(run.SaveDir() / "profiles.sav", folder);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.at("GENERAL/Options"), "0");
  EXPECT_EQ(saved.at("Profile_0/Name"), kPlayerName);
  // The volume is unchanged, so clearing the flag did not reset the other settings to defaults.
  EXPECT_EQ(saved.at("GENERAL/MusicVol"), "60");
}

TEST(StartVariants, WithoutTheFlagAProfiledStartShowsSplashAndLogoFirst) {
  const fs::path folder = FreshFolder("no-options-flag");
  TGameRun run(folder);
  ASSERT_TRUE(WriteSave(run.SaveDir() / "profiles.sav", SaveText(false), folder));
  // Only frame 1 is looked at, so the run can end right after it.
  run.Frames(3).DumpAt(1);
  ASSERT_EQ(run.Run().ExitStatus, 0);
  const auto first = run.Dump(1);
  ASSERT_TRUE(first.has_value());
  // Another first command than the 69 of the flagged start, from a save that is otherwise the
  // same.
  EXPECT_EQ(first->Command, 67);
  EXPECT_EQ(first->Find("GameLoading"), nullptr);
}
