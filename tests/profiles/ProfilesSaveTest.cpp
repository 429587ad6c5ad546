// Saving and loading: defaults, the text written, round trips.
#include <gtest/gtest.h>

#include <memory>

#include "KSUtils.h"
#include "ProfilesTestSupport.h"
#include "sound/KSNullSoundBackend.h"
#include "sound/KSSoundEngine.h"
#include "streams/KSIniFile.h"

namespace {

// Drives a profiles store through a save file in a temporary folder and checks what it writes,
// reads back and falls back to. A test either fills a store and saves it, or places hand-written
// INI text at the save path, and then loads through a newly built store so that values left in
// memory cannot satisfy the checks. The fixture's Defaults, Accelerated and LiveVolumes take the
// place of the configuration, the renderer probe and the sound engine, and tests set them before
// reopening. Raw bytes and key order are examined only where the file format itself is the
// subject.
TKSSettings UnusualDefaults() {
  // The two volumes differ, so reading one into the other's field would be noticed. Options is not
  // named here and keeps the value its type gives it.
  return TKSSettings{.Fullscreen = false,
                     .VSync = false,
                     .Widescreen = true,
                     .CustomCursors = true,
                     .MusicVol = 61,
                     .FxVol = 17,
                     .WindowPlace = TKSWindowPlace{}};
}

// Options and WindowPlace are compared with fixed results instead of with d: with nothing saved,
// Options is off and the window place is unknown. DirectX9 is left to the callers because it comes
// from the probe, not from the defaults.
void ExpectSettingsAreDefaults(const TKSProfiles& store, const TKSSettings& d) {
  EXPECT_EQ(store.Settings.Fullscreen, d.Fullscreen);
  EXPECT_EQ(store.Settings.VSync, d.VSync);
  EXPECT_EQ(store.Settings.Widescreen, d.Widescreen);
  EXPECT_EQ(store.Settings.CustomCursors, d.CustomCursors);
  EXPECT_EQ(store.Settings.MusicVol, d.MusicVol);
  EXPECT_EQ(store.Settings.FxVol, d.FxVol);
  EXPECT_FALSE(store.Settings.Options);
  EXPECT_FALSE(store.Settings.WindowPlace.Known());
}

TEST(ProfilesSave, MissingFileGivesTheConfigurationDefaults) {
  TProfilesFixture f;
  f.Defaults = UnusualDefaults();
  f.Accelerated = false;
  TKSProfiles store = f.Reopen();
  // The stale index makes the reset visible: a Load that finds no file must put -1 back, or 3
  // would point into an empty list.
  store.ActualProfile = 3;
  EXPECT_FALSE(store.Load());
  ExpectSettingsAreDefaults(store, f.Defaults);
  EXPECT_FALSE(store.Settings.DirectX9);
  EXPECT_EQ(store.ActualProfile, -1);
  EXPECT_EQ(store.ProfilesCount, 0);
  // Loading only reads. A missing save must not be created as a side effect.
  EXPECT_TRUE(FolderNames(f.Folder.Path()).empty());
}

TEST(ProfilesSave, DefaultHighScoresAreTranslatedNamesWithFixedPoints) {
  const auto table = TKSProfiles::DefaultHighScores();
  // Both sides go through Tr, so the comparison holds in whichever language is active.
  const std::string names[] = {Tr("HIGHSCORE Game1 Name0"), Tr("HIGHSCORE Game1 Name1"), Tr("HIGHSCORE Game1 Name2"),
                               Tr("HIGHSCORE Game1 Name3"), Tr("HIGHSCORE Game1 Name4"), Tr("HIGHSCORE Game1 Name5")};
  const int points[] = {10000, 5000, 1000, 500, 100, 0};
  // The loop is bounded by the table, so a seventh default score would need a seventh name and a
  // seventh number in the arrays above.
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Name, names[i]);
    EXPECT_EQ(table[i].Points, points[i]);
  }
}

