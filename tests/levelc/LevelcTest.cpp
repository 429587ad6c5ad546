// levelc: small sources written here are compiled or refused, and the committed
// sources of the journey compile with the kind the game gives each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/KSJourney.h"
#include "game/KSLevelFile.h"
#include "LevelCompile.h"
#include "LevelSource.h"
#include "streams/KSPackedStreams.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder with a small tileset and a matching image catalogue. A test writes a
// map there with Map() and hands its path to Compile().
class LevelcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("levelc-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Map() places this tileset at firstgid 1, so gid is the tile id plus one: 1 is the ground
    // block, 2 the gate, 3 the crate and 4 the switch. The gate's CollideType 20 is what makes it
    // a finish.
    Write("pieces.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="pieces" tilewidth="100" tileheight="128" tilecount="4" columns="0">
 <tile id="0" type="block"><properties><property name="ImageName" value="ground.level"/>
  <property name="CollideType" type="int" value="2"/></properties><image width="100" height="128" source="g.png"/></tile>
 <tile id="1" type="item"><properties><property name="ImageName" value="gate.level"/>
  <property name="CollideType" type="int" value="20"/><property name="Frames" type="int" value="4"/></properties>
  <image width="40" height="80" source="f.png"/></tile>
 <tile id="2" type="physics"><properties><property name="ImageName" value="crate.level"/></properties>
  <image width="40" height="40" source="c.png"/></tile>
 <tile id="3" type="target"><properties><property name="ImageName" value="switch.level"/>
  <property name="CollideType" type="int" value="24"/><property name="Frames" type="int" value="4"/></properties>
  <image width="40" height="60" source="s.png"/></tile>
</tileset>
)");
    // Width, height and number of cells of each picture. They agree with the tiles above, because
    // the compiler compares an object's size and its Frames with them.
    images_["ground.level"] = {100, 128, 1};
    images_["gate.level"] = {40, 80, 4};
    images_["crate.level"] = {40, 40, 1};
    images_["switch.level"] = {40, 60, 4};
    images_["nil.level"] = {0, 0, 0};
    images_["sky.sky"] = {80, 60, 1};
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir_ / name) << text;
  }

  // A level map around the given objects; kind "level", "bonus" or "catapult".
  std::string Map(const std::string& objects, const std::string& kind = "level", const std::string& size = "200") {
    // The name is the same in every call, so a new map replaces the last one: compile a map before
    // building the next. The tileset is found beside it in the same folder.
    const std::string path = (dir_ / "case.tmx").string();
    // size is the width in tiles and the height stays at 150. The default of 200 gives the 6400 x
    // 4800 pixels that a level must have.
    Write("case.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width=")" + size + R"(" height="150" tilewidth="32" tileheight="32">
 <properties><property name="Kind" value=")" + kind + R"("/><property name="Sky" value="sky.sky"/></properties>
 <tileset firstgid="1" source="pieces.tsx"/>
 <objectgroup id="1" name="play">
)" + objects + R"(
 </objectgroup>
</map>
)");
    return path;
  }

  // Reading and compiling both report a refusal as ELevelSource, so a caller need not know which
  // of the two refused.
  TCompiledLevel Compile(const std::string& path) { return CompileLevel(ReadLevelSource(path), images_); }

  fs::path dir_;
  TImageCatalogue images_;
};

// These ids start at 90 so that the tests can use small ids of their own without giving one twice.
const std::string kStart = R"(<object id="90" type="start" x="300" y="4400"><point/></object>)";
const std::string kGround = R"(<object id="91" gid="1" x="200" y="4600" width="100" height="128"/>)";
const std::string kFinish = R"(<object id="92" gid="2" x="3000" y="4500" width="40" height="80"/>)";
// The least a walking level needs, plus some ground. Objects are numbered in file order: the start
// is Box0, the ground Box1, the finish Box2, and what a test appends follows from Box3.
const std::string kValid = kStart + kGround + kFinish;

