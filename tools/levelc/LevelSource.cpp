/*
 * Parses a Tiled orthogonal map and its tilesets into a TLevelSource, throwing ELevelSource with
 * the file's name at the first thing it cannot accept. ParseLevelSource checks the map's size,
 * loads the tilesets, sorts them by first gid and only then walks the layers, because resolving an
 * object's tile depends on that order. A TReader carries the tilesets, the object ids seen so far
 * and the result through the recursive walk. Files are reached through a reader function, so a
 * caller may supply the text from elsewhere than disk.
 */
#include "LevelSource.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Tiled keeps the flips of a tile object in the top bits of its gid.
constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
// The top three bits. They must be masked off before a tile is looked up: gid 0x80000005 is tile 5
// flipped horizontally.
constexpr std::uint32_t kFlipBits = 0xE0000000u;

struct TTile {
  std::string Kind;
  TLevelProperties Properties;
};

// Tiles is keyed by the id local to the set, not by gid: with FirstGid 101, gid 105 is the tile
// under key 4.
struct TTileset {
  std::uint32_t FirstGid = 0;
  std::map<std::uint32_t, TTile> Tiles;
};

// Callers use pointers straight after a null check that ends here, so this must never return.
[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ELevelSource(file + ": " + what); }

// An absent attribute and an empty one both come back as "". Where the difference matters, as for
// "value" and "gid", the callers ask the element itself.
std::string Attribute(const XMLElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

// Tiled 1.8 writes "type", later versions "class".
std::string KindOf(const XMLElement& element) {
  std::string kind = Attribute(element, "class");
  return kind.empty() ? Attribute(element, "type") : kind;
}

// A null owner or one without a properties list gives an empty map. Names must be unique within
// one owner; the same name on the object, its tile and its layer is settled later by precedence.
TLevelProperties ReadProperties(const XMLElement* owner, const std::string& file, const std::string& where) {
  TLevelProperties result;
  const XMLElement* list = owner ? owner->FirstChildElement("properties") : nullptr;
  if (!list) return result;
  for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
    const std::string name = Attribute(*p, "name");
    if (name.empty()) Fail(file, where + ": a property without a name");
    TLevelProperty property;
    property.Type = Attribute(*p, "type");
    // Tiled leaves the type out for strings.
    if (property.Type.empty()) property.Type = "string";
    if (property.Type == "class") Fail(file, where + ": property " + name + " is a class value, which levels do not use");
    // Multi-line strings are written as the element's text.
    if (p->Attribute("value")) property.Value = Attribute(*p, "value");
    else if (p->GetText()) property.Value = p->GetText();
    if (!result.emplace(name, property).second) Fail(file, where + ": property " + name + " given twice");
  }
  return result;
}

void Parse(XMLDocument& doc, const std::string& text, const std::string& file) {
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    Fail(file, std::string("cannot read: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown XML error"));
  }
}

// Tiled writes whole numbers; "5x", "-1" for a gid or "9999999999" is a damaged file,
// not 5 or a wrap (tinyxml2's own queries take all three).
template <typename T>
bool WholeNumber(const char* text, T& out) {
  // Null means the attribute is absent and counts as a failure, so callers need no separate test.
  // The target type sets the range: "-1" fails for an unsigned gid but parses for an int.
  if (!text) return false;
  const char* last = text + std::char_traits<char>::length(text);
  const auto [end, error] = std::from_chars(text, last, out);
  return error == std::errc() && end == last && text != last;
}

void ReadTiles(const XMLElement& tileset, const std::string& file, TTileset& into) {
  for (const XMLElement* t = tileset.FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
    std::uint32_t id = 0;
    if (!WholeNumber(t->Attribute("id"), id)) Fail(file, "a tile without an id (\"" + Attribute(*t, "id") + "\")");
    TTile tile{KindOf(*t), ReadProperties(t, file, "tile " + std::to_string(id))};
    if (!into.Tiles.emplace(id, std::move(tile)).second) Fail(file, "tile " + std::to_string(id) + " given twice");
  }
}

// The set is either written inside the map or named by "source" as a file of its own. FirstGid is
// always taken from the map's reference, as it belongs to this map and not to the shared tileset.
TTileset ReadTileset(const XMLElement& reference, const std::filesystem::path& folder, const std::string& file,
                     const TLevelFileReader& read) {
  TTileset set;
  // Tiled's gid 0 is "no tile": a set starting there would claim it.
  if (!WholeNumber(reference.Attribute("firstgid"), set.FirstGid) || set.FirstGid == 0) {
    Fail(file, "a tileset without a firstgid of 1 or more");
  }
  const std::string source = Attribute(reference, "source");
  if (source.empty()) {
    ReadTiles(reference, file, set);
    return set;
  }
  // The source path is relative to the map's folder: "../art/a.tsx" beside "levels/one.tmx"
  // becomes "art/a.tsx". From here on errors name the tileset file, not the map.
  const std::string tsxFile = (folder / source).lexically_normal().string();
  // The document owns its elements and dies on return; the set outlives it because ReadTiles
  // copies the strings out.
  XMLDocument doc;
  Parse(doc, read(tsxFile), tsxFile);
  const XMLElement* root = doc.FirstChildElement("tileset");
  if (!root) Fail(tsxFile, "not a Tiled tileset (no <tileset>)");
  ReadTiles(*root, tsxFile, set);
  return set;
}