TEST(ProfilesSave, WritesTheSectionsAndKeysInOrder) {
  TProfilesFixture f;
  ASSERT_TRUE(f.Store.CreateProfile("Ann"));
  ASSERT_TRUE(f.Store.Save());
  // The text is unpacked first and parsed second, so the order checks below see the sections and
  // keys as they stand in the file.
  const std::string text = UnpackSaveText(ReadBytes(f.SavePath));
  const TKSIniFile ini = TKSIniFile::FromText(text);
  // The save's own check comes first, then the sections in their order.
  const std::vector<std::string> sections = {"CHECKSUM", "PROFILES", "GENERAL", "HIGHSCORES GAME1", "Profile_0"};
  EXPECT_EQ(ini.ReadSections(), sections);
  EXPECT_EQ(ini.ReadSection("PROFILES"), (std::vector<std::string>{"ProfilesCount", "ActualProfile"}));
  // The list is exact. No window place was set in this test, and accordingly no key for one
  // appears among the general settings.
  EXPECT_EQ(ini.ReadSection("GENERAL"), (std::vector<std::string>{"Fullscreen", "VSync", "Widescreen", "CustomCursors",
                                                                   "Options", "MusicVol", "FxVol"}));
  EXPECT_EQ(ini.ReadSection("HIGHSCORES GAME1"),
            (std::vector<std::string>{"Name0", "Name1", "Name2", "Name3", "Name4", "Name5", "Points0", "Points1",
                                      "Points2", "Points3", "Points4", "Points5"}));
  EXPECT_EQ(ini.ReadSection("Profile_0"),
            (std::vector<std::string>{"Name", "UnKey", "Points", "Lifes", "Continue", "Tutorial", "TutorialBonus",
                                      "Progress", "Level", "BonusAddons", "Trophy1", "Trophy2", "Trophy3", "Trophy4",
                                      "Trophy5", "Trophy6", "Trophy7", "Trophy8"}));
  // The renderer is probed at each start, so its answer has no place in the save.
  EXPECT_FALSE(ini.ValueExists("GENERAL", "DirectX9"));
  EXPECT_EQ(ini.ReadString("Profile_0", "Tutorial", ""), "1");
  EXPECT_EQ(ini.ReadString("Profile_0", "Trophy1", ""), "0");

  // Enciphered with the engine's key, not compressed.
  const auto file = ReadBytes(f.SavePath);
  // This has to stop the test on failure: the indexing below needs two bytes, and size() - 2 is
  // unsigned and would wrap round for a shorter file.
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[0], 0x20);
  EXPECT_EQ(file[1], 0x2A);
  // What follows the two leading bytes is a whole number of 8-byte blocks: a 42-byte file leaves
  // 40 and passes, a 43-byte file leaves 41 and fails.
  EXPECT_EQ((file.size() - 2) % 8, 0u);
}