// Lid, hinge and switch become Box3, Box4 and Box5; the joint and the switch's link go into
// sections of their own.
TEST_F(LevelcTest, WritesEveryObjectWithItsCentreAndTheKeysItsKindReads) {
  const std::string crates = R"(
    <object id="1" name="lid" gid="3" x="980" y="4020" width="40" height="40"><properties>
      <property name="Mass" type="int" value="2"/></properties></object>
    <object id="2" name="hinge" gid="3" x="1000" y="4000" width="40" height="40"/>
    <object id="3" type="joint" x="1000" y="3980"><properties>
      <property name="Box1" type="object" value="2"/><property name="Box2" type="object" value="1"/></properties><point/></object>
    <object id="4" gid="4" x="500" y="4480" width="40" height="60"><properties>
      <property name="Link" type="object" value="2"/></properties></object>)";
  const TCompiledLevel level = Compile(Map(kValid + crates));
  const TKSIniFile& ini = level.Ini;
  EXPECT_EQ(ini.ReadInteger("Box", "Count", 0), 6);  // the joint is no object of its own
  // the start marker comes first (file order); a tile's centre is above its bottom-left corner
  EXPECT_EQ(ini.ReadInteger("Box0", "SpriteType", -1), 4);
  // The corner is at 200, 4600 and the tile is 100 x 128, so the centre is 200 + 50 = 250 and 4600
  // - 64 = 4536.
  EXPECT_EQ(ini.ReadInteger("Box1", "StaticX", 0), 250);
  EXPECT_EQ(ini.ReadInteger("Box1", "StaticY", 0), 4536);
  EXPECT_EQ(ini.ReadInteger("Box1", "BodyWidth", 0), 100);  // the body defaults to the picture
  EXPECT_FALSE(ini.ValueExists("Box1", "Frames"));           // a block is not animated
  // The gate object sets no Frames; the 4 comes from its tile.
  EXPECT_EQ(ini.ReadInteger("Box2", "Frames", 0), 4);
  EXPECT_EQ(ini.ReadInteger("Box3", "Mass", 0), 2);
  EXPECT_FALSE(ini.ValueExists("Box3", "MoveLength"));
  // The joint's ids are turned into names in the order the joint gives them. Box1 is id 2, the
  // hinge, although the lid comes first in the file.
  EXPECT_EQ(ini.ReadString("Joint0", "Box1Name", ""), "hinge");
  EXPECT_EQ(ini.ReadString("Joint0", "Box2Name", ""), "lid");
  // The source gives no such key, so this is the value the compiler fills in.
  EXPECT_EQ(ini.ReadInteger("Joint0", "BiasFactory", 0), 10);
  // the switch had no name: it gets one, so the link can name it
  EXPECT_EQ(ini.ReadString("JointEx0", "Box1Name", ""), "box4");
  // The Link held id 2, which is the hinge. The name made up for the switch, box4, comes from its
  // id 4 and not from its place, Box5.
  EXPECT_EQ(ini.ReadString("JointEx0", "Box2Name", ""), "hinge");
  // without a camera of its own the level opens on its start
  EXPECT_EQ(ini.ReadInteger("Camera", "X", -1), 0);
  // These values fit an 800 x 600 view centred on the start at 300, 4400: 300 - 400 is below zero
  // and is held at 0, and 4400 - 300 gives 4100.
  EXPECT_EQ(ini.ReadInteger("Camera", "Y", -1), 4100);
}

TEST_F(LevelcTest, TurnedTileKeepsItsCentreAndAngle) {
  // a 100 x 128 tile turned by 90 degrees about its bottom-left corner (200, 4600)
  const TCompiledLevel level =
      Compile(Map(kStart + kFinish + R"(<object id="5" gid="1" x="200" y="4600" width="100" height="128" rotation="90"/>)"));
  // Unturned, the centre lies 50 right of the corner and 64 above it. A quarter turn clockwise
  // makes that 64 right and 50 below: 200 + 64 = 264 and 4600 + 50 = 4650. There is no ground
  // here, so the tile is Box2.
  EXPECT_EQ(level.Ini.ReadInteger("Box2", "StaticX", 0), 264);
  EXPECT_EQ(level.Ini.ReadInteger("Box2", "StaticY", 0), 4650);
  // The source gives degrees, the level holds radians: 90 degrees is half of pi.
  EXPECT_NEAR(level.Ini.ReadFloat("Box2", "Angle", 0), 1.5708, 1e-3);
}

struct TRefusal {
  const char* Label;
  std::string Objects;
  // The map's Kind property. It decides which markers are needed: the same objects may be sound in
  // one kind and refused in another.
  std::string Kind;
  // A part of the message; that it begins with the map's path is checked for every case.
  std::string Expected;
};

