/*
 * Checks how ReadConfig turns a container holding an ini text into a TKSConfig. The fixture tests
 * save a container to a temporary folder through one TPackedStreams and read it back through
 * another, so the text really passes through the file; both must hold the same key. A missing file
 * raises an exception, whereas a damaged container or text gives false and leaves the title
 * untouched. The last test packs the configuration from the source tree with the kspack tool and
 * reads that instead.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "KSConfig.h"
#include "streams/KSPackedStreams.h"

namespace {

namespace fs = std::filesystem;

class ReadConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder, which TearDown deletes whole.
    dir_ = fs::temp_directory_path() / ("config-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "config.dat").string();
    streams_.Key = DefaultContainerKey();
    streams_.Encrypted = true;
    streams_.Compressed = false;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Saves a container with a single stream to the current path_, replacing what an earlier call
  // left there. A test that wants another file name must therefore change path_ first.
  void WriteContainer(const std::string& streamName, const std::string& text) {
    TPackedStreams writer;
    writer.Key = DefaultContainerKey();
    writer.Encrypted = true;
    writer.Compressed = false;
    writer.AddStream(streamName, text);
    writer.SaveToFile(path_);
  }

  fs::path dir_;
  std::string path_;
  TPackedStreams streams_;
};

// SetUp creates the folder but no container, so path_ names a file that does not exist. FAIL
// leaves the test when nothing is thrown, and the message must begin with the full path as it was
// passed in.
TEST_F(ReadConfigTest, MissingFileRaisesItsMessage) {
  TKSConfig config;
  try {
    ReadConfig(path_, streams_, config);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), path_ + " is not exists!");
  }
}

TEST_F(ReadConfigTest, ContainerWithoutIniStreamGivesEveryDefault) {
  WriteContainer("other.ini", "[GENERAL]\nTitle=Not this one\n");
  TKSConfig config;
  // These fields start away from their defaults, so the checks below prove that ReadConfig writes
  // the defaults itself and does not just leave a fresh TKSConfig alone.
  config.Title = "changed";
  config.MaxFPS = 99;
  config.UserMode = false;
  config.DefaultSoundVolume = 1;
  ASSERT_TRUE(ReadConfig(path_, streams_, config));
  EXPECT_EQ(config.Title, "Game");
  EXPECT_EQ(config.Language, "en");
  EXPECT_EQ(config.Charset, "EastEurope");
  EXPECT_TRUE(config.UserMode);
  EXPECT_TRUE(config.OnlyFPS);
  EXPECT_EQ(config.MaxFPS, 30);
  // The bitwise OR is zero only when all three colour parts are zero.
  EXPECT_EQ(config.BackColorR | config.BackColorG | config.BackColorB, 0);
  EXPECT_EQ(config.SplashCount, 0);
  EXPECT_TRUE(config.Splashes.empty());
  EXPECT_TRUE(config.DefaultFullscreen);
  EXPECT_TRUE(config.DefaultVSync);
  EXPECT_FALSE(config.DefaultWidescreen);
  EXPECT_FALSE(config.DefaultDirectX9);
  EXPECT_FALSE(config.DefaultCustomCursors);
  EXPECT_EQ(config.DefaultMusicVolume, 75);
  EXPECT_EQ(config.DefaultSoundVolume, 4000);
  EXPECT_EQ(streams_.Count(), 0U) << "the container is cleared";
}

TEST_F(ReadConfigTest, ReadsEveryKey) {
  // The section is written [general] here and [GENERAL] elsewhere, and TITLE stands for Title, so
  // names must match whatever their case. CustomCursors=7 shows that a flag other than 0 or 1
  // still reads as true.
  WriteContainer("config.ini",
                 "[general]\nTITLE=Sentinel of Marisol\nCharset=Western\nLanguage=pl\ngmUser=0\nOnlyFPS=0\n"
                 "R=258\nG=-1\nB=16\nMaxFPS=60\nFullscreen=0\nVSync=0\nDirectX9=1\nCustomCursors=7\n"
                 "MusicVol=70\nSoundVol=80\n"
                 "[SPLASHES]\nCount=2\nFadeSpeed=5\nFileName0=splash1.splash\nCenter0=1\nTime0=90\n"
                 "FileName1=b.splash\nLeft1=10\nTop1=20\n");
  TKSConfig config;
  ASSERT_TRUE(ReadConfig(path_, streams_, config));
  EXPECT_EQ(config.Title, "Sentinel of Marisol");
  EXPECT_EQ(config.Charset, "Western");
  EXPECT_EQ(config.Language, "pl");
  EXPECT_FALSE(config.UserMode);
  EXPECT_FALSE(config.OnlyFPS);
  EXPECT_EQ(config.BackColorR, 2);    // low 8 bits of 258
  EXPECT_EQ(config.BackColorG, 255);  // low 8 bits of -1
  EXPECT_EQ(config.BackColorB, 16);
  EXPECT_EQ(config.MaxFPS, 60);
  EXPECT_EQ(config.SplashCount, 2);
  EXPECT_FALSE(config.DefaultFullscreen);
  EXPECT_FALSE(config.DefaultVSync);
  EXPECT_TRUE(config.DefaultDirectX9);
  EXPECT_TRUE(config.DefaultCustomCursors);
  EXPECT_EQ(config.DefaultMusicVolume, 70);
  EXPECT_EQ(config.DefaultSoundVolume, 80);
  EXPECT_EQ(config.SplashFadeSpeed, 5);
  ASSERT_EQ(config.Splashes.size(), 2U);
  EXPECT_EQ(config.Splashes[0].FileName, "splash1.splash");
  EXPECT_TRUE(config.Splashes[0].Center);
  EXPECT_EQ(config.Splashes[0].Time, 90);
  EXPECT_EQ(config.Splashes[1].Left, 10);
  EXPECT_EQ(config.Splashes[1].Top, 20);
  EXPECT_FALSE(config.Splashes[1].Center);
}

TEST_F(ReadConfigTest, DamagedContainerOrTextGivesFalse) {
  TKSConfig config;
  config.Title = "kept";
  // The section header lacks its closing bracket, so the container itself loads and it is the ini
  // text that fails.
  WriteContainer("config.ini", "[GENERAL\nTitle=x\n");
  EXPECT_FALSE(ReadConfig(path_, streams_, config));
  EXPECT_EQ(config.Title, "kept");

  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // ReadConfig opens the file. This time the container is what cannot be read.
  std::ofstream(path_, std::ios::binary | std::ios::trunc) << " *garbage!";
  EXPECT_FALSE(ReadConfig(path_, streams_, config));
  EXPECT_EQ(config.Title, "kept");
  EXPECT_EQ(streams_.Count(), 0U);
}

TEST_F(ReadConfigTest, StreamIsNamedAfterTheFile) {
  EXPECT_EQ(ConfigStreamName("/a/b/config.dat"), "config.ini");
  EXPECT_EQ(ConfigStreamName("data/settings.cfg"), "settings.ini");
  // With settings.dat the text has to come from settings.ini. Had a fixed config.ini been looked
  // up, MaxFPS would be the default 30 and not 45.
  path_ = (dir_ / "settings.dat").string();
  WriteContainer("settings.ini", "[GENERAL]\nMaxFPS=45\n");
  TKSConfig config;
  ASSERT_TRUE(ReadConfig(path_, streams_, config));
  EXPECT_EQ(config.MaxFPS, 45);
}

// The shipped configuration, as the data build makes it with kspack.
TEST(ShippedConfig, HoldsEveryKeyAndOneSplash) {
  const std::string path = std::string(SENTINEL_BUILD_DIR) + "/config-test/config.dat";
  fs::create_directories(fs::path(path).parent_path());
  // The single quotes keep a path with spaces together as one shell argument.
  const std::string command = std::string("'") + KSPACK_PATH + "' create '" + path + "' config.ini='" +
                              SENTINEL_SOURCE_DIR + "/assets/config/config.ini'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  TKSConfig config;
  ASSERT_TRUE(ReadConfig(path, streams, config));
  EXPECT_EQ(config.Title, "Sentinel of Marisol");
  EXPECT_EQ(config.Language, "en");
  EXPECT_EQ(config.Charset, "EastEurope");
  EXPECT_TRUE(config.UserMode);
  EXPECT_EQ(config.MaxFPS, 30);
  EXPECT_FALSE(config.DefaultFullscreen);
  EXPECT_TRUE(config.DefaultVSync);
  EXPECT_TRUE(config.DefaultDirectX9);
  EXPECT_TRUE(config.DefaultCustomCursors);
  // Both checks are fatal because Splashes[0] is read next and must exist.
  ASSERT_EQ(config.SplashCount, 1);
  ASSERT_EQ(config.Splashes.size(), 1U);
  EXPECT_TRUE(config.Splashes[0].FileName.ends_with(".splash"));
}

}  // namespace
