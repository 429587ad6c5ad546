/*
 * Turns a level drawn as a map of objects into the ini text the game reads, refusing with a
 * message that names the object whatever would have no effect or would not load. A compiler object
 * first reads the map's kind, then collects objects into boxes and joints, checks how they refer
 * to one another, and writes the sections. That order is fixed: the kind decides which types and
 * keys are valid, and references can be resolved only once the boxes are complete. The finished
 * text is run through the game's own reader before it is returned. The remaining functions build
 * the catalogue of pictures that the checks rely on and store the result in a container.
 */
#include "LevelCompile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include "game/KSLevelFile.h"
#include "game/KSLevelTypes.h"
#include "kit/KitArchive.h"
#include "streams/KSPackedStreams.h"

namespace {

constexpr int kDefaultZ = 1;
// Stands in wherever no picture is named. It is looked up like any other name, so the catalogue
// must contain it.
const char* const kNoImage = "nil.level";

struct TKindName {
  const char* Name;
  int SpriteType;
};
// Maps the type names used in the map to the numbers written to the level. "start" and "catapult"
// share one number, so SpriteTypeOf tells them apart by name and KindName by the kind of level.
constexpr std::array<TKindName, 12> kKinds{{
    {"decoration", SpriteKind::Decoration},
    {"animated-decoration", SpriteKind::AnimatedDecoration},
    {"block", SpriteKind::Solid},
    {"animated-block", SpriteKind::AnimatedSolid},
    {"start", SpriteKind::StartMarker},
    {"catapult", SpriteKind::StartMarker},
    {"enemy", SpriteKind::Patrol},
    {"physics", SpriteKind::Physics},
    {"animated-physics", SpriteKind::AnimatedPhysics},
    {"item", SpriteKind::Animated},
    {"target", SpriteKind::WeaponSolid},
    {"pocket", SpriteKind::CatapultTarget},
}};
const char* const kJointKind = "joint";

// The Reads functions below drive both AllowedKeys and WriteBox, so what an object may carry and
// what is written for it stay in step.
bool In(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

// Which keys a SpriteType reads; catapult stages also read them for pockets.
bool ReadsAnimation(int type, bool stage) {
  using namespace SpriteKind;
  return In(type, {AnimatedDecoration, AnimatedSolid, Patrol, AnimatedPhysics, Animated, WeaponSolid}) ||
         (stage && type == CatapultTarget);
}
bool ReadsBody(int type, bool stage) {
  using namespace SpriteKind;
  return In(type, {Solid, AnimatedSolid, Patrol, Physics, AnimatedPhysics, Animated, WeaponSolid}) ||
         (stage && type == CatapultTarget);
}
bool ReadsPatrol(int type) { return type == SpriteKind::Patrol; }
bool ReadsPhysics(int type, bool stage) {
  return In(type, {SpriteKind::Physics, SpriteKind::AnimatedPhysics}) || (stage && type == SpriteKind::CatapultTarget);
}
// Joints accept only objects for which this holds, so a pocket can be joined in a catapult stage
// but not elsewhere.
bool HasBody(int type, bool stage) { return ReadsPhysics(type, stage); }

const std::array<const char*, 2> kAnimationKeys{"Frames", "Speed"};
const std::array<const char*, 2> kBodyKeys{"BodyWidth", "BodyHeight"};
const std::array<const char*, 2> kPatrolKeys{"MoveLength", "MoveSpeed"};
const std::array<const char*, 4> kPhysicsKeys{"PhysicsType", "Mass", "Friction", "Torque"};
// Box1 and Box2 are references and have no entry in DefaultOf; the other two are plain numbers
// that may be left out.
const std::array<const char*, 4> kJointKeys{"Box1", "Box2", "BiasFactory", "Softness"};

// Defaults of the level format for the keys above.
int DefaultOf(const std::string& key) {
  static const std::map<std::string, int> defaults{
      {"Frames", 1},      {"Speed", 1},    {"BodyWidth", 100}, {"BodyHeight", 20}, {"MoveLength", 100},
      {"MoveSpeed", 0},   {"PhysicsType", 0}, {"Mass", 0},     {"Friction", 0},    {"Torque", 0},
      {"BiasFactory", 10}, {"Softness", 1}};
  return defaults.at(key);
}

// The kinds a CollideType acts on in a walking level.
std::vector<int> LevelContactKinds(int collide) {
  using namespace CollideKind;
  // An empty result means the number acts on nothing in a walking level, and CheckContact then
  // refuses it for whatever object carries it.
  const std::vector<int> solids{SpriteKind::Solid, SpriteKind::AnimatedSolid, SpriteKind::WeaponSolid};
  const std::vector<int> harmful{SpriteKind::Patrol, SpriteKind::Physics, SpriteKind::AnimatedPhysics};
  const std::vector<int> pickups{SpriteKind::Physics, SpriteKind::AnimatedPhysics, SpriteKind::Animated};
  if (In(collide, {Platform, HangingBar, SolidPlatform, Trampoline, Wall, Drawbridge, BreakableWall})) return solids;
  if (In(collide, {Harm10, Harm20, Harm30, Harm40, Deadly, FallingStone})) return harmful;
  if (collide == ReleaseTrigger) return {SpriteKind::Physics, SpriteKind::AnimatedPhysics};
  if (In(collide, {Coin10, Coin20, Coin50, Coin100, Energy20, Energy40, Energy60, Energy80, ExtraLife, Finish, Hazard,
                   Stone, SpecialItem1, SpecialItem2, SpecialItem3, Poison, DarkWater, Horseshoe})) {
    return pickups;
  }
  if (In(collide, {WeaponTrigger, Switch})) return {SpriteKind::WeaponSolid};
  return {};
}

// The kinds a CollideType acts on in a catapult stage (the stone's hits).
std::vector<int> StageContactKinds(int collide) {
  using namespace CollideKind;
  // Unlike the walking level's table this one never returns an empty list, so in a stage an
  // unlisted number is refused for other kinds but accepted on an enemy.
  if (In(collide, {LosePocket, WinPocket10, WinPocket20, WinPocket50, WinPocket100, StoneBlocker})) {
    return {SpriteKind::CatapultTarget};
  }
  if (collide == WeaponTrigger) return {SpriteKind::WeaponSolid, SpriteKind::Patrol};
  if (In(collide, {Coin10, Coin20, Coin50, Coin100, ExtraLife, Stone, SpecialItem1, SpecialItem2, SpecialItem3})) {
    return {SpriteKind::Physics, SpriteKind::AnimatedPhysics, SpriteKind::Animated, SpriteKind::Patrol};
  }
  if (collide == ReleaseTrigger) return {SpriteKind::Physics, SpriteKind::AnimatedPhysics, SpriteKind::Patrol};
  return {SpriteKind::Patrol};  // an enemy is hit whatever its CollideType
}

// Used for messages. Start markers are handled first because the table would give "start" for a
// catapult stage as well.
const char* KindName(int spriteType, bool stage) {
  if (spriteType == SpriteKind::StartMarker) return stage ? "catapult" : "start";
  for (const auto& kind : kKinds) {
    if (kind.SpriteType == spriteType) return kind.Name;
  }
  return "?";
}

// A map object after checking, with its centre in whole world pixels. Source points into the
// caller's TLevelSource, which must outlive the compiler.
struct TResolved {
  const TLevelObject* Source = nullptr;
  int SpriteType = 0;
  std::string Name;  // as written to the level (empty: the loader's default)
  int X = 0, Y = 0;
};

class TCompiler {
 public:
  TCompiler(const TLevelSource& source, const TImageCatalogue& images) : source_(source), images_(images) {}

  // Can be called once per compiler, since it moves the result out. ReadMap goes first because
  // Stage() depends on the kind it sets. References wait until every object is collected, as a
  // joint may name an object that comes later in the map. CheckMarkers precedes WriteHeader, which
  // relies on a marker being there.
  TCompiledLevel Run() {
    ReadMap();
    for (const auto& object : source_.Objects) Collect(object);
    NameReferencedObjects();
    CheckMarkers();
    WriteHeader();
    for (std::size_t i = 0; i < boxes_.size(); ++i) WriteBox(static_cast<int>(i), boxes_[i]);
    WriteJoints();
    WriteLinks();
    CheckWithGameReader();
    result_.Objects = static_cast<int>(boxes_.size());
    return std::move(result_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ELevelSource(source_.FileName + ": " + what); }
  [[noreturn]] void Fail(const TLevelObject& object, const std::string& what) const {
    Fail(object.Describe() + ": " + what);
  }

  bool Stage() const { return result_.Kind == TLevelKind::Catapult; }

  // The game's own level reader has the last word: a level it would refuse (a Mass or a Z
  // beyond its bounds, a joint of two immovable objects) is refused here, naming the
  // object its section was written from.
  void CheckWithGameReader() const {
    try {
      ParseLevelText(result_.Ini.ToText(), source_.FileName,
                     Stage() ? TLevelRules::CatapultStage : TLevelRules::Platform);
    } catch (const ELevelFile& error) {
      std::string what = error.what();
      // Fail puts the file name in front itself, so the reader's own copy is removed to keep it
      // from appearing twice.
      if (const std::string prefix = source_.FileName + ": "; what.starts_with(prefix)) what.erase(0, prefix.size());
      const TLevelObject* object = ObjectOfSection(what);
      Fail((object ? object->Describe() + ": " : std::string()) + "the game would refuse the level: " + what);
    }
  }

  // The source object of "[Box3] ...", "[Joint0] ..." or "[JointEx1] ...".
  const TLevelObject* ObjectOfSection(const std::string& message) const {
    // Reads the number between the given head and the closing bracket. For "[Box3] ..." and the
    // head "Box" it gives 3; "[Box]" has no digits and gives nothing. Looking for "Joint" in
    // "[JointEx1]" fails at the E, so the two kinds of section are not confused.
    const auto index = [&](const std::string& section) -> std::optional<std::size_t> {
      const std::string head = "[" + section;
      if (!message.starts_with(head)) return std::nullopt;
      std::size_t value = 0;
      const char* first = message.data() + head.size();
      const char* last = message.data() + message.size();
      const auto [end, error] = std::from_chars(first, last, value);
      if (error != std::errc() || end == first || end == last || *end != ']') return std::nullopt;
      return value;
    };
    if (const auto n = index("Box"); n && *n < boxes_.size()) return boxes_[*n].Source;
    if (const auto n = index("JointEx")) {
      std::size_t count = 0;
      for (const auto& box : boxes_) {
        // Counts the linked boxes in the same order as WriteLinks numbers its sections. If one
        // loop changes its condition or order, messages would name the wrong object.
        if (box.Source->Find("Link") && count++ == *n) return box.Source;
      }
      return nullptr;
    }
    if (const auto n = index("Joint"); n && *n < joints_.size()) return joints_[*n];
    return nullptr;
  }

  // --- values -------------------------------------------------------------------------

  int Integer(const std::string& where, const std::string& key, const TLevelProperty& p) const {
    int value = 0;
    const auto* first = p.Value.data();
    const auto* last = first + p.Value.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) Fail(where + ": " + key + " is not a whole number (\"" + p.Value + "\")");
    return value;
  }

  // The fallback covers a missing key only; a key that is present but malformed is an error and
  // not replaced.
  int IntegerOf(const TLevelObject& o, const std::string& key, int fallback) const {
    const TLevelProperty* p = o.Find(key);
    return p ? Integer(o.Describe(), key, *p) : fallback;
  }

  // Besides true and false, a whole number is taken, with 0 as false; other text fails through
  // Integer.
  bool BoolOf(const TLevelObject& o, const std::string& key, bool fallback) const {
    const TLevelProperty* p = o.Find(key);
    if (!p) return fallback;
    if (p->Value == "true") return true;
    if (p->Value == "false") return false;
    return Integer(o.Describe(), key, *p) != 0;
  }

  // An object reference: Tiled writes the id of the object; 0 means none.
  const TResolved* Reference(const TLevelObject& o, const std::string& key) const {
    const TLevelProperty* p = o.Find(key);
    if (!p) Fail(o, key + " is missing");
    if (p->Type != "object") Fail(o, key + " must be an object reference");
    const int id = Integer(o.Describe(), key, *p);
    const auto found = std::find_if(boxes_.begin(), boxes_.end(), [&](const TResolved& r) { return r.Source->Id == id; });
    if (id == 0 || found == boxes_.end()) Fail(o, key + " refers to no object" + (id ? " (id " + std::to_string(id) + ")" : ""));
    return &*found;
  }

  const TImageInfo& Image(const std::string& where, const std::string& name) const {
    const auto found = images_.find(name);
    if (found == images_.end()) Fail(where + ": the picture \"" + name + "\" is not in the image archive");
    return found->second;
  }

  // --- map ---------------------------------------------------------------------------

  void ReadMap() {
    if (source_.PixelWidth != kWorldWidth || source_.PixelHeight != kWorldHeight) {
      Fail("the map is " + std::to_string(source_.PixelWidth) + " x " + std::to_string(source_.PixelHeight) +
           " pixels; a level's world is " + std::to_string(kWorldWidth) + " x " + std::to_string(kWorldHeight));
    }
    // An unknown key is refused rather than ignored, because a misspelt CameraX would otherwise
    // quietly give the default camera.
    static const std::set<std::string> known{"Kind", "Sky", "Background", "CameraX", "CameraY", "Title", "Note"};
    for (const auto& [key, value] : source_.Properties) {
      if (!known.contains(key)) Fail("map property " + key + " is not one a level has");
    }
    const auto kind = source_.Properties.find("Kind");
    // A missing Kind becomes an empty name, which matches none of the three and so reaches the
    // same message as a wrong one.
    const std::string name = kind == source_.Properties.end() ? "" : kind->second.Value;
    if (name == "level") result_.Kind = TLevelKind::Level;
    else if (name == "bonus") result_.Kind = TLevelKind::Bonus;
    else if (name == "catapult") result_.Kind = TLevelKind::Catapult;
    else Fail("map property Kind must be level, bonus or catapult (found \"" + name + "\")");
  }

  std::string MapString(const std::string& key, const std::string& fallback) const {
    const auto found = source_.Properties.find(key);
    return found == source_.Properties.end() ? fallback : found->second.Value;
  }

  // An empty result lets the caller tell a missing property from one set to 0, which is a valid
  // camera position.
  std::optional<int> MapInteger(const std::string& key) const {
    const auto found = source_.Properties.find(key);
    if (found == source_.Properties.end()) return std::nullopt;
    return Integer("map", key, found->second);
  }

  // --- objects -----------------------------------------------------------------------

  int SpriteTypeOf(const TLevelObject& o) const {
    if (o.Kind.empty()) Fail(o, "has no type: give it one of the level's kinds (block, item, enemy, ...)");
    for (const auto& kind : kKinds) {
      if (o.Kind == kind.Name) {
        if (kind.SpriteType == SpriteKind::CatapultTarget && !Stage()) Fail(o, "a pocket belongs in a catapult stage");
        if (o.Kind == std::string("start") && Stage()) Fail(o, "a catapult stage has a catapult marker, not a start");
        if (o.Kind == std::string("catapult") && !Stage()) Fail(o, "a catapult marker belongs in a catapult stage");
        return kind.SpriteType;
      }
    }
    Fail(o, "unknown type \"" + o.Kind + "\"");
  }

  // The keys an object of this kind may carry itself.
  std::set<std::string> AllowedKeys(int type, const TLevelObject& o) const {
    std::set<std::string> keys{"CollideType", "Z", "MirrorX", "Note"};
    // A tile's picture is given by the tile itself, so only other shapes may name one of their
    // own.
    if (o.Shape != TLevelShape::Tile) keys.insert("ImageName");
    if (ReadsAnimation(type, Stage())) keys.insert(kAnimationKeys.begin(), kAnimationKeys.end());
    if (ReadsBody(type, Stage())) keys.insert(kBodyKeys.begin(), kBodyKeys.end());
    if (ReadsPatrol(type)) keys.insert(kPatrolKeys.begin(), kPatrolKeys.end());
    if (ReadsPhysics(type, Stage())) keys.insert(kPhysicsKeys.begin(), kPhysicsKeys.end());
    if (type == SpriteKind::WeaponSolid && !Stage()) keys.insert("Link");
    return keys;
  }

  // The world position of the centre: Tiled places a tile by its bottom-left corner and
  // a rectangle by its top-left corner, and turns both about that corner.
  void Centre(const TLevelObject& o, double& x, double& y) const {
    const double radians = o.Rotation * std::numbers::pi / 180.0;
    double dx = o.Width / 2, dy = o.Height / 2;
    if (o.Shape == TLevelShape::Tile) dy = -dy;
    if (o.Shape == TLevelShape::Point) dx = dy = 0;
    x = o.X + dx * std::cos(radians) - dy * std::sin(radians);
    y = o.Y + dx * std::sin(radians) + dy * std::cos(radians);
  }

  // Checks one object on its own and files it under joints_ or boxes_. A box's place in boxes_
  // becomes its section number, so the order of the map is kept. A joint's two ends are not looked
  // at yet, since they may not have been collected.
  void Collect(const TLevelObject& o) {
    if (o.Kind == kJointKind) {
      for (const auto& [key, value] : o.Own) {
        if (std::find(kJointKeys.begin(), kJointKeys.end(), key) == kJointKeys.end() && key != "Note") {
          Fail(o, "a joint does not read " + key);
        }
      }
      joints_.push_back(&o);
      return;
    }
    TResolved r;
    r.Source = &o;
    r.SpriteType = SpriteTypeOf(o);
    const auto allowed = AllowedKeys(r.SpriteType, o);
    // Only keys set on the object itself are tested. A key the kind does not read would change
    // nothing in the game, so it is reported instead of dropped.
    for (const auto& [key, value] : o.Own) {
      if (!allowed.contains(key)) {
        Fail(o, std::string("a ") + KindName(r.SpriteType, Stage()) + " does not read " + key +
                    (key == "ImageName" ? " (a tile's picture is its tile)" : ""));
      }
    }
    if (o.Shape == TLevelShape::Tile && !o.Find("ImageName")) Fail(o, "its tile has no ImageName");
    double x = 0, y = 0;
    Centre(o, x, y);
    // Tested before rounding, with the borders themselves allowed. It is the centre that counts,
    // so an object may stick out over the edge.
    if (x < 0 || y < 0 || x > kWorldWidth || y > kWorldHeight) {
      Fail(o, "lies outside the world (centre " + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")");
    }
    r.X = static_cast<int>(std::lround(x));
    r.Y = static_cast<int>(std::lround(y));
    r.Name = o.Name;
    if (r.Name.starts_with("Game") || r.Name.starts_with("Gui")) {
      Fail(o, "names beginning with Game or Gui belong to the game's own sprites");
    }
    CheckPicture(o, r.SpriteType);
    CheckContact(o, r.SpriteType);
    boxes_.push_back(r);
    // Tallies the boxes of each type for the caller; nothing in the compiler reads it back.
    ++result_.SpriteTypes[r.SpriteType];
  }

  void CheckPicture(const TLevelObject& o, int type) const {
    const TLevelProperty* image = o.Find("ImageName");
    // Objects without a picture are checked against the placeholder, so a catalogue that lacks it
    // fails on the first of them.
    const TImageInfo& info = Image(o.Describe(), image ? image->Value : kNoImage);
    // The game does not scale to the size in the map, so a resized tile would look different when
    // played. Half a pixel of difference is tolerated, and a picture of unknown size, with a
    // pattern width of 0, is not compared.
    if (o.Shape == TLevelShape::Tile && info.PatternWidth > 0 &&
        (std::abs(o.Width - info.PatternWidth) > 0.5 || std::abs(o.Height - info.PatternHeight) > 0.5)) {
      Fail(o, "is sized " + std::to_string(std::lround(o.Width)) + " x " + std::to_string(std::lround(o.Height)) +
                  " but the game draws its picture at " + std::to_string(info.PatternWidth) + " x " +
                  std::to_string(info.PatternHeight));
    }
    if (ReadsAnimation(type, Stage())) {
      const int frames = IntegerOf(o, "Frames", DefaultOf("Frames"));
      // Frames must be at least 1. The upper bound applies only where the number of cells is
      // known: with 8 cells, 8 passes and 9 fails, while 0 cells means there is nothing to compare
      // with.
      if (frames < 1 || (info.Patterns > 0 && frames > info.Patterns)) {
        Fail(o, "Frames " + std::to_string(frames) + " but its picture has " + std::to_string(info.Patterns) + " cells");
      }
    }
  }

  // A piece's contact is inherited only by kinds that touch something.
  int CollideOf(const TLevelObject& o, int type) const {
    const bool touches =
        type != SpriteKind::Decoration && type != SpriteKind::AnimatedDecoration && type != SpriteKind::StartMarker;
    // A number set on a decoration or marker itself is still returned, so that CheckContact can
    // refuse it; one that merely comes along with the piece is dropped.
    if (!touches && !o.Own.contains("CollideType")) return CollideKind::None;
    return IntegerOf(o, "CollideType", CollideKind::None);
  }

  // Refuses a contact the game would not act on. It goes from the general to the particular: kinds
  // that touch nothing, then the table for this kind of level, then the extra demands of single
  // numbers.
  void CheckContact(const TLevelObject& o, int type) const {
    const int collide = CollideOf(o, type);
    if (collide == CollideKind::None) {
      if (o.Own.contains("Link")) Fail(o, "only a switch (CollideType 24) reads Link");
      return;
    }
    if (type == SpriteKind::Decoration || type == SpriteKind::AnimatedDecoration || type == SpriteKind::StartMarker) {
      Fail(o, std::string("a ") + KindName(type, Stage()) + " touches nothing, so CollideType " +
                  std::to_string(collide) + " has no effect");
    }
    const auto kinds = Stage() ? StageContactKinds(collide) : LevelContactKinds(collide);
    if (std::find(kinds.begin(), kinds.end(), type) == kinds.end()) {
      Fail(o, "CollideType " + std::to_string(collide) + " has no effect on a " + KindName(type, Stage()) +
                  (Stage() ? " in a catapult stage" : ""));
    }
    // These wait for their trigger and then play once: one frame would never finish.
    const bool waits = collide == CollideKind::WeaponTrigger ||
                       (Stage() ? collide == CollideKind::StoneBlocker : collide == CollideKind::BreakableWall);
    // Frames defaults to 1, so leaving it out on such an object fails as well.
    if (waits && IntegerOf(o, "Frames", DefaultOf("Frames")) < 2) {
      Fail(o, "CollideType " + std::to_string(collide) + " needs an animation of more than one frame");
    }
    if (!Stage() && collide == CollideKind::Switch && !o.Find("Link")) {
      Fail(o, "a switch needs a Link to the object it lowers");
    }
    if (collide != CollideKind::Switch && o.Own.contains("Link")) Fail(o, "only a switch (CollideType 24) reads Link");
  }

  // Joints and links are written by name, so their ends need names that are present and unique.
  // References are collected first, then names are given and compared; other objects may share
  // names freely among themselves.
  void NameReferencedObjects() {
    std::set<const TLevelObject*> referenced;
    for (const TLevelObject* joint : joints_) {
      const TResolved* a = Reference(*joint, "Box1");
      const TResolved* b = Reference(*joint, "Box2");
      for (const TResolved* end : {a, b}) {
        if (!HasBody(end->SpriteType, Stage())) {
          Fail(*joint, "joins " + end->Source->Describe() + ", a " + KindName(end->SpriteType, Stage()) +
                           ", which has no physics body");
        }
      }
      // Comparing pointers is enough, because Reference returns the same element of boxes_ for the
      // same id.
      if (a == b) Fail(*joint, "joins an object to itself");
      referenced.insert(a->Source);
      referenced.insert(b->Source);
    }
    for (const auto& box : boxes_) {
      if (box.Source->Find("Link")) referenced.insert(Reference(*box.Source, "Link")->Source);
      if (box.Source->Own.contains("Link")) referenced.insert(box.Source);
    }
    std::map<std::string, const TLevelObject*> names;
    for (auto& box : boxes_) {
      if (!referenced.contains(box.Source)) continue;
      // An unnamed object with id 17 becomes "box17". Should another object already bear that
      // name, the checks below report it.
      if (box.Name.empty()) box.Name = "box" + std::to_string(box.Source->Id);
      const auto [it, fresh] = names.emplace(box.Name, box.Source);
      if (!fresh) Fail(*box.Source, "shares its name with " + it->second->Describe() + ", and a joint or link needs it");
    }
    // A second pass is needed because a clash with an unreferenced object can be judged only when
    // the names of all referenced ones are known.
    for (const auto& box : boxes_) {
      if (box.Name.empty() || referenced.contains(box.Source)) continue;
      if (const auto it = names.find(box.Name); it != names.end()) {
        Fail(*box.Source, "shares its name with " + it->second->Describe() + ", and a joint or link needs it");
      }
    }
  }

  // Afterwards exactly one marker exists. A finish is demanded of walking levels alone and must be
  // an item; bonus levels and catapult stages may go without.
  void CheckMarkers() const {
    std::vector<const TResolved*> markers, finishes;
    for (const auto& box : boxes_) {
      if (box.SpriteType == SpriteKind::StartMarker) markers.push_back(&box);
      if (box.SpriteType == SpriteKind::Animated && CollideOf(*box.Source, box.SpriteType) == CollideKind::Finish) {
        finishes.push_back(&box);
      }
    }
    const char* marker = Stage() ? "catapult marker" : "start marker";
    if (markers.empty()) Fail(std::string("no ") + marker + " (an object of type " + (Stage() ? "catapult" : "start") + ")");
    if (markers.size() > 1) Fail(markers[1]->Source->Describe() + ": a second " + marker + " (the first is " + markers[0]->Source->Describe() + ")");
    if (result_.Kind == TLevelKind::Level && finishes.empty()) {
      Fail("no finish (an item with CollideType 20)");
    }
  }

  // --- writing -----------------------------------------------------------------------

  void WriteHeader() {
    auto& ini = result_.Ini;
    const std::string sky = MapString("Sky", kNoImage), background = MapString("Background", kNoImage);
    // Called only for the check: it fails if the picture is missing, and the returned info is not
    // needed.
    Image("map property Sky", sky);
    Image("map property Background", background);
    ini.WriteString("Sky", "ImageName", sky);
    ini.WriteString("Background", "ImageName", background);
    // Without a camera of its own, a walking level opens with the start in view; stages
    // and bonus levels are played on the first screen, where their camera stays.
    const auto start = std::find_if(boxes_.begin(), boxes_.end(),
                                    [](const TResolved& r) { return r.SpriteType == SpriteKind::StartMarker; });
    constexpr int kScreenWidth = 800, kScreenHeight = 600;
    int cx = 0, cy = 0;
    if (result_.Kind == TLevelKind::Level) {
      // Centres the screen on the start and keeps it inside the world. A start at x = 300 gives
      // -100, which becomes 0. The marker can be dereferenced because CheckMarkers has already
      // refused a level without one.
      cx = std::clamp(start->X - kScreenWidth / 2, 0, kWorldWidth - kScreenWidth);
      cy = std::clamp(start->Y - kScreenHeight / 2, 0, kWorldHeight - kScreenHeight);
    }
    // CameraX and CameraY each replace their own half, so one may be given alone. Given values are
    // written as they are, without the clamping above.
    ini.WriteInteger("Camera", "X", MapInteger("CameraX").value_or(cx));
    ini.WriteInteger("Camera", "Y", MapInteger("CameraY").value_or(cy));
    ini.WriteInteger("Box", "Count", static_cast<int>(boxes_.size()));
  }

  // Writes one section whose number is the box's place in boxes_, the same place ObjectOfSection
  // uses to turn a reader's message back into an object.
  void WriteBox(int index, const TResolved& box) {
    const TLevelObject& o = *box.Source;
    const std::string section = "Box" + std::to_string(index);
    auto& ini = result_.Ini;
    const TLevelProperty* image = o.Find("ImageName");
    ini.WriteString(section, "ImageName", image ? image->Value : kNoImage);
    ini.WriteInteger(section, "SpriteType", box.SpriteType);
    if (!box.Name.empty()) ini.WriteString(section, "Name", box.Name);
    ini.WriteInteger(section, "StaticX", box.X);
    ini.WriteInteger(section, "StaticY", box.Y);
    const TLevelProperty* ownZ = o.Own.contains("Z") ? &o.Own.at("Z") : nullptr;
    // The first one present wins: the object's own Z, its layer's Z, a Z that Find supplies, then
    // the default. An object's own value thus overrides its layer, but one that is not its own
    // does not.
    ini.WriteInteger(section, "Z", ownZ ? Integer(o.Describe(), "Z", *ownZ) : o.LayerZ.value_or(IntegerOf(o, "Z", kDefaultZ)));
    // The map holds degrees and the level radians, so 90 is written as about 1.5708. An unturned
    // object gets no Angle key.
    if (o.Rotation != 0) ini.WriteFloat(section, "Angle", o.Rotation * std::numbers::pi / 180.0);
    // Either source is enough, and they do not cancel out: an object that is flipped and also has
    // MirrorX set is written as 1.
    ini.WriteInteger(section, "MirrorX", (o.FlipX || BoolOf(o, "MirrorX", false)) ? 1 : 0);
    ini.WriteInteger(section, "CollideType", CollideOf(o, box.SpriteType));
    const auto write = [&](const auto& keys) {
      for (const char* key : keys) ini.WriteInteger(section, key, IntegerOf(o, key, DefaultOf(key)));
    };
    if (ReadsAnimation(box.SpriteType, Stage())) write(kAnimationKeys);
    if (ReadsBody(box.SpriteType, Stage())) {
      // A body defaults to the object's own size.
      const bool sized = o.Width > 0 && o.Height > 0;
      // A size of 63.6 is written as 64. Objects without an extent, such as points, fall back to
      // the format's 100 x 20.
      ini.WriteInteger(section, "BodyWidth", IntegerOf(o, "BodyWidth", sized ? static_cast<int>(std::lround(o.Width)) : DefaultOf("BodyWidth")));
      ini.WriteInteger(section, "BodyHeight", IntegerOf(o, "BodyHeight", sized ? static_cast<int>(std::lround(o.Height)) : DefaultOf("BodyHeight")));
    }
    if (ReadsPatrol(box.SpriteType)) write(kPatrolKeys);
    if (ReadsPhysics(box.SpriteType, Stage())) write(kPhysicsKeys);
  }

  // The references are resolved again instead of being kept, which must happen after
  // NameReferencedObjects: before that an unnamed end would be written with an empty name.
  void WriteJoints() {
    auto& ini = result_.Ini;
    ini.WriteInteger("Joints", "Count", static_cast<int>(joints_.size()));
    for (std::size_t i = 0; i < joints_.size(); ++i) {
      const TLevelObject& j = *joints_[i];
      const std::string section = "Joint" + std::to_string(i);
      ini.WriteString(section, "Box1Name", Reference(j, "Box1")->Name);
      ini.WriteString(section, "Box2Name", Reference(j, "Box2")->Name);
      ini.WriteInteger(section, "BiasFactory", IntegerOf(j, "BiasFactory", DefaultOf("BiasFactory")));
      ini.WriteInteger(section, "Softness", IntegerOf(j, "Softness", DefaultOf("Softness")));
    }
    result_.Joints = static_cast<int>(joints_.size());
  }

  void WriteLinks() {
    auto& ini = result_.Ini;
    int count = 0;
    for (const auto& box : boxes_) {
      if (!box.Source->Find("Link")) continue;
      // Sections are numbered by the links found, not by box. If boxes 2 and 5 have links they
      // become JointEx0 and JointEx1, so the count is known only after the loop.
      const std::string section = "JointEx" + std::to_string(count++);
      ini.WriteInteger(section, "JointType", 0);
      ini.WriteString(section, "Box1Name", box.Name);
      ini.WriteString(section, "Box2Name", Reference(*box.Source, "Link")->Name);
    }
    ini.WriteInteger("JointsEx", "Count", count);
    result_.Links = count;
  }

  // Both are references to the caller's data, which must stay alive and unchanged until Run has
  // returned.
  const TLevelSource& source_;
  const TImageCatalogue& images_;
  TCompiledLevel result_;
  std::vector<TResolved> boxes_;
  std::vector<const TLevelObject*> joints_;
};

// Width and height from a PNG's header, 0 x 0 when it is not one.
void PngSize(const std::vector<std::uint8_t>& png, int& width, int& height) {
  // A PNG starts with an 8-byte signature, followed by the header chunk's 4-byte length and 4-byte
  // type. Width is therefore at offset 16 and height at 20, and 24 bytes are enough to read both.
  constexpr std::size_t kHeaderEnd = 24;
  width = height = 0;
  if (png.size() < kHeaderEnd) return;
  const auto be32 = [&](std::size_t at) {
    // Puts four bytes together with the highest first: 00 00 01 40 gives 320.
    return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
  };
  width = be32(16);
  height = be32(20);
}

}  // namespace

// Orders text without regard to case, so "Sky" and "SKY" count as the same key in a container that
// uses it. The casts are needed because tolower is undefined for negative values, which a plain
// char may hold for non-ASCII letters.
bool TCaseless::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// A new compiler is made for each level because Run empties its result; it lives until the end of
// this statement, as do the references it holds.
TCompiledLevel CompileLevel(const TLevelSource& source, const TImageCatalogue& images) {
  return TCompiler(source, images).Run();
}

TImageCatalogue ReadImageCatalogue(const std::string& archiveFile) {
  TKitArchive archive;
  archive.FileName = archiveFile;
  archive.OpenMode = TKitArchiveMode::ReadOnly;
  if (!archive.Open()) throw ELevelSource(archiveFile + ": " + archive.LastError());
  TImageCatalogue catalogue;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const TKitRecordInfo* record = archive.Record(i);
    // Plain files in the archive are passed over, so naming one as a picture fails like an unknown
    // name.
    if (!record || record->Kind != KitRecordImage) continue;
    std::vector<std::uint8_t> png;
    if (!archive.ReadRecord(record->Key, png)) throw ELevelSource(archiveFile + ": " + archive.LastError());
    int width = 0, height = 0;
    PngSize(png, width, height);
    TImageInfo info;
    // A stored size of 0 means the whole picture is one pattern, so the picture's own size from
    // its header takes its place.
    info.PatternWidth = record->PatternWidth ? static_cast<int>(record->PatternWidth) : width;
    info.PatternHeight = record->PatternHeight ? static_cast<int>(record->PatternHeight) : height;
    if (info.PatternWidth > 0 && info.PatternHeight > 0) {
      // Only whole cells count: a picture of 256x128 with patterns of 64x64 has 4 * 2 = 8. A
      // pattern larger than the picture would give 0, which max raises to 1. The check above keeps
      // the division from meeting a zero.
      info.Patterns = std::max(1, (width / info.PatternWidth) * (height / info.PatternHeight));
    }
    catalogue[record->Key] = info;
  }
  return catalogue;
}

