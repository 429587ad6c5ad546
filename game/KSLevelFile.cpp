/*
 * Loads a level in stages, each handing its result to the next: the file's bytes, the packed
 * container, the INI text inside it, and last the checked TLevelFile. Faults found on the way are
 * thrown as ELevelFile with the file name in front, so a caller gets either a complete level or an
 * exception, never half a level. The queries on TLevelFile find the markers, images and road
 * length by scanning the objects, and the summary functions build a readable report from them.
 */
#include "game/KSLevelFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include "game/KSLevelTypes.h"
#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"

namespace {

// A level file larger than this is taken as damaged.
constexpr std::uintmax_t kMaxLevelFileBytes = 64u << 20;
// Angles beyond this many radians are no designed turn.
constexpr double kMaxAngle = 1000.0;
// Bounds more than speeds: Friction and Torque are checked against it as well.
constexpr int kMaxSpeed = 1000;
constexpr int kMaxJointFactor = 1000;

// Names the gameplay gives its own sprites: a level object of such a name would be taken
// for them.
bool ReservedName(const std::string& name) {
  static constexpr const char* kReserved[] = {"GamePlay",           "GameplayPlayer", "GameplayHorse",
                                              "GameplayWeapon",     "GameplayWeaponBody",
                                              "GameplayHud",        "GameplayBackground",
                                              "GameplayStatistics", "GameBonus"};
  // These match only as whole names and in this exact case, whereas the tests after the loop
  // refuse a whole family by its beginning: "GameBall7" and "GuiMenu" are refused, "MyGui" is not.
  for (const char* reserved : kReserved) {
    if (name == reserved) return true;
  }
  return name.starts_with("GameBall") || name.starts_with("GameplayHud_") || name.starts_with("Gui");
}

// Reads one level and is then done. It keeps references to the INI data and the file name, so both
// must outlive it; ParseLevelText uses it as a temporary within one expression.
class TLevelReader {
 public:
  TLevelReader(const TKSIniFile& ini, const std::string& fileName, TLevelRules rules)
      : Ini(ini), FileName(fileName), Rules(rules) {}

  // The order matters: all counts are checked before the first object is read, and the names are
  // indexed once Boxes is complete, because joints are resolved through that index. Boxes must not
  // change afterwards.
  TLevelFile Read() {
    TLevelFile level;
    level.SkyImage = Ini.ReadString("Sky", "ImageName", NilLevelImage);
    level.BackgroundImage = Ini.ReadString("Background", "ImageName", NilLevelImage);
    level.CameraX = Coordinate("Camera", "X", LevelWorldWidth);
    level.CameraY = Coordinate("Camera", "Y", LevelWorldHeight);
    const int boxes = Count("Box", MaxLevelBoxes);
    // The sections holding the counts are "Joints" and "JointsEx", but the entries are "Joint0"
    // and "JointEx0" onwards. Numbering starts at 0, so a Count of 3 reads 0, 1 and 2 and ignores
    // any later section.
    const int joints = Count("Joints", MaxLevelJoints);
    const int links = Count("JointsEx", MaxLevelLinks);
    level.Boxes.reserve(static_cast<std::size_t>(boxes));
    for (int n = 0; n < boxes; ++n) level.Boxes.push_back(ReadBox(n));
    IndexNames(level);
    for (int n = 0; n < joints; ++n) level.Joints.push_back(ReadJoint(n, level));
    for (int n = 0; n < links; ++n) {
      // Link names are stored as written, without the lookup that joint names get. As other kinds
      // are dropped, Links can end up shorter than its Count.
      const std::string section = "JointEx" + std::to_string(n);
      TLevelLink link;
      link.JointType = Ini.ReadInteger(section, "JointType", 0);
      link.Box1Name = Ini.ReadString(section, "Box1Name", "");
      link.Box2Name = Ini.ReadString(section, "Box2Name", "");
      // Only links of kind 0 exist; others are skipped as the format says.
      if (link.JointType == 0) level.Links.push_back(std::move(link));
    }
    return level;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ELevelFile(FileName + ": " + what); }

  int Count(const char* section, int max) const {
    // Reading the key with two different defaults exposes text that is no number: "many" gives 0
    // here and -1 in the second read, while a written 0 gives 0 both times. A written -1 is caught
    // by the check for negative counts.
    const int count = Ini.ReadInteger(section, "Count", 0);
    // A count that is there but no number (10^12, "many") is damage, not an empty list.
    const bool unreadable = Ini.ValueExists(section, "Count") && Ini.ReadInteger(section, "Count", -1) == -1 &&
                            count == 0;
    if (unreadable || count < 0 || count > max) {
      // Quotes the raw text, since an unreadable count has no number to show.
      Fail(std::string("[") + section + "] Count " + Ini.ReadString(section, "Count", "") + " is outside 0.." +
           std::to_string(max));
    }
    return count;
  }