TEST_F(LevelcTest, RefusesUnsoundSourcesNamingFileAndObject) {
  // Most cases add one fault to kValid, so nothing else can cause the refusal. The two crates of
  // the immovable joint have no Mass; in the test above the lid has Mass 2 and the hinge none, and
  // that pair is accepted. Box3 in the Z message is the object after the three of kValid. The
  // crate outside the world stands at x 6500, past the width of 6400.
  const std::vector<TRefusal> cases = {
      {"picture not in the archive", kValid + R"(<object id="7" type="decoration" x="10" y="10" width="5" height="5">
         <properties><property name="ImageName" value="nothere.level"/></properties></object>)",
       "level", "object 7 (layer play): the picture \"nothere.level\" is not in the image archive"},
      {"joint to a block", kValid + R"(<object id="8" type="joint" x="0" y="0"><properties>
         <property name="Box1" type="object" value="91"/><property name="Box2" type="object" value="92"/>
         </properties><point/></object>)",
       "level", "object 8 (layer play): joins object 91 (layer play), a block, which has no physics body"},
      {"joint to nothing", kValid + R"(<object id="9" gid="3" x="0" y="100" width="40" height="40"/>
         <object id="8" type="joint" x="0" y="0"><properties>
         <property name="Box1" type="object" value="9"/><property name="Box2" type="object" value="55"/>
         </properties><point/></object>)",
       "level", "object 8 (layer play): Box2 refers to no object (id 55)"},
      {"link to nothing", kValid + R"(<object id="4" gid="4" x="500" y="4480" width="40" height="60"><properties>
         <property name="Link" type="object" value="77"/></properties></object>)",
       "level", "object 4 (layer play): Link refers to no object (id 77)"},
      {"switch without a link", kValid + R"(<object id="4" gid="4" x="500" y="4480" width="40" height="60"/>)",
       "level", "object 4 (layer play): a switch needs a Link"},
      {"no start", kGround + kFinish, "level", "no start marker"},
      {"two starts", kValid + R"(<object id="6" type="start" x="900" y="4400"><point/></object>)", "level",
       "object 6 (layer play): a second start marker"},
      {"no finish", kStart + kGround, "level", "no finish (an item with CollideType 20)"},
      {"stage without catapult", R"(<object id="7" type="decoration" x="10" y="10" width="5" height="5"/>)", "catapult",
       "no catapult marker"},
      {"start in a stage", kStart, "catapult", "object 90 (layer play): a catapult stage has a catapult marker"},
      {"outside the world", kValid + R"(<object id="7" gid="3" x="6500" y="100" width="40" height="40"/>)", "level",
       "object 7 (layer play): lies outside the world"},
      {"key the kind does not read", kValid + R"(<object id="7" gid="1" x="600" y="4600" width="100" height="128">
         <properties><property name="MoveSpeed" type="int" value="3"/></properties></object>)",
       "level", "object 7 (layer play): a block does not read MoveSpeed"},
      {"contact without effect", kValid + R"(<object id="7" gid="1" x="600" y="4600" width="100" height="128">
         <properties><property name="CollideType" type="int" value="12"/></properties></object>)",
       "level", "object 7 (layer play): CollideType 12 has no effect on a block"},
      {"pocket in a walking level", kValid + R"(<object id="7" type="pocket" x="10" y="10" width="50" height="20"/>)",
       "level", "object 7 (layer play): a pocket belongs in a catapult stage"},
      {"tile resized", kValid + R"(<object id="7" gid="3" x="100" y="100" width="80" height="40"/>)", "level",
       "object 7 (layer play): is sized 80 x 40 but the game draws its picture at 40 x 40"},
      {"more frames than cells", kValid + R"(<object id="7" gid="2" x="100" y="100" width="40" height="80">
         <properties><property name="Frames" type="int" value="9"/></properties></object>)",
       "level", "object 7 (layer play): Frames 9 but its picture has 4 cells"},
      {"a name of the game's", kValid + R"(<object id="7" name="GamePlay" gid="3" x="100" y="100" width="40" height="40"/>)",
       "level", "names beginning with Game or Gui"},
      {"unknown kind", kValid + R"(<object id="7" type="dragon" x="10" y="10"><point/></object>)", "level",
       "object 7 (layer play): unknown type \"dragon\""},
      // What the game's level reader refuses is refused here, naming the object.
      {"joint of two immovable crates", kValid + R"(<object id="9" gid="3" x="0" y="100" width="40" height="40"/>
         <object id="10" gid="3" x="50" y="100" width="40" height="40"/>
         <object id="8" type="joint" x="0" y="0"><properties>
         <property name="Box1" type="object" value="9"/><property name="Box2" type="object" value="10"/>
         </properties><point/></object>)",
       "level", "object 8 (layer play): the game would refuse the level: [Joint0] joins two immovable objects"},
      {"Z beyond the game's bounds", kValid + R"(<object id="7" gid="1" x="600" y="4600" width="100" height="128">
         <properties><property name="Z" type="int" value="20000"/></properties></object>)",
       "level", "object 7 (layer play): the game would refuse the level: [Box3] Z 20000 is outside -10000..10000"},
      {"wrong world size", kValid, "level", "a level's world is 6400 x 4800"},
      {"unknown map kind", kValid, "maze", "map property Kind must be level, bonus or catapult"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // The world size is no part of the objects, so this one case is picked by its label: 100 tiles
    // make a world 3200 pixels wide. Changing the label in the table alone would turn it into a
    // sound map.
    const std::string path = Map(c.Objects, c.Kind, std::string(c.Label) == "wrong world size" ? "100" : "200");
    try {
      Compile(path);
      ADD_FAILURE() << "accepted";
    } catch (const ELevelSource& error) {
      const std::string message = error.what();
      // Compiler errors must name the map just as the reader's own errors do.
      EXPECT_TRUE(message.starts_with(path + ": ")) << message;
      EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
  }
}