// A coordinate or size of an object: absent is 0 unless required; present, it must be a
// finite number, or the object would land nowhere.
double Number(const XMLElement& element, const char* name, bool required, const std::string& file,
              const std::string& where) {
  const char* text = element.Attribute(name);
  if (!text) {
    if (required) Fail(file, where + ": has no " + name);
    return 0;
  }
  double value = 0;
  const char* last = text + std::char_traits<char>::length(text);
  const auto [end, error] = std::from_chars(text, last, value);
  // from_chars accepts "inf" and "nan", hence the finite test; comparing end with last rejects
  // trailing text such as "12px".
  if (error != std::errc() || end != last || text == last || !std::isfinite(value)) {
    Fail(file, where + ": " + name + " is not a number (\"" + text + "\")");
  }
  return value;
}

// File, Source and the sorted Tilesets must be in place before ReadLayers is called.
struct TReader {
  std::string File;
  std::vector<TTileset> Tilesets;  // sorted by FirstGid
  TLevelSource* Source = nullptr;

  // Takes the last set that starts at or below the gid: with sets starting at 1 and 101, gid 100
  // belongs to the first and 101 to the second. Returns null when no set starts that low or the
  // set holds no entry for the tile.
  const TTile* Tile(std::uint32_t gid) const {
    const TTileset* owner = nullptr;
    for (const auto& set : Tilesets) {
      if (set.FirstGid <= gid) owner = &set;
    }
    if (!owner) return nullptr;
    const auto found = owner->Tiles.find(gid - owner->FirstGid);
    return found == owner->Tiles.end() ? nullptr : &found->second;
  }

  std::set<int> Ids;  // links and joints name objects by id: each is one object's

  void ReadObject(const XMLElement& element, const std::string& layer, const TLevelProperties& layerProperties,
                  std::optional<int> layerZ) {
    TLevelObject object;
    object.Name = Attribute(element, "name");
    object.Kind = KindOf(element);
    object.Layer = layer;
    if (!WholeNumber(element.Attribute("id"), object.Id) || object.Id <= 0) {
      // Worded by hand because Describe would print an id the object does not have.
      Fail(File, "an object" + std::string(object.Name.empty() ? "" : " \"" + object.Name + "\"") + " (layer " + layer +
                     ") without an id of 1 or more");
    }
    if (!Ids.insert(object.Id).second) Fail(File, object.Describe() + ": its id is given to another object too");
    const std::string where = object.Describe();
    object.X = Number(element, "x", true, File, where);
    object.Y = Number(element, "y", true, File, where);
    object.Width = Number(element, "width", false, File, where);
    object.Height = Number(element, "height", false, File, where);
    object.Rotation = Number(element, "rotation", false, File, where);
    if (object.Width < 0 || object.Height < 0) Fail(File, where + ": a negative width or height");
    object.LayerZ = layerZ;
    object.Own = ReadProperties(&element, File, object.Describe());
    object.Inherited = layerProperties;
    // Done before the tile's properties are merged, so a Z set on the tile stays in Inherited and
    // only the layer's goes to LayerZ.
    object.Inherited.erase("Z");  // the layer's Z is kept apart as a default
    if (element.FirstChildElement("ellipse") || element.FirstChildElement("polygon") ||
        element.FirstChildElement("polyline") || element.FirstChildElement("text")) {
      Fail(File, object.Describe() + ": only tiles, rectangles and points make level objects");
    }
    if (element.FirstChildElement("point")) object.Shape = TLevelShape::Point;
    std::uint32_t gid = 0;
    if (element.Attribute("gid")) {
      if (!WholeNumber(element.Attribute("gid"), gid)) {
        Fail(File, object.Describe() + ": its gid is not a tile number (\"" + Attribute(element, "gid") + "\")");
      }
      object.Shape = TLevelShape::Tile;
      object.FlipX = (gid & kFlipHorizontal) != 0;
      const std::uint32_t bare = gid & ~kFlipBits;
      const TTile* tile = Tile(bare);
      if (!tile) Fail(File, object.Describe() + ": its tile " + std::to_string(bare) + " is in no tileset");
      // The object's own kind wins; the tile's kind is only a default.
      if (object.Kind.empty()) object.Kind = tile->Kind;
      // Assignment overwrites, so the tile beats the layer. With Find looking in Own first, the
      // order is object, tile, layer.
      for (const auto& [name, value] : tile->Properties) object.Inherited[name] = value;
    }
    Source->Objects.push_back(std::move(object));
  }