  // Both limits are allowed values. The default passes through the same check, so a caller must
  // choose one inside its own range.
  int Ranged(const std::string& section, const char* key, int def, int min, int max) const {
    const int value = Ini.ReadInteger(section, key, def);
    if (value < min || value > max) {
      Fail("[" + section + "] " + key + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
           std::to_string(max));
    }
    return value;
  }

  // A world coordinate along an axis of that extent, allowing the margin around it.
  int Coordinate(const std::string& section, const char* key, int extent) const {
    return Ranged(section, key, 0, -LevelWorldMargin, extent + LevelWorldMargin);
  }

  // Keys are read only for the kinds that use them. For other kinds the fields keep the defaults
  // of TLevelBox, and stray keys in the file are neither checked nor reported.
  TLevelBox ReadBox(int n) const {
    const std::string s = "Box" + std::to_string(n);
    TLevelBox box;
    box.ImageName = Ini.ReadString(s, "ImageName", NilLevelImage);
    const bool stage = Rules == TLevelRules::CatapultStage;
    // The counts are one above the highest kind, hence the -1. SummarizeLevel later uses
    // SpriteType as an array index, so it relies on this check.
    box.SpriteType =
        Ranged(s, "SpriteType", 0, 0, (stage ? SpriteKind::CatapultCount : SpriteKind::Count) - 1);
    box.Name = Ini.ReadString(s, "Name", "");
    // An empty name could not be found again, so the object would never be released.
    if (box.Name.empty()) box.Name = "addbox" + std::to_string(n);
    if (ReservedName(box.Name)) Fail("[" + s + "] Name \"" + box.Name + "\" is a name the game uses itself");
    box.StaticX = Coordinate(s, "StaticX", LevelWorldWidth);
    box.StaticY = Coordinate(s, "StaticY", LevelWorldHeight);
    box.Z = Ranged(s, "Z", 1, -10000, 10000);
    box.Angle = Ini.ReadFloat(s, "Angle", 0.0);
    // The finite test is needed beside the limit: a NaN compares false with everything and would
    // slip past the second condition alone.
    if (!std::isfinite(box.Angle) || std::abs(box.Angle) > kMaxAngle) {
      Fail("[" + s + "] Angle " + Ini.ReadString(s, "Angle", "") + " is no angle");
    }
    box.MirrorX = Ini.ReadBool(s, "MirrorX", false);
    box.CollideType = Ranged(s, "CollideType", CollideKind::None, 0, CollideKind::Max);
    const int kind = box.SpriteType;
    // The kind and the rules together decide which groups of keys apply, so the same SpriteType
    // may read different keys on a catapult stage.
    if (ReadsAnimation(kind, Rules)) {
      box.Frames = Ranged(s, "Frames", 1, 1, MaxFrames);
      box.Speed = Ranged(s, "Speed", 1, -kMaxSpeed, kMaxSpeed);
    }
    if (ReadsBodyExtent(kind, Rules)) {
      box.BodyWidth = Ranged(s, "BodyWidth", 100, 0, MaxBodySize);
      box.BodyHeight = Ranged(s, "BodyHeight", 20, 0, MaxBodySize);
    }
    if (kind == SpriteKind::Patrol) {
      box.MoveLength = Ranged(s, "MoveLength", 100, 0, LevelWorldWidth);
      box.MoveSpeed = Ranged(s, "MoveSpeed", 0, -kMaxSpeed, kMaxSpeed);
    }
    if (ReadsPhysics(kind, Rules)) {
      box.PhysicsType = Ini.ReadInteger(s, "PhysicsType", 0);
      // Mass 0 marks an immovable object. Such an object may have an empty body, but Mass 5 with
      // BodyWidth 0 is refused below; that test needs the body extent to have been read already.
      box.Mass = Ranged(s, "Mass", 0, 0, MaxLevelMass);
      box.Friction = Ranged(s, "Friction", 0, 0, kMaxSpeed);
      box.Torque = Ranged(s, "Torque", 0, -kMaxSpeed, kMaxSpeed);
      // A movable body needs an area: its inertia would not exist.
      if (box.Mass != 0 && (box.BodyWidth == 0 || box.BodyHeight == 0)) {
        Fail("[" + s + "] a movable physics object needs BodyWidth and BodyHeight above 0");
      }
    }
    return box;
  }

