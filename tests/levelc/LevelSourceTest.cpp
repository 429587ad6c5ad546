// The level source reader on damaged maps: each is refused with the file and, where there
// is one, the object named, and a sound map reads with every value in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "LevelSource.h"

namespace {

// Tile 0 carries the type and ImageName that an object placed with it takes over. Parse serves
// this text as maps/t.tsx.
const char* const kTileset = R"(<tileset name="t" tilewidth="40" tileheight="40">
 <tile id="0" type="block"><properties><property name="ImageName" value="ground.level"/></properties></tile>
</tileset>)";

// A map around the objects of one layer; head replaces the map's attributes.
std::string Map(const std::string& objects,
                const std::string& head = R"(orientation="orthogonal" width="200" height="150" tilewidth="32" tileheight="32")",
                const std::string& tileset = R"(<tileset firstgid="1" source="t.tsx"/>)",
                const std::string& layer = "") {
  // The layer text goes in before the objects, inside the same objectgroup, so it can give the
  // layer properties of its own.
  return "<map " + head + ">" + tileset + R"(<objectgroup name="play">)" + layer + objects + "</objectgroup></map>";
}

// Reads the text as maps/case.tmx and serves tilesets from a table instead of the disk. The reader
// asks for paths relative to the map's folder, so source t.tsx is looked up as maps/t.tsx.
TLevelSource Parse(const std::string& text, const std::map<std::string, std::string>& files = {{"maps/t.tsx", kTileset}}) {
  return ParseLevelSource(text, "maps/case.tmx", [&](const std::string& path) {
    const auto found = files.find(path);
    // The reader lets this error through unchanged; the missing tileset case below expects its
    // text.
    if (found == files.end()) throw ELevelSource(path + ": cannot read: no such file");
    return found->second;
  });
}

TEST(LevelSource, ReadsObjectsWithTheirTilesAndLayers) {
  // The gid 2147483649 is 2^31 + 1. Tiled keeps the horizontal flip in the top bit, so the rest is
  // tile 1: with firstgid 1 that is tile 0 of the tileset, mirrored.
  const TLevelSource source = Parse(Map(R"(<object id="3" name="gate" gid="2147483649" x="10.5" y="20" width="40" height="40"/>
    <object id="4" type="start" x="5" y="6"><point/></object>)", R"(orientation="orthogonal" width="200" height="150" tilewidth="32" tileheight="32")",
      R"(<tileset firstgid="1" source="t.tsx"/>)", R"(<properties><property name="Z" type="int" value="-3"/></properties>)"));
  // 200 tiles of 32 pixels; the height below is 150 * 32. The map's own tile size counts here, not
  // the tileset's 40.
  EXPECT_EQ(source.PixelWidth, 6400);
  EXPECT_EQ(source.PixelHeight, 4800);
  ASSERT_EQ(source.Objects.size(), 2u);
  const TLevelObject& gate = source.Objects[0];
  EXPECT_EQ(gate.Describe(), "object 3 \"gate\" (layer play)");
  EXPECT_EQ(gate.Shape, TLevelShape::Tile);
  EXPECT_TRUE(gate.FlipX);
  // The object has no type of its own, so its kind comes from the tile, as does ImageName below.
  EXPECT_EQ(gate.Kind, "block");
  EXPECT_DOUBLE_EQ(gate.X, 10.5);
  ASSERT_NE(gate.Find("ImageName"), nullptr);
  EXPECT_EQ(gate.Find("ImageName")->Value, "ground.level");
  // The Z was set on the layer, not on the object.
  EXPECT_EQ(gate.LayerZ, -3);
  EXPECT_EQ(source.Objects[1].Shape, TLevelShape::Point);
}

