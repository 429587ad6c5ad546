// Starts that go wrong: each gives a clear message and loses nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "FirstRun.h"
#include "ScenarioSupport.h"
#include "kit/KitArchive.h"

namespace fs = std::filesystem;

namespace {

// Starts the real game as a child process under a faulty condition and judges it from outside by
// its exit status, its error output and the files it leaves. Each test works in its own fresh
// folder, and those that need a broken data folder build one with LinkedDataFolder, naming the
// files to leave out. Dumps and screenshots are often requested only so that their absence proves
// the game never reached that frame.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Binary mode keeps each byte as stored. A file that cannot be opened yields an empty string, so
// callers check that it exists first.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(BadStart, WithoutTheConfigurationItSaysWhichFileIsMissingAndWritesNothing) {
  const fs::path folder = FreshFolder("no-config");
  const fs::path data = LinkedDataFolder(folder, {"config.dat"});
  // Taken before the run, so that a configuration or other file created by the failed start shows
  // up as a difference.
  const std::set<std::string> dataBefore = Names(data);
  TGameRun run(folder);
  // The dump and the screenshot are both due at frame 1, the earliest sign that the game went on
  // without its configuration.
  run.DataDir(data).Frames(30).DumpAt(1).ScreenshotAt(1, "never");
  const TChildResult result = run.Run();
  EXPECT_NE(result.ExitStatus, 0);
  // The message has to give the full path, and its wording is compared as it stands.
  EXPECT_NE(result.Stderr.find((data / "config.dat").string() + " is not exists!"), std::string::npos) << result.Stderr;
  EXPECT_TRUE(Names(run.SaveDir()).empty()) << "something was saved";
  EXPECT_EQ(Names(data), dataBefore) << "something was written into the data folder";
  EXPECT_FALSE(run.Dump(1).has_value());
  EXPECT_FALSE(fs::exists(run.Screenshot("never")));
}

TEST(BadStart, ADamagedSaveGivesDefaultsKeepsTheBadCopyAndSavesNormallyAfterwards) {
  const fs::path folder = FreshFolder("damaged-save");
  TGameRun run(folder);
  const std::string garbage = "PKSC this is not a save \x01\x02\x03\xff and it ends here";
  // The temporary stream is closed at the end of this statement, so the damaged save is completely
  // on disk before the game starts.
  std::ofstream(run.SaveDir() / "profiles.sav", std::ios::binary) << garbage;
  run.Frames(800).DumpEvery(2, 800, 2).ScreenshotAt(700, "first_profile_after_damage");
  const TChildResult result = run.Run();
  ASSERT_EQ(result.ExitStatus, 0) << result.Stderr;
  // No profiles, so a new player's first-profile screen.
  EXPECT_GT(FirstProfileReadyFrame(run.AllDumps()), 0);
  ASSERT_TRUE(fs::exists(run.SaveDir() / "profiles.sav.bad"));
  // The unreadable save is set aside byte for byte, not rewritten or cut short, so whatever it
  // held can still be recovered by hand.
  EXPECT_EQ(Bytes(run.SaveDir() / "profiles.sav.bad"), garbage);
  // Shutdown wrote a good save with the configured defaults.
  const auto saved = ReadSave(run.SaveDir() / "profiles.sav", folder);
  // Stops here if nothing could be read, because at() throws on a missing key.
  ASSERT_FALSE(saved.empty()) << "the save written after the damaged one cannot be read";
  EXPECT_EQ(saved.at("PROFILES/ProfilesCount"), "0");
  const auto config = ReadPackedIni(fs::path(DataFolder()) / "config.dat", "config.ini", folder);
  ASSERT_TRUE(config.count("GENERAL/MusicVol"));
  // The expected volume is read from the shipped configuration, so changing that default does not
  // break this test.
  EXPECT_EQ(saved.at("GENERAL/MusicVol"), config.at("GENERAL/MusicVol"));
  EXPECT_EQ(saved.at("GENERAL/Options"), "0");
}

TEST(BadStart, WithoutTheImageArchiveItEndsWithAMessageAndSavesNothing) {
  const fs::path folder = FreshFolder("no-images");
  const fs::path data = LinkedDataFolder(folder, {"images.ksdb"});
  TGameRun run(folder);
  run.DataDir(data).Frames(30).DumpAt(1);
  const TChildResult result = run.Run();
  EXPECT_NE(result.ExitStatus, 0);
  EXPECT_FALSE(result.Stderr.empty());
  EXPECT_TRUE(Names(run.SaveDir()).empty()) << "something was saved";
  EXPECT_FALSE(run.Dump(1).has_value()) << "the game ran frames without its pictures";
  std::cout << "message: " << result.Stderr;
  // Printed for information only. Whether an archive is left behind does not decide this test's
  // result.
  if (fs::exists(data / "images.ksdb"))
    std::cout << "left behind: an archive of " << fs::file_size(data / "images.ksdb") << " bytes\n";
}