  // Groups are entered where they stand, so objects are stored in document order however deeply
  // their layers are nested.
  void ReadLayers(const XMLElement& parent) {
    for (const XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
      const std::string tag = e->Name();
      if (tag == "group") {
        ReadLayers(*e);
      } else if (tag == "objectgroup") {
        const std::string layer = Attribute(*e, "name");
        const TLevelProperties properties = ReadProperties(e, File, "layer " + layer);
        std::optional<int> z;
        if (const auto found = properties.find("Z"); found != properties.end()) {
          int value = 0;
          // The value's text is what counts, whatever type the property declares: "3" is accepted,
          // "3.5" and an empty value are refused.
          if (!WholeNumber(found->second.Value.c_str(), value)) {
            Fail(File, "layer " + layer + ": Z is not a whole number (\"" + found->second.Value + "\")");
          }
          z = value;
        }
        for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
          ReadObject(*o, layer, properties, z);
        }
      } else if (tag == "layer" || tag == "imagelayer") {
        Fail(File, "layer " + Attribute(*e, "name") + ": levels are made of object layers only");
      }
    }
  }
};

}  // namespace

// Null when neither the object nor its defaults have the property. The pointer leads into this
// object's maps, so it must not outlive them. The layer's Z is not found here but in LayerZ.
const TLevelProperty* TLevelObject::Find(const std::string& name) const {
  if (const auto own = Own.find(name); own != Own.end()) return &own->second;
  if (const auto inherited = Inherited.find(name); inherited != Inherited.end()) return &inherited->second;
  return nullptr;
}

std::string TLevelObject::Describe() const {
  std::string text = "object " + std::to_string(Id);
  if (!Name.empty()) text += " \"" + Name + "\"";
  if (!Layer.empty()) text += " (layer " + Layer + ")";
  return text;
}

std::string ReadLevelFileText(const std::string& path) {
  // With an error code the checks below return false instead of throwing a filesystem error, so a
  // path that cannot be queried also ends as ELevelSource.
  std::error_code error;
  // A folder or a device would give no text, or none ever.
  if (!std::filesystem::exists(path, error)) Fail(path, "cannot read: no such file");
  if (!std::filesystem::is_regular_file(path, error)) Fail(path, "cannot read: not a file");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) Fail(path, "cannot read");
  return text.str();
}

TLevelSource ReadLevelSource(const std::string& fileName) {
  return ParseLevelSource(ReadLevelFileText(fileName), fileName, ReadLevelFileText);
}

// fileName is not opened here: it names the map in messages and gives the folder that tileset
// paths start from. The reader is called only for tilesets kept in their own files.
TLevelSource ParseLevelSource(const std::string& text, const std::string& fileName, const TLevelFileReader& read) {
  XMLDocument doc;
  Parse(doc, text, fileName);
  const XMLElement* map = doc.FirstChildElement("map");
  if (!map) Fail(fileName, "not a Tiled map (no <map>)");
  if (Attribute(*map, "orientation") != "orthogonal") Fail(fileName, "the map must be orthogonal");

  TLevelSource source;
  source.FileName = fileName;
  const auto pixels = [&](const char* count, const char* size) {
    int tiles = 0, tile = 0;
    if (!WholeNumber(map->Attribute(count), tiles) || !WholeNumber(map->Attribute(size), tile) || tiles <= 0 ||
        tile <= 0) {
      Fail(fileName, std::string("the map needs whole numbers of 1 or more as ") + count + " and " + size);
    }
    // Multiplied in 64 bits so the limit can be tested before narrowing: 200 tiles of 32 give
    // 6400, while 100000 by 100000 would overflow an int.
    const std::int64_t product = std::int64_t{tiles} * tile;
    if (product > std::numeric_limits<int>::max()) Fail(fileName, std::string("the map's ") + count + " is too large");
    return static_cast<int>(product);
  };
  source.PixelWidth = pixels("width", "tilewidth");
  source.PixelHeight = pixels("height", "tileheight");
  source.Properties = ReadProperties(map, fileName, "map");

  TReader reader;
  reader.File = fileName;
  reader.Source = &source;
  const auto folder = std::filesystem::path(fileName).parent_path();
  for (const XMLElement* t = map->FirstChildElement("tileset"); t; t = t->NextSiblingElement("tileset")) {
    reader.Tilesets.push_back(ReadTileset(*t, folder, fileName, read));
  }
  // TReader::Tile relies on ascending first gids, so this must come before ReadLayers.
  std::sort(reader.Tilesets.begin(), reader.Tilesets.end(),
            [](const TTileset& a, const TTileset& b) { return a.FirstGid < b.FirstGid; });
  reader.ReadLayers(*map);
  return source;
}