TEST(ProfilesSave, RoundTripKeepsProfilesTrophiesSettingsAndScores) {
  TProfilesFixture f;
  TKSProfiles& s = f.Store;
  ASSERT_TRUE(s.CreateProfile("Ann"));
  ASSERT_TRUE(s.CreateProfile("Bob"));
  ASSERT_TRUE(s.CreateProfile("Cid"));
  // Taken only after the last CreateProfile, because adding a profile may move the elements of
  // Items and leave the reference dangling.
  TProfile& bob = s.Items[1];
  bob.UnKey = true;
  bob.Points = 31337;
  // Negative numbers must survive too, here and in the last high score below.
  bob.Lifes = -1;
  bob.Continue = true;
  bob.Tutorial = false;
  bob.TutorialBonus = false;
  bob.Progress = 57;
  bob.BonusAddons = 12;
  // Trophies are numbered from 1 to 8, matching the keys Trophy1 to Trophy8. Setting 2, 5 and 8 on
  // one profile and 1 on another exposes both a shifted index and a mix-up between profiles.
  bob.Trophy[2] = bob.Trophy[5] = bob.Trophy[8] = true;
  s.Items[2].Trophy[1] = true;
  s.Items[2].Progress = 99;
  s.ActualProfile = 1;
  s.Settings.Fullscreen = false;
  s.Settings.VSync = false;
  s.Settings.Widescreen = true;
  s.Settings.CustomCursors = true;
  s.Settings.Options = true;
  s.Settings.MusicVol = 12;
  s.Settings.FxVol = 34;
  // A second display left of the first gives negative coordinates.
  s.Settings.WindowPlace = TKSWindowPlace{-1700, 42, 1200, 900, true};
  s.HighScores[0] = {"Bob", 40000};
  s.HighScores[5] = {"Ann", -7};
  // GameType is set to 1 only to show that it is not saved: the reopened store must report 0.
  s.GameType = 1;
  bob.LevelFlag = true;
  ASSERT_TRUE(s.Save());

  TKSProfiles loaded = f.Reopen();
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.ProfilesCount, 3);
  EXPECT_EQ(loaded.ActualProfile, 1);
  // Level is saved from each profile's own progress; LevelFlag is run-time only.
  bob.Level = CountLevels(57);
  bob.LevelFlag = false;
  // The expected items are brought in line with what the file holds. The first profile needs no
  // change, as its Level already agrees with its untouched progress.
  s.Items[2].Level = CountLevels(99);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded.Items[static_cast<std::size_t>(i)], s.Items[static_cast<std::size_t>(i)]) << i;
  EXPECT_FALSE(loaded.Settings.Fullscreen);
  EXPECT_FALSE(loaded.Settings.VSync);
  EXPECT_TRUE(loaded.Settings.Widescreen);
  EXPECT_TRUE(loaded.Settings.CustomCursors);
  EXPECT_TRUE(loaded.Settings.Options);
  EXPECT_EQ(loaded.Settings.MusicVol, 12);
  EXPECT_EQ(loaded.Settings.FxVol, 34);
  EXPECT_EQ(loaded.Settings.WindowPlace, s.Settings.WindowPlace);
  EXPECT_EQ(loaded.HighScores, s.HighScores);
  EXPECT_EQ(loaded.GameType, 0);

  // Saving what was loaded gives the same file contents again.
  ASSERT_TRUE(loaded.Save());
  TKSProfiles again = f.Reopen();
  ASSERT_TRUE(again.Load());
  // A second trip through the file is compared with the same expected items, so a value that
  // shifts a little on each save would show here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(again.Items[static_cast<std::size_t>(i)], s.Items[static_cast<std::size_t>(i)]);
}

TEST(ProfilesSave, NamesSurviveASaveAndALoadUnchanged) {
  // These are names that INI syntax could misread: \"[Profile_0]\" must not open a section,
  // \"Name=Bob\" must not be cut at the equals sign, and the four characters \\x41 must not come
  // back as the letter A. Outer blanks, line breaks and the empty name must survive as well. New
  // entries have to differ by more than letter case, since CreateProfile refuses duplicates.
  const std::string names[] = {
      " Ann",       "Ann ",        "  both  ",     "a=b",          "x==y=",       ";semi",       "semi;colon",
      "#hash",      "[bracket",    "bracket]",     "[Profile_0]",  "\"quoted\"",  "\"",          "it's",
      "back\\slash", "\\x41",       "Zoë",          "Łucja Żółć",   "Иван",        "日本語",      "tab\there",
      "line\nbreak", "cr\rhere",    "\t",           "=",            "",            "\"open",      "Name=Bob",
  };
  TProfilesFixture f;
  for (const auto& name : names) ASSERT_TRUE(f.Store.CreateProfile(name)) << name;
  ASSERT_TRUE(f.Store.Save());
  TKSProfiles loaded = f.Reopen();
  ASSERT_TRUE(loaded.Load());
  // A name that broke the file's structure could lower the count, so the test stops here before
  // indexing Items.
  ASSERT_EQ(loaded.ProfilesCount, static_cast<int>(std::size(names)));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(loaded.Items[i].Name, names[i]) << i;
  }
  // High-score names go through the same writer.
  f.Store.HighScores[0].Name = " [x]=\"y\"; ";
  ASSERT_TRUE(f.Store.Save());
  TKSProfiles scores = f.Reopen();
  ASSERT_TRUE(scores.Load());
  EXPECT_EQ(scores.HighScores[0].Name, " [x]=\"y\"; ");
}

