// The level file reader: defaults and per-kind reading, and every kind of bad input
// refused with one message naming the file and the fault. Fixtures are written here
// through the container code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/KSLevelFile.h"
#include "game/KSLevelTypes.h"
#include "streams/KSPackedStreams.h"

namespace {

// Builds a container in memory with the INI text as its LevelTextName stream, so a case is written
// as plain text and needs no file on disk.
std::vector<std::uint8_t> Container(const std::string& mapIni) {
  TPackedStreams packer;
  packer.Key = DefaultContainerKey();
  packer.Encrypted = true;
  packer.AddStream(LevelTextName, mapIni);
  return packer.SaveToBytes();
}

// kLevel with one piece of text replaced.
std::string Changed(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, and it must exist: if find returns npos, replace throws
  // std::out_of_range. The text is a copy, so kLevel stays as it is for the other cases.
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The name given here is the prefix the refusal tests expect in front of each message.
TLevelFile Read(const std::string& mapIni) { return ReadLevelBytes(Container(mapIni), "test.ksc"); }

// A start marker, a physics pair and a finish: the shape most cases vary.
const std::string kLevel =
    "[Box]\nCount=5\n"
    "[Box0]\nSpriteType=4\nStaticX=100\nStaticY=400\n"
    "[Box1]\nSpriteType=6\nName=post\nStaticX=300\nStaticY=400\nBodyWidth=20\nBodyHeight=20\n"
    "[Box2]\nSpriteType=6\nName=plank\nStaticX=400\nStaticY=400\nBodyWidth=200\nBodyHeight=20\nMass=3\n"
    "[Box3]\nSpriteType=5\nStaticX=700\nStaticY=400\nSpeed=5\n"
    "[Box4]\nSpriteType=8\nCollideType=20\nStaticX=400\nStaticY=700\n"
    "[Joints]\nCount=1\n[Joint0]\nBox1Name=post\nBox2Name=plank\n";

TEST(LevelFile, ReadsDefaultsAndKindsAsTheFormatSays) {
  const TLevelFile level = Read(kLevel);
  ASSERT_EQ(level.Boxes.size(), 5u);
  EXPECT_EQ(level.SkyImage, "nil.level");
  EXPECT_EQ(level.Boxes[0].Name, "addbox0");
  // The number in a made-up name is the section's own index: Box3 becomes addbox3 although the two
  // boxes before it have names.
  EXPECT_EQ(level.Boxes[3].Name, "addbox3");
  EXPECT_EQ(level.Boxes[3].Speed, 5);
  EXPECT_EQ(level.Boxes[3].Frames, 1);
  EXPECT_EQ(level.Boxes[3].MoveSpeed, 0);    // a standing patroller
  EXPECT_EQ(level.Boxes[3].MoveLength, 100);
  EXPECT_EQ(level.Boxes[4].Speed, 1);        // absent: 1, i.e. 0.1 frames a tick
  EXPECT_EQ(level.Boxes[0].BodyWidth, 0);    // a start marker has no extent
  EXPECT_EQ(level.Boxes[1].BodyWidth, 20);
  // An absent Mass reads as 0, which makes the object immovable; the TwoImmovable case relies on
  // this for post.
  EXPECT_EQ(level.Boxes[1].Mass, 0);
  EXPECT_EQ(level.Boxes[2].Mass, 3);
  EXPECT_EQ(level.Boxes[0].CollideType, CollideKind::None);
  ASSERT_EQ(level.Joints.size(), 1u);
  // Joint0 gives just its two names, so these are the defaults.
  EXPECT_EQ(level.Joints[0].BiasFactory, 10);
  EXPECT_EQ(level.Joints[0].Softness, 1);
  // 300 across and 300 down: the root of 180000 is about 424.26, kept as a whole number.
  EXPECT_EQ(level.RoadLength(), 424);  // from (100, 400) to (400, 700)
}

TEST(LevelFile, WithoutAFinishTheRoadEndsAtTheOrigin) {
  const TLevelFile level = Read("[Box]\nCount=1\n[Box0]\nSpriteType=4\nStaticX=300\nStaticY=400\n");
  EXPECT_EQ(level.EndMarker(), nullptr);
  // From (300, 400) to (0, 0) is 500.
  EXPECT_EQ(level.RoadLength(), 500);
}

TEST(LevelFile, DuplicateNamesAreKeptAndJointsTakeTheLast) {
  // The last twin needs its Mass=1: anchor has none and is immovable, and a joint between two
  // immovable objects is refused.
  const TLevelFile level = Read(
      "[Box]\nCount=3\n"
      "[Box0]\nSpriteType=0\nName=twin\n"
      "[Box1]\nSpriteType=6\nName=twin\nBodyWidth=10\nBodyHeight=10\nMass=1\n"
      "[Box2]\nSpriteType=6\nName=anchor\nBodyWidth=10\nBodyHeight=10\n"
      "[Joints]\nCount=1\n[Joint0]\nBox1Name=anchor\nBox2Name=twin\n");
  EXPECT_EQ(level.Boxes[0].Name, "twin");
  EXPECT_EQ(level.Boxes[1].Name, "twin");
  EXPECT_EQ(level.Joints.size(), 1u);  // the decoration "twin" would have been refused
}

// One refused level. Label becomes part of the test's name, so it must be unique and hold no
// spaces or punctuation.
struct TBadLevel {
  const char* Label;
  std::string Text;
  const char* Message;  // part of the message
};

class LevelFileRefuses : public testing::TestWithParam<TBadLevel> {};

TEST_P(LevelFileRefuses, WithOneMessageNamingTheFile) {
  try {
    Read(GetParam().Text);
    // FAIL records the failure and returns; it throws nothing that the handler below could catch.
    FAIL() << "accepted";
  } catch (const ELevelFile& error) {
    const std::string message = error.what();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file name.
    EXPECT_EQ(message.rfind("test.ksc: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
  }
}

// The joint cases made with Changed alter one value of a level that otherwise reads well, so
// nothing else can cause the refusal. Mass=0 on plank, for example, leaves both ends of the joint
// immovable. The two huge counts differ in kind: 1000000000 still fits a 32-bit int, 1000000000000
// does not, and both must end in the same message.
INSTANTIATE_TEST_SUITE_P(
    BadInput, LevelFileRefuses,
    testing::Values(
        TBadLevel{"NotIni", "[Box\nCount=1\n", "not INI text"},
        TBadLevel{"HugeCount", "[Box]\nCount=1000000000\n", "[Box] Count"},
        TBadLevel{"CountBeyondInt", "[Box]\nCount=1000000000000\n", "[Box] Count"},
        TBadLevel{"NegativeCount", "[Joints]\nCount=-1\n", "[Joints] Count"},
        TBadLevel{"UnknownKind", "[Box]\nCount=1\n[Box0]\nSpriteType=12\n", "SpriteType 12"},
        TBadLevel{"FarOutside", "[Box]\nCount=1\n[Box0]\nStaticX=99999999\n", "StaticX"},
        TBadLevel{"JointToNothing", Changed(kLevel, "Box2Name=plank", "Box2Name=ghost"),
                  "\"ghost\" names no object"},
        TBadLevel{"JointToADecoration",
                  "[Box]\nCount=2\n[Box0]\nName=deco\n[Box1]\nSpriteType=6\nName=crate\nBodyWidth=9\nBodyHeight=9\n"
                  "Mass=2\n[Joints]\nCount=1\n[Joint0]\nBox1Name=deco\nBox2Name=crate\n",
                  "joints hold physics objects"},
        TBadLevel{"TwoImmovable", Changed(kLevel, "Mass=3", "Mass=0"), "two immovable"},
        TBadLevel{"MovableWithoutArea", "[Box]\nCount=1\n[Box0]\nSpriteType=7\nMass=2\nBodyWidth=0\n",
                  "needs BodyWidth"},
        TBadLevel{"ReservedName", "[Box]\nCount=1\n[Box0]\nName=GameplayPlayer\n", "name the game uses"},
        TBadLevel{"NoAngle", "[Box]\nCount=1\n[Box0]\nAngle=1e300\n", "Angle"}),
    [](const testing::TestParamInfo<TBadLevel>& param) { return std::string(param.param.Label); });

TEST(LevelFile, RefusesMissingAndDamagedContainers) {
  const auto dir = std::filesystem::temp_directory_path() / "sentinel-level-tests";
  // Succeeds as well when an earlier run has left the directory behind.
  std::filesystem::create_directories(dir);
  EXPECT_THROW(ReadLevelFile((dir / "absent.ksc").string()), ELevelFile);
  const std::string damaged = (dir / "damaged.ksc").string();
  std::vector<std::uint8_t> bytes = Container(kLevel);
  // Half of a good container: the file exists and opens, but its content is cut short.
  bytes.resize(bytes.size() / 2);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before ReadLevelFile opens it.
  std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  try {
    ReadLevelFile(damaged);
    FAIL() << "accepted";
  } catch (const ELevelFile& error) {
    // The search starts at the bare file name because the directory before it depends on the
    // machine.
    EXPECT_NE(std::string(error.what()).find("damaged.ksc: not a level container"), std::string::npos)
        << error.what();
  }
  // A container that was packed normally is still refused when its one stream is not the level
  // text.
  TPackedStreams other;
  other.Key = DefaultContainerKey();
  other.AddStream("other.ini", std::string("x=1"));
  EXPECT_THROW(ReadLevelBytes(other.SaveToBytes(), "empty.ksc"), ELevelFile);
}

TEST(LevelFile, SummaryCountsKindsJointsAndRoad) {
  const std::string text = FormatLevelSummary(Read(kLevel), "test.ksc");
  // The pieces are looked for one by one, so their order in the summary is free. The count of 2 is
  // post and plank, both SpriteType 6.
  for (const char* line : {"objects 5", "6 physics object: 2", "joints 1", "start 100,400", "end 400,700", "road 424"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