  // Each assignment replaces the earlier index, so with "crate" at places 2 and 5 the map ends up
  // holding 5.
  void IndexNames(const TLevelFile& level) {
    // The last object of a name is the one a joint finds, as the sprite search does.
    for (std::size_t i = 0; i < level.Boxes.size(); ++i) LastOfName[level.Boxes[i].Name] = i;
  }

  // Finds the object a joint names and refuses one that cannot be joined. A missing name arrives
  // as "" and fails here too, because ReadBox leaves no object without a name. The returned
  // reference points into level.Boxes and holds only while that vector is unchanged.
  const TLevelBox& JointEnd(const std::string& section, const char* key, const std::string& name,
                            const TLevelFile& level) const {
    const auto found = LastOfName.find(name);
    if (found == LastOfName.end()) {
      Fail("[" + section + "] " + key + " \"" + name + "\" names no object of the level");
    }
    const TLevelBox& box = level.Boxes[found->second];
    if (!SpriteKind::IsPhysics(box.SpriteType)) {
      Fail("[" + section + "] " + key + " \"" + name + "\" is of SpriteType " + std::to_string(box.SpriteType) +
           ": joints hold physics objects (6, 7) only");
    }
    return box;
  }

  TLevelJoint ReadJoint(int n, const TLevelFile& level) const {
    const std::string s = "Joint" + std::to_string(n);
    TLevelJoint joint;
    joint.Box1Name = Ini.ReadString(s, "Box1Name", "");
    joint.Box2Name = Ini.ReadString(s, "Box2Name", "");
    joint.BiasFactory = Ranged(s, "BiasFactory", 10, 0, kMaxJointFactor);
    joint.Softness = Ranged(s, "Softness", 1, 0, kMaxJointFactor);
    const TLevelBox& first = JointEnd(s, "Box1Name", joint.Box1Name, level);
    const TLevelBox& second = JointEnd(s, "Box2Name", joint.Box2Name, level);
    // Comparing addresses is enough, since a name leads to exactly one object in the index.
    if (&first == &second) Fail("[" + s + "] joins \"" + joint.Box1Name + "\" to itself");
    // One movable end is enough: Mass 0 joined to Mass 5 is accepted.
    if (first.Mass == 0 && second.Mass == 0) {
      Fail("[" + s + "] joins two immovable objects (Mass 0): \"" + joint.Box1Name + "\" and \"" + joint.Box2Name +
           "\"");
    }
    return joint;
  }

  const TKSIniFile& Ini;
  const std::string& FileName;
  TLevelRules Rules;
  std::unordered_map<std::string, std::size_t> LastOfName;
};

}  // namespace

// Lists each image once, in the order first met. Sky "a", background "b" and objects using "b",
// "c", "a" give a, b, c. The placeholder NilLevelImage is not filtered out, so it can appear in
// the list.
std::vector<std::string> TLevelFile::ImageNames() const {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    for (const std::string& known : names) {
      if (known == name) return;
    }
    names.push_back(name);
  };
  add(SkyImage);
  add(BackgroundImage);
  for (const TLevelBox& box : Boxes) add(box.ImageName);
  return names;
}

// The last marker wins when there are several, and the result is nullptr when there is none. The
// pointer leads into Boxes and must not outlive it.
const TLevelBox* TLevelFile::StartMarker() const {
  const TLevelBox* start = nullptr;
  for (const TLevelBox& box : Boxes) {
    if (box.SpriteType == SpriteKind::StartMarker) start = &box;
  }
  return start;
}

// The finish has no kind of its own: it is an animated decoration whose CollideType is Finish, so
// both conditions are needed. Again the last match wins.
const TLevelBox* TLevelFile::EndMarker() const {
  const TLevelBox* end = nullptr;
  for (const TLevelBox& box : Boxes) {
    if (box.SpriteType == SpriteKind::Animated && box.CollideType == CollideKind::Finish) end = &box;
  }
  return end;
}