TEST(ProfilesSave, MissingSectionsAndKeysGiveDefaults) {
  TProfilesFixture f;
  f.Defaults = UnusualDefaults();
  // The count promises three profiles but only Profile_1 has a section, there is no GENERAL
  // section, and the score table has one name and one score for different rows.
  WriteBytes(f.SavePath, PackSaveText("[PROFILES]\nProfilesCount=3\nActualProfile=2\n"
                                      "[Profile_1]\nName=Bob\nPoints=50\nTrophy3=1\n"
                                      "[HIGHSCORES GAME1]\nName2=Eve\nPoints4=7\n"));
  TKSProfiles store = f.Reopen();
  ASSERT_TRUE(store.Load());
  ExpectSettingsAreDefaults(store, f.Defaults);
  ASSERT_EQ(store.ProfilesCount, 3);
  EXPECT_EQ(store.ActualProfile, 2);
  // ProfilesCount decides how many profiles exist. One without a section is still there, as a
  // fresh profile, and may even be the current one.
  EXPECT_EQ(store.Items[0], TProfile{});
  EXPECT_EQ(store.Items[2], TProfile{});
  TProfile bob;
  bob.Name = "Bob";
  bob.Points = 50;
  bob.Trophy[3] = true;
  EXPECT_EQ(store.Items[1], bob);
  // Defaults are filled in key by key, not row by row: row 2 becomes Eve with the default 1000
  // points, and row 4 keeps its default name with 7 points.
  auto expected = TKSProfiles::DefaultHighScores();
  expected[2].Name = "Eve";
  expected[4].Points = 7;
  EXPECT_EQ(store.HighScores, expected);
  EXPECT_EQ(store.HighScores[5].Points, 0);
}

TEST(ProfilesSave, SectionAndKeyNamesIgnoreLetterCase) {
  TProfilesFixture f;
  WriteBytes(f.SavePath, PackSaveText("[profiles]\nprofilescount=1\n[PROFILE_0]\nNAME=Ann\nlifes=9\n[general]\nmusicvol=5\n"));
  TKSProfiles store = f.Reopen();
  ASSERT_TRUE(store.Load());
  // A lookup that minded letter case would miss profilescount, and the test would stop here
  // instead of reading a profile that is not there.
  ASSERT_EQ(store.ProfilesCount, 1);
  EXPECT_EQ(store.Items[0].Name, "Ann");
  EXPECT_EQ(store.Items[0].Lifes, 9);
  EXPECT_EQ(store.Settings.MusicVol, 5);
}

TEST(ProfilesSave, DirectX9ComesFromTheRendererProbeNotTheSave) {
  const struct {
    bool accelerated;
    const char* saved;
  } cases[] = {{true, "0"}, {false, "1"}, {true, "1"}, {false, "0"}};
  // The two rows where probe and file disagree show that the saved value is ignored. The two where
  // they agree rule out a store that merely inverts it.
  for (const auto& c : cases) {
    TProfilesFixture f;
    WriteBytes(f.SavePath, PackSaveText(std::string("[GENERAL]\nDirectX9=") + c.saved + "\n"));
    f.Accelerated = c.accelerated;
    TKSProfiles store = f.Reopen();
    // A save without a PROFILES section still loads successfully.
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Settings.DirectX9, c.accelerated) << c.saved;
  }
}

TEST(ProfilesSave, AProbeThatFailsChoosesTheAcceleratedDevice) {
  TProfilesFixture f;
  // The return type must be spelled out: the body only throws, so it would otherwise be deduced as
  // void. The exception has to be caught inside the store and count as a yes.
  TKSProfiles store(f.SavePath, f.Streams, {}, []() -> bool { throw std::runtime_error("no answer"); });
  // False here reports the missing file, not the failed probe.
  EXPECT_FALSE(store.Load());
  EXPECT_TRUE(store.Settings.DirectX9);
}