// Each map has one thing wrong, and the error must say what it is. The texts also fix how an
// object is named: with its id, its name if it has one, and its layer.
TEST(LevelSource, RefusesDamagedMapsNamingFileAndObject) {
  // A sound object, so that a case that damages the map, layer or tileset has nothing else to be
  // refused for.
  const std::string start = R"(<object id="1" type="start" x="5" y="6"><point/></object>)";
  const std::string grid = R"(orientation="orthogonal" width="200" height="150" tilewidth="32" tileheight="32")";
  const std::string tileset = R"(<tileset firstgid="1" source="t.tsx"/>)";
  struct TCase {
    const char* Label;
    std::string Text;
    // A part of the message, not all of it, so some cases leave out the file or the object.
    std::string Expected;
  };
  // Several values would pass a loose number parser: 2e2 is 200 as a float, 7b and 1x begin with
  // digits, and nan and inf are accepted by strtod. The reader must take the whole text and demand
  // a finite number. Z 99999999999 is all digits but does not fit a 32-bit int. Gid 9 is well
  // formed, but with firstgid 1 it means tile 8, and the tileset holds only tile 0.
  const std::vector<TCase> cases = {
      {"not XML", "<map", "maps/case.tmx: cannot read: "},
      {"no map", "<tileset/>", "maps/case.tmx: not a Tiled map"},
      {"no width", Map(start, R"(orientation="orthogonal" height="150" tilewidth="32" tileheight="32")"),
       "maps/case.tmx: the map needs whole numbers of 1 or more as width and tilewidth"},
      {"width not a number", Map(start, R"(orientation="orthogonal" width="2e2" height="150" tilewidth="32" tileheight="32")"),
       "as width and tilewidth"},
      {"negative height", Map(start, R"(orientation="orthogonal" width="200" height="-150" tilewidth="32" tileheight="32")"),
       "as height and tileheight"},
      // 65536 x 65536 pixels wrap an int round to 0.
      {"overflowing size", Map(start, R"(orientation="orthogonal" width="65536" height="150" tilewidth="65536" tileheight="32")"),
       "the map's width is too large"},
      {"object without id", Map(R"(<object name="gate" x="5" y="6"/>)"),
       "maps/case.tmx: an object \"gate\" (layer play) without an id of 1 or more"},
      {"id not a number", Map(R"(<object id="7b" x="5" y="6"/>)"), "(layer play) without an id"},
      {"id given twice", Map(start + R"(<object id="1" name="twin" x="8" y="9"/>)"),
       "object 1 \"twin\" (layer play): its id is given to another object too"},
      {"x missing", Map(R"(<object id="4" y="6"/>)"), "object 4 (layer play): has no x"},
      {"y not a number", Map(R"(<object id="4" x="1" y="six"/>)"), "object 4 (layer play): y is not a number (\"six\")"},
      {"x not finite", Map(R"(<object id="4" x="nan" y="6"/>)"), "object 4 (layer play): x is not a number (\"nan\")"},
      {"width infinite", Map(R"(<object id="4" x="1" y="6" width="inf" height="3"/>)"), "width is not a number"},
      {"rotation with junk", Map(R"(<object id="4" x="1" y="6" rotation="90deg"/>)"), "rotation is not a number"},
      {"negative size", Map(R"(<object id="4" x="1" y="6" width="-40" height="3"/>)"),
       "object 4 (layer play): a negative width or height"},
      {"gid not a number", Map(R"(<object id="4" gid="one" x="1" y="6"/>)"),
       "object 4 (layer play): its gid is not a tile number (\"one\")"},
      {"gid with junk", Map(R"(<object id="4" gid="1x" x="1" y="6"/>)"), "its gid is not a tile number (\"1x\")"},
      {"negative gid", Map(R"(<object id="4" gid="-1" x="1" y="6"/>)"), "its gid is not a tile number (\"-1\")"},
      {"tile id negative", Map(start, grid, R"(<tileset firstgid="1"><tile id="-1"/></tileset>)"),
       "maps/case.tmx: a tile without an id (\"-1\")"},
      {"gid of no tileset", Map(R"(<object id="4" gid="9" x="1" y="6"/>)"), "object 4 (layer play): its tile 9 is in no tileset"},
      {"layer Z with junk", Map(start, grid, tileset, R"(<properties><property name="Z" value="5x"/></properties>)"),
       "maps/case.tmx: layer play: Z is not a whole number (\"5x\")"},
      {"layer Z too large", Map(start, grid, tileset, R"(<properties><property name="Z" value="99999999999"/></properties>)"),
       "layer play: Z is not a whole number"},
      {"missing tileset", Map(start, grid, R"(<tileset firstgid="1" source="gone.tsx"/>)"),
       "maps/gone.tsx: cannot read: no such file"},
      {"tileset at gid 0", Map(start, grid, R"(<tileset firstgid="0" source="t.tsx"/>)"), "a tileset without a firstgid of 1"},
      {"tile given twice", Map(start, grid, R"(<tileset firstgid="1"><tile id="0"/><tile id="0"/></tileset>)"),
       "maps/case.tmx: tile 0 given twice"},
      {"property twice", Map(R"(<object id="4" x="1" y="6"><properties><property name="Z" value="1"/><property name="Z" value="2"/></properties></object>)"),
       "object 4 (layer play): property Z given twice"},
      {"tile layer", "<map " + grid + R"(><layer name="ground"/></map>)", "layer ground: levels are made of object layers only"},
      {"ellipse", Map(R"(<object id="4" x="1" y="6"><ellipse/></object>)"), "object 4 (layer play): only tiles, rectangles"},
  };
  for (const auto& c : cases) {
    // Adds the label to a failure's output, since the cases share the same lines of code.
    SCOPED_TRACE(c.Label);
    try {
      Parse(c.Text);
      // Reached only when Parse returned, that is, when the damaged map was taken as sound.
      ADD_FAILURE() << "accepted";
    } catch (const ELevelSource& error) {
      // Only ELevelSource is caught, so a case that throws another type of exception fails the
      // test.
      EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << error.what();
    }
  }
}

// Unlike Parse above, ReadLevelSource opens the path itself, so this covers the messages for real
// files.
TEST(LevelSource, AFileThatIsNoFileIsRefusedByName) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  // The first path exists but is a folder; the second names a file in it that should not exist.
  // Each gets its own reason.
  for (const auto& [path, why] : {std::pair{folder, "not a file"}, {folder + "/levelsource-missing.tmx", "no such file"}}) {
    try {
      ReadLevelSource(path);
      ADD_FAILURE() << "read " << path;
    } catch (const ELevelSource& error) {
      // The whole message is compared here, so nothing may be added before the path or after the
      // reason.
      EXPECT_EQ(std::string(error.what()), path + ": cannot read: " + why);
    }
  }
}

}  // namespace