// Straight-line distance between the markers, with the fraction cut off: start 100,200 and end
// 400,600 give 500. A missing marker counts as 0,0, so without the start the same end gives 721,
// and with neither marker the result is 0. Using double keeps the squares from overflowing an int.
int TLevelFile::RoadLength() const {
  const TLevelBox* start = StartMarker();
  const TLevelBox* end = EndMarker();
  const double dx = (end ? end->StaticX : 0) - (start ? start->StaticX : 0);
  const double dy = (end ? end->StaticY : 0) - (start ? start->StaticY : 0);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

TLevelFile ParseLevelText(std::string_view text, const std::string& fileName, TLevelRules rules) {
  TKSIniFile ini;
  try {
    // Only the parsing is inside the try block; the reader below already throws ELevelFile and its
    // message passes through unchanged.
    ini.Parse(text);
  } catch (const EIniFormat& error) {
    throw ELevelFile(fileName + ": " + LevelTextName + " is not INI text (line " + std::to_string(error.Line()) +
                     ": " + error.what() + ")");
  }
  return TLevelReader(ini, fileName, rules).Read();
}

TLevelFile ReadLevelBytes(std::span<const std::uint8_t> bytes, const std::string& fileName, TLevelRules rules) {
  TPackedStreams container;
  // The key has to be in place before LoadFromBytes, which takes nothing but the bytes. A
  // container that fails to load and one that loads without the level text are reported as
  // separate faults.
  container.Key = DefaultContainerKey();
  try {
    container.LoadFromBytes(bytes);
  } catch (const ECorruptFile& error) {
    throw ELevelFile(fileName + ": not a level container (" + error.what() + ")");
  }
  std::string text;
  if (!container.GetStream(LevelTextName, text)) {
    throw ELevelFile(fileName + ": the container holds no " + LevelTextName);
  }
  return ParseLevelText(text, fileName, rules);
}

TLevelFile ReadLevelFile(const std::string& path, TLevelRules rules) {
  std::error_code error;
  // The error_code overloads keep the file system calls from throwing their own exception type, so
  // a path that cannot be examined also ends as ELevelFile.
  if (!std::filesystem::is_regular_file(path, error)) throw ELevelFile(path + ": level file not found");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Checked before reading, so an oversized file never gets into memory. The limit is 67108864
  // bytes, and a file of exactly that size is still accepted.
  if (error || size > kMaxLevelFileBytes) throw ELevelFile(path + ": level file is unreadable or too large");
  // Binary mode matters on Windows, where text mode would alter line-end bytes inside the packed
  // data.
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed opening leaves the stream in a failed state and the byte vector empty; this reports
  // it as a read fault before the container code sees the empty input.
  if (!in.good() && !in.eof()) throw ELevelFile(path + ": level file cannot be read");
  return ReadLevelBytes(bytes, path, rules);
}

TLevelSummary SummarizeLevel(const TLevelFile& level) {
  TLevelSummary summary;
  summary.Boxes = static_cast<int>(level.Boxes.size());
  for (const TLevelBox& box : level.Boxes) {
    ++summary.ByKind[box.SpriteType];
    if (SpriteKind::IsPhysics(box.SpriteType)) ++summary.Physics;
  }
  summary.Joints = static_cast<int>(level.Joints.size());
  summary.Links = static_cast<int>(level.Links.size());
  // HasStart and HasEnd are separate flags because 0,0 is a valid place for a marker and could not
  // stand for "none".
  if (const TLevelBox* start = level.StartMarker()) {
    summary.HasStart = true;
    summary.StartX = start->StaticX;
    summary.StartY = start->StaticY;
  }
  if (const TLevelBox* end = level.EndMarker()) {
    summary.HasEnd = true;
    summary.EndX = end->StaticX;
    summary.EndY = end->StaticY;
  }
  summary.RoadLength = level.RoadLength();
  return summary;
}

std::string FormatLevelSummary(const TLevelFile& level, const std::string& fileName) {
  // Indexed by SpriteType, so the order must follow the kind numbers. A new kind needs its text
  // here: an array entry without one would be a null pointer, which must not be streamed.
  static constexpr const char* kKindNames[SpriteKind::CatapultCount] = {
      "decoration",      "animated decoration", "solid block",     "animated solid block", "start marker",
      "patrolling enemy", "physics object",      "animated physics object", "animated object",
      "weapon block",    "catapult target"};
  const TLevelSummary summary = SummarizeLevel(level);
  std::ostringstream out;
  out << fileName << "\n";
  out << "sky " << level.SkyImage << ", background " << level.BackgroundImage << ", camera " << level.CameraX << ","
      << level.CameraY << "\n";
  out << "objects " << summary.Boxes << "\n";
  // Runs over the catapult kinds under either set of rules and leaves out kinds with no objects.
  // Three objects of kind 6 print as "  6 physics object: 3".
  for (int kind = 0; kind < SpriteKind::CatapultCount; ++kind) {
    if (summary.ByKind[kind] > 0) out << "  " << kind << " " << kKindNames[kind] << ": " << summary.ByKind[kind] << "\n";
  }
  out << "joints " << summary.Joints << "\n";
  out << "links " << summary.Links << "\n";
  if (summary.HasStart) {
    out << "start " << summary.StartX << "," << summary.StartY << "\n";
  } else {
    out << "start none\n";
  }
  if (summary.HasEnd) {
    out << "end " << summary.EndX << "," << summary.EndY << "\n";
  } else {
    out << "end none\n";
  }
  out << "road " << summary.RoadLength << "\n";
  return out.str();
}