TEST(ProfilesSave, SavedVolumesFollowTheLiveSoundEngine) {
  TProfilesFixture f;
  TKSSoundEngine sound(std::make_unique<TKSNullSoundBackend>());
  // The callback holds sound by reference and reads the volumes when it is called, so the engine
  // must outlive the store. Declaring it first ensures that.
  TKSProfiles store(f.SavePath, f.Streams, {}, [] { return false; },
                    [&sound] { return std::optional<TKSVolumes>(TKSVolumes{sound.MusicVolume, sound.FxVolume}); });
  // These become the outdated values: the save must contain 33 and 44 from the engine, not 75 and
  // 80.
  store.Settings.MusicVol = 75;
  store.Settings.FxVol = 80;
  // The options' track bars move the sound engine at once; the dialog is still open.
  sound.SetMusicVolume(33);
  sound.SetFxVolume(44);
  ASSERT_TRUE(store.Save());
  TKSProfiles loaded = f.Reopen();
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.Settings.MusicVol, 33);
  EXPECT_EQ(loaded.Settings.FxVol, 44);

  // Without a sound engine the fields are saved.
  f.LiveVolumes.reset();
  TKSProfiles silent = f.Reopen();
  silent.Settings.MusicVol = 9;
  silent.Settings.FxVol = 8;
  ASSERT_TRUE(silent.Save());
  // Loading again into a store that already holds data replaces it, so 33 and 44 give way to 9 and
  // 8.
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.Settings.MusicVol, 9);
  EXPECT_EQ(loaded.Settings.FxVol, 8);
}

// An empty optional is what tells Save to use the Settings fields.
TEST(ProfilesSave, WithoutAnEngineThereAreNoLiveVolumes) { EXPECT_FALSE(EngineSoundVolumes().has_value()); }

TEST(ProfilesSave, LoadingLeavesTheEngineContainerAlone) {
  TProfilesFixture f;
  // This save is compressed and not enciphered, the reverse of the shared container's settings. If
  // Load unpacked through f.Streams, its flags would change with the file.
  TPackedStreams compressed = EngineLikeStreams();
  compressed.Compressed = true;
  compressed.Encrypted = false;
  compressed.AddStream("profiles.ini", std::string_view("[PROFILES]\nProfilesCount=1\n"));
  WriteBytes(f.SavePath, compressed.SaveToBytes());
  // One unrelated entry lets the count below reveal whether the save's stream was added to the
  // shared container or took its place.
  f.Streams.AddStream("config.ini", std::string_view("[GENERAL]\n"));
  ASSERT_TRUE(f.Store.Load());
  EXPECT_EQ(f.Store.ProfilesCount, 1);
  EXPECT_FALSE(f.Streams.Compressed);
  EXPECT_TRUE(f.Streams.Encrypted);
  EXPECT_EQ(f.Streams.Count(), 1u);
  // The next save is packed the engine's way again.
  ASSERT_TRUE(f.Store.Save());
  const auto file = ReadBytes(f.SavePath);
  EXPECT_EQ(file[0], 0x20);
  EXPECT_EQ(file[1], 0x2A);
}

TEST(ProfilesSave, TheStreamIsNamedAfterTheSaveFile) {
  TProfilesFixture f;
  const std::string path = (f.Folder.Path() / "other.sav").string();
  // The entry's name follows the file's stem, so other.sav holds other.ini and not the usual
  // profiles.ini.
  TKSProfiles store(path, f.Streams, {}, [] { return false; }, [] { return std::nullopt; });
  ASSERT_TRUE(store.CreateProfile("Ann"));
  ASSERT_TRUE(store.Save());
  TPackedStreams container = EngineLikeStreams();
  container.LoadFromBytes(ReadBytes(path));
  EXPECT_EQ(container.Names(), std::vector<std::string>{"other.ini"});
}

}  // namespace
