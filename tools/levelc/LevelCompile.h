#pragma once
// Turns a level source into the level text the game loads ("map.ini") and refuses a
// source the game could not play: unknown pictures, joints that join no bodies, links
// to nothing, a missing start or finish, objects outside the world, properties the
// object's kind never reads, contacts that have no effect on its kind.
#include <cctype>
#include <map>
#include <string>

#include "LevelSource.h"
#include "streams/KSIniFile.h"

// The world of every level: 8 x 8 screens of 800 x 600.
constexpr int kWorldWidth = 6400;
constexpr int kWorldHeight = 4800;

struct TImageInfo {
  int PatternWidth = 0;   // 0: size unknown (a names list without sizes), not checked
  int PatternHeight = 0;
  int Patterns = 0;       // cells in the picture; 0 when unknown
};

// Picture names are looked up ignoring ASCII case, as the game's image list does.
struct TCaseless {
  bool operator()(const std::string& a, const std::string& b) const;
};
using TImageCatalogue = std::map<std::string, TImageInfo, TCaseless>;

enum class TLevelKind { Level, Bonus, Catapult };

struct TCompiledLevel {
  TLevelKind Kind = TLevelKind::Level;
  TKSIniFile Ini;
  int Objects = 0, Joints = 0, Links = 0;
  std::map<int, int> SpriteTypes;  // SpriteType -> count
};

// Raises ELevelSource with "file: object N "name" (layer L): what is wrong".
TCompiledLevel CompileLevel(const TLevelSource& source, const TImageCatalogue& images);

// Every picture of a .ksdb image archive with its pattern size and cell count.
// Raises ELevelSource when the archive cannot be read.
TImageCatalogue ReadImageCatalogue(const std::string& archiveFile);

// Pictures from names lists instead of the built archive (for checking sources before
// the art is built): "NAME<TAB>WIDTH<TAB>HEIGHT<TAB>FRAMES..." lines give sizes (the
// level pieces list), "NAME<TAB>..." lines only the name; '#' starts a comment.
TImageCatalogue ReadNamesCatalogue(const std::string& listFile, TImageCatalogue catalogue = {});

// The container the game reads: "map.ini" in a packed-stream file, enciphered with key.
void WriteLevelContainer(const TCompiledLevel& level, const std::string& fileName, const std::string& key);