// Adds the names of a list to the catalogue passed in and returns the result, so calls can be
// chained. A line holds a name and optionally pattern width, pattern height and number of cells,
// separated by tabs.
TImageCatalogue ReadNamesCatalogue(const std::string& listFile, TImageCatalogue catalogue) {
  std::ifstream in(listFile);
  if (!in) throw ELevelSource(listFile + ": cannot open");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> columns;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
      columns.push_back(line.substr(from, tab - from));
    }
    // The text after the last tab, or the whole line if it has none, so columns[0] exists below.
    columns.push_back(line.substr(from));
    TImageInfo info;
    if (columns.size() >= 4) {
      try {
        info.PatternWidth = std::stoi(columns[1]);
        info.PatternHeight = std::stoi(columns[2]);
        info.Patterns = std::stoi(columns[3]);
      } catch (const std::exception&) {
        // Numbers read before the failure are thrown away too, so a line with one bad number
        // counts as a bare name and not as a half-known size.
        info = {};
      }
    }
    // A sized entry is never replaced by a bare name from another list.
    if (info.PatternWidth > 0 || !catalogue.contains(columns[0])) catalogue[columns[0]] = info;
  }
  return catalogue;
}

// Stores the compiled text as a single stream named map.ini, marked as encrypted with the caller's
// key and not compressed.
void WriteLevelContainer(const TCompiledLevel& level, const std::string& fileName, const std::string& key) {
  TPackedStreams streams;
  streams.Compressed = false;
  streams.Encrypted = true;
  streams.Key = key;
  streams.AddStream("map.ini", level.Ini.ToText());
  streams.SaveToFile(fileName);
}
