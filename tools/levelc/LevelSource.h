#pragma once
// A level source as the Tiled map editor saves it (TMX with TSX tilesets), read into
// plain records: map properties and every object with its own and inherited values.
// Reading checks only the file's shape; what the objects mean is LevelCompile's job.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Any refusal of a source: the message names the file and, where there is one, the object.
class ELevelSource : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TLevelProperty {
  std::string Type;   // Tiled's property type: string, int, float, bool, object, ...
  std::string Value;  // as written; for "object" the referenced object id
};
using TLevelProperties = std::map<std::string, TLevelProperty>;

enum class TLevelShape { Tile, Rectangle, Point };

struct TLevelObject {
  int Id = 0;
  std::string Name;
  std::string Kind;  // the object's type (class), else its tile's
  std::string Layer;
  TLevelShape Shape = TLevelShape::Rectangle;
  double X = 0, Y = 0, Width = 0, Height = 0;
  double Rotation = 0;  // degrees, clockwise, about (X, Y)
  bool FlipX = false;
  TLevelProperties Own;        // set on the object itself
  TLevelProperties Inherited;  // from its tile and its layer; Own wins
  std::optional<int> LayerZ;   // the layer's "Z" property

  // Own value, else inherited, else nullptr.
  const TLevelProperty* Find(const std::string& name) const;
  // "object 7 "gate" (layer play)"
  std::string Describe() const;
};

struct TLevelSource {
  std::string FileName;
  int PixelWidth = 0, PixelHeight = 0;
  TLevelProperties Properties;       // map properties
  std::vector<TLevelObject> Objects;  // layers in file order, objects in layer order
};

// Reads a TMX file and the TSX tilesets it names (paths relative to the TMX).
TLevelSource ReadLevelSource(const std::string& fileName);

// The text of a file a map names (a tileset); raises ELevelSource when there is none.
using TLevelFileReader = std::function<std::string(const std::string& path)>;
std::string ReadLevelFileText(const std::string& path);

// The same from a map's text, reading its tilesets through read; fileName names the map
// in messages and is where tileset paths start from.
TLevelSource ParseLevelSource(const std::string& text, const std::string& fileName, const TLevelFileReader& read);