TEST(BadStart, WithoutTheImageArchiveTheMessageNamesTheArchive) {
  const fs::path folder = FreshFolder("no-images-message");
  const fs::path data = LinkedDataFolder(folder, {"images.ksdb"});
  TGameRun run(folder);
  run.DataDir(data).Frames(30);
  const TChildResult result = run.Run();
  EXPECT_NE(result.Stderr.find("images.ksdb"), std::string::npos) << result.Stderr;
  // Opening an archive for writing can create it, and an empty one left here would hide the
  // missing file at the next start.
  EXPECT_FALSE(fs::exists(data / "images.ksdb")) << "an empty archive was left in the data folder";
}

TEST(BadStart, ADamagedPictureRecordEndsWithAMessageNamingTheRecordAndTheArchive) {
  // Random bytes over the middle of the logo's record, as a bad copy would leave them.
  const fs::path folder = FreshFolder("damaged-picture");
  const fs::path data = LinkedDataFolder(folder, {"images.ksdb"});
  const fs::path archivePath = data / "images.ksdb";
  // The archive is left out of the linked folder and copied in for real, so the bytes written
  // below damage this copy and not the data other tests use.
  fs::copy_file(fs::path(DataFolder()) / "images.ksdb", archivePath);
  TKitArchive archive;
  archive.FileName = archivePath.string();
  archive.OpenMode = TKitArchiveMode::ReadOnly;
  ASSERT_TRUE(archive.Open()) << archive.LastError();
  const TKitRecordInfo* logo = archive.Record(archive.IndexOf("logo.image"));
  ASSERT_NE(logo, nullptr);
  // The minimum size keeps the damage inside this record: with 65 stored bytes, writing starts at
  // 32 and ends at 47.
  ASSERT_GT(logo->StoredSize, 64u);
  // Worked out while the archive is open, since the record's details belong to it. Only the plain
  // number is needed after Close.
  const std::uint64_t offset = logo->Offset + logo->StoredSize / 2;
  archive.Close();
  {
    // Opening for both reading and writing overwrites in place, where writing alone would empty
    // the file. The enclosing block closes the stream, so the damage is on disk before the run.
    std::fstream file(archivePath, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    // The bytes follow a fixed formula, beginning 13, 110, 207, 48, so each run damages the record
    // in the same way.
    for (int i = 0; i < 16; ++i) file.put(static_cast<char>((i * 97 + 13) & 0xFF));
  }
  TGameRun run(folder);
  run.DataDir(data).Frames(400).ScreenshotAt(300, "after_damage");
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 1) << result.Stderr;
  EXPECT_NE(result.Stderr.find("\"logo.image\""), std::string::npos) << result.Stderr;
  EXPECT_NE(result.Stderr.find(archivePath.string()), std::string::npos) << result.Stderr;
  EXPECT_NE(result.Stderr.find("Reinstall"), std::string::npos) << result.Stderr;
  // The fault must end the game before frame 300, not leave it running without the picture.
  EXPECT_FALSE(fs::exists(run.Screenshot("after_damage"))) << "the game ran on after the fault";
}

TEST(BadStart, ABadInputScriptEndsNamingItsLineAndSavesNothing) {
  const fs::path folder = FreshFolder("bad-script");
  TGameRun run(folder);
  run.Frames(30).DumpAt(1).Script({"# fine so far", "10 move 400 300", "12 click 400 300 twice"});
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 1) << result.Stderr;
  EXPECT_NE(result.Stderr.find("script line 3: unexpected 'twice' after click"), std::string::npos) << result.Stderr;
  EXPECT_TRUE(Names(run.SaveDir()).empty()) << "something was saved";
  EXPECT_FALSE(run.Dump(1).has_value()) << "the game ran without its script";
}

TEST(BadStart, ARecordingThatCannotBeWrittenEndsTheRunWithAFailure) {
  const fs::path folder = FreshFolder("bad-record");
  TGameRun run(folder);
  // The player program's clicks through the ready dialog are what gets recorded.
  run.Flags({"--step", "2", "--autoplay", "--record", "/dev/full"}).Frames(700);
  const TChildResult result = run.Run();
  EXPECT_EQ(result.ExitStatus, 1) << result.Stderr;
  // On Linux /dev/full can be opened but fails each write as if the disk were full, so the game
  // has to check the writing itself and not just the opening.
  EXPECT_NE(result.Stderr.find("cannot write script /dev/full"), std::string::npos) << result.Stderr;
}

TEST(BadStart, BadFlagsEndWithUsageStatusAndTheReason) {
  const fs::path folder = FreshFolder("bad-flags");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"},
      {{"--step", "0"}, "--step needs a step from 1 to 98"},
      {{"--screenshot", "x@"}, "--screenshot needs FILE@FRAME"},
      {{"--save-dir", ""}, "--save-dir needs a folder"},
  };
  // Each row is a flag with an unusable value: a negative count, a step below the range, a file
  // without its frame, and an empty folder name.
  for (const auto& [args, expected] : cases) {
    const TChildResult result = RunProgram(GameExecutable(), args, folder);
    // Status 2 sets a mistake on the command line apart from status 1, which the tests above
    // expect when a run fails.
    EXPECT_EQ(result.ExitStatus, 2) << args[0];
    EXPECT_NE(result.Stderr.find("sentinel: " + expected), std::string::npos) << result.Stderr;
  }
}
