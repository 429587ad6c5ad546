// A damaged newest save with a good previous generation: the game starts with the
// previous profiles, tells the player on screen and on standard error, and keeps the
// damaged file aside.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FirstRun.h"
#include "ScenarioSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kNoticeShot = 300;
constexpr std::int64_t kClickFrame = 320;
constexpr std::int64_t kAfterShot = 340;
constexpr std::int64_t kLastFrame = 420;

std::string PreviousSaveText() {
  return "[PROFILES]\nProfilesCount=1\nActualProfile=0\n\n[GENERAL]\nFullscreen=0\nVSync=1\nWidescreen=0\n"
         "CustomCursors=1\nOptions=0\nMusicVol=60\nFxVol=70\n\n[Profile_0]\nName=" +
         kPlayerName + "\nProgress=5\nPoints=1234\n";
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(RestoredSave, ThePreviousGenerationIsRestoredAndTheNoticeStaysUntilClicked) {
  const fs::path folder = FreshFolder("restored-save");
  TGameRun run(folder);
  ASSERT_TRUE(WriteSave(run.SaveDir() / "profiles.sav.1", PreviousSaveText(), folder));
  const std::string damaged = "PKSC not a save any more \x01\x02\xff";
  std::ofstream(run.SaveDir() / "profiles.sav", std::ios::binary) << damaged;
  // The click lands on the middle of the screen, where the notice is.
  run.Frames(kLastFrame)
      .DumpEvery(2, kLastFrame, 2)
      .ScreenshotAt(kNoticeShot, "restore_notice")
      .ScreenshotAt(kAfterShot, "after_notice")
      .Script({std::to_string(kClickFrame) + " click 400 300"});
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  EXPECT_NE(result.Stderr.find("profiles.sav.1"), std::string::npos) << result.Stderr;
  EXPECT_NE(result.Stderr.find("was restored"), std::string::npos) << result.Stderr;

  // The restored profile is the current one, and the notice is up from the first frame
  // until the click, which closes it and reaches nothing beneath.
  const std::vector<TEngineDump> dumps = run.AllDumps();
  ASSERT_FALSE(dumps.empty());
  for (const TEngineDump& d : dumps) {
    EXPECT_EQ(d.ProfilesCount, 1) << d.Frame;
    EXPECT_EQ(d.ProfileName, kPlayerName) << d.Frame;
    const bool open = d.Find("GameNotice") != nullptr;
    EXPECT_EQ(open, d.Frame <= kClickFrame) << "notice at frame " << d.Frame;
  }
  const auto before = run.Dump(kClickFrame - 2);
  const auto after = run.Dump(kAfterShot);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->Command, before->Command) << "the click went on to the scene beneath";

  // On screen: the notice's dark panel over the middle of the scene, gone after the click.
  const TScreenshot shown = LoadScreenshot(run.Screenshot("restore_notice"));
  const TScreenshot gone = LoadScreenshot(run.Screenshot("after_notice"));
  ASSERT_TRUE(shown.Valid() && gone.Valid());
  EXPECT_LT(shown.MeanLuma(100, 290, 600, 20), gone.MeanLuma(100, 290, 600, 20) - 20.0);

  // The damaged file is kept aside, and the save written at the end holds the restored
  // profile with the damaged generation gone.
  EXPECT_EQ(Bytes(run.SaveDir() / "profiles.sav.bad"), damaged);
  const auto saved = ReadSave(run.SaveDir() / "profiles.sav", folder);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.at("Profile_0/Name"), kPlayerName);
  EXPECT_EQ(saved.at("Profile_0/Points"), "1234");
}
