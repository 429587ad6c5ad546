#pragma once
// The level file: a packed-stream container holding "map.ini". Reading it yields the
// level as plain data, checked against everything that can be checked without the game
// running (counts, names, joints, coordinates); a file that fails any check is refused
// whole with one message naming the file and the fault.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/KSLevelTypes.h"

class TKSIniFile;

// A refused level: what() is "<file>: <what is wrong>".
class ELevelFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* LevelTextName = "map.ini";
inline constexpr const char* NilLevelImage = "nil.level";

// The world of a level: 8 x 8 screens.
inline constexpr int LevelWorldWidth = 8 * 800;
inline constexpr int LevelWorldHeight = 8 * 600;
// How far outside the world an object may stand (parked items, objects falling in).
inline constexpr int LevelWorldMargin = 2 * 800;
// Bounds of the counts a level file may give; far above any designed level.
inline constexpr int MaxLevelBoxes = 20000;
inline constexpr int MaxLevelJoints = 5000;
inline constexpr int MaxLevelLinks = 5000;
// Bounds of an object's size, animation and physics numbers.
inline constexpr int MaxBodySize = LevelWorldWidth;
inline constexpr int MaxFrames = 1000;
inline constexpr int MaxLevelMass = 100000;

// Which objects a level may hold: a catapult stage has pockets and blockers besides.
enum class TLevelRules { Platform, CatapultStage };

// Which keys of its section a kind reads under the rules: an animation (Frames, Speed),
// a body extent (BodyWidth, BodyHeight), a physics body (PhysicsType, Mass, Friction,
// Torque). A stage's pockets and blockers are animated, sized and carry a body.
constexpr bool StageTarget(int kind, TLevelRules rules) {
  return rules == TLevelRules::CatapultStage && kind == SpriteKind::CatapultTarget;
}
constexpr bool ReadsAnimation(int kind, TLevelRules rules) {
  return SpriteKind::IsAnimated(kind) || StageTarget(kind, rules);
}
constexpr bool ReadsBodyExtent(int kind, TLevelRules rules) {
  return SpriteKind::HasBody(kind) || StageTarget(kind, rules);
}
constexpr bool ReadsPhysics(int kind, TLevelRules rules) {
  return SpriteKind::IsPhysics(kind) || StageTarget(kind, rules);
}

// One "Box" section, with the defaults and the per-kind reading of the format.
struct TLevelBox {
  std::string ImageName = NilLevelImage;
  int SpriteType = 0;
  std::string Name;
  int StaticX = 0;
  int StaticY = 0;
  int Z = 1;
  double Angle = 0.0;
  bool MirrorX = false;
  int CollideType = 3;
  // Read for the animated kinds only, else 0.
  int Frames = 0;
  int Speed = 0;
  // Read for the kinds with a body extent only, else 0.
  int BodyWidth = 0;
  int BodyHeight = 0;
  // Read for patrolling objects only.
  int MoveLength = 0;
  int MoveSpeed = 0;
  // Read for physics objects only.
  int PhysicsType = 0;
  int Mass = 0;
  int Friction = 0;
  int Torque = 0;
};

struct TLevelJoint {
  std::string Box1Name;
  std::string Box2Name;
  int BiasFactory = 10;
  int Softness = 1;
};

struct TLevelLink {
  int JointType = 0;
  std::string Box1Name;
  std::string Box2Name;
};

struct TLevelFile {
  std::string SkyImage = NilLevelImage;
  std::string BackgroundImage = NilLevelImage;
  int CameraX = 0;
  int CameraY = 0;
  std::vector<TLevelBox> Boxes;
  std::vector<TLevelJoint> Joints;
  std::vector<TLevelLink> Links;  // only JointType 0 is kept

  // Every image the level names (sky, background, objects), each once, in first use order.
  std::vector<std::string> ImageNames() const;
  // The last start marker (the one the hero ends up on), nullptr when there is none.
  const TLevelBox* StartMarker() const;
  // The last finish of kind 8 (its place is the level's end point), nullptr when none.
  const TLevelBox* EndMarker() const;
  // Truncated distance between the start and the end point ((0, 0) for a missing one).
  int RoadLength() const;
};

// Reads a level from the container's bytes; fileName names it in messages.
TLevelFile ReadLevelBytes(std::span<const std::uint8_t> bytes, const std::string& fileName,
                          TLevelRules rules = TLevelRules::Platform);
// Reads the level file; ELevelFile for a missing or unreadable file too.
TLevelFile ReadLevelFile(const std::string& path, TLevelRules rules = TLevelRules::Platform);
// Reads the level from map.ini text.
TLevelFile ParseLevelText(std::string_view text, const std::string& fileName,
                          TLevelRules rules = TLevelRules::Platform);

// What a level holds, counted (for tools and people).
struct TLevelSummary {
  int Boxes = 0;
  int ByKind[11] = {};
  int Physics = 0;
  int Joints = 0;
  int Links = 0;
  bool HasStart = false;
  bool HasEnd = false;
  int StartX = 0, StartY = 0, EndX = 0, EndY = 0;
  int RoadLength = 0;
};
TLevelSummary SummarizeLevel(const TLevelFile& level);
// The summary as lines of text.
std::string FormatLevelSummary(const TLevelFile& level, const std::string& fileName);