// The same objects are refused as a level in the no finish case above, so the kind alone makes the
// difference.
TEST_F(LevelcTest, BonusLevelNeedsNoFinish) {
  EXPECT_NO_THROW(Compile(Map(kStart + kGround, "bonus")));
}

// Writes a container and reads it back through the stream class, so both sides must agree on the
// key, the stream's name and the text.
TEST_F(LevelcTest, ContainerHoldsTheLevelText) {
  const TCompiledLevel level = Compile(Map(kValid));
  const std::string file = (dir_ / "level1-1.ksc").string();
  WriteLevelContainer(level, file, DefaultContainerKey());
  TPackedStreams streams;
  // The key has to be set before the file is loaded.
  streams.Key = DefaultContainerKey();
  streams.LoadFromFile(file);
  EXPECT_TRUE(streams.Encrypted);
  EXPECT_EQ(streams.GetText("map.ini"), level.Ini.ToText());
}

// Each committed source compiles, has the kind the game gives its step, and the game's
// own level reader accepts each walking level's container with start and finish in place.
TEST(LevelcJourney, EveryStepCompilesWithTheKindTheGameGivesIt) {
  const fs::path dir = fs::temp_directory_path() / ("levelc-journey-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string maps = std::string(SENTINEL_SOURCE_DIR) + "/assets/maps/";
  TImageCatalogue images = ReadNamesCatalogue(std::string(SENTINEL_SOURCE_DIR) + "/assets/images/level_pieces.txt");
  // The first catalogue is moved in and comes back with the second list added, so the maps may use
  // pictures from either.
  images = ReadNamesCatalogue(std::string(SENTINEL_SOURCE_DIR) + "/assets/images/names.txt", std::move(images));
  // LevelKind(step) is used as an index, so this order has to match its numbers: 0 level, 1
  // catapult, 2 bonus.
  const TLevelKind kinds[] = {TLevelKind::Level, TLevelKind::Catapult, TLevelKind::Bonus};
  for (int step = 1; step <= 98; ++step) {
    SCOPED_TRACE(step);
    // Source names have two digits, so step 7 is read from step07.tmx, while its container below
    // is called level1-7.ksc.
    const std::string file = maps + (step < 10 ? "step0" : "step") + std::to_string(step) + ".tmx";
    const TCompiledLevel level = CompileLevel(ReadLevelSource(file), images);
    EXPECT_EQ(level.Kind, kinds[LevelKind(step)]);
    const std::string container = (dir / ("level1-" + std::to_string(step) + ".ksc")).string();
    WriteLevelContainer(level, container, DefaultContainerKey());
    // The gameplay's reader knows the walking levels; stages add the pocket kind (10).
    if (level.Kind == TLevelKind::Catapult) continue;
    const TLevelFile read = ReadLevelFile(container);
    // The compiler's own counts must match what the game reads back, so an object, joint or link
    // lost on the way shows up here.
    EXPECT_EQ(static_cast<int>(read.Boxes.size()), level.Objects);
    EXPECT_EQ(static_cast<int>(read.Joints.size()), level.Joints);
    EXPECT_EQ(static_cast<int>(read.Links.size()), level.Links);
    // ASSERT, because a walking level without a start has nothing further to check.
    ASSERT_NE(read.StartMarker(), nullptr);
    // A bonus level may have no finish, so the finish and the length of the road are checked for
    // ordinary levels only.
    if (level.Kind == TLevelKind::Level) {
      ASSERT_NE(read.EndMarker(), nullptr);
      EXPECT_GT(read.RoadLength(), 3000);  // a level of one to three minutes
    }
  }
  fs::remove_all(dir);
}

}  // namespace
