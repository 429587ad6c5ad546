// Reads a level from arbitrary bytes. The first byte chooses the layer: odd = the bytes
// are a whole level container; even = the rest is the map.ini text, packed into a valid
// container, so the INI reader and the level checks are reached as well.
// Checks: no crash or leak; a refused level says so by ELevelFile only; an accepted level
// keeps every bound the game relies on.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/KSLevelFile.h"
#include "game/KSLevelTypes.h"
#include "../FuzzContainerInput.h"
#include "streams/KSPackedStreams.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool InWorld(int value, int extent) { return value >= -LevelWorldMargin && value <= extent + LevelWorldMargin; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  TPackedStreams packer;
  packer.Key = DefaultContainerKey();
  packer.Encrypted = true;
  const std::vector<std::uint8_t> file = ContainerFromFuzzInput(data, size, std::move(packer), LevelTextName);
  TLevelFile level;
  try {
    level = ReadLevelBytes(file, "fuzz.ksc");
  } catch (const ELevelFile&) {
    return 0;
  }
  Require(level.Boxes.size() <= static_cast<std::size_t>(MaxLevelBoxes));
  Require(level.Joints.size() <= static_cast<std::size_t>(MaxLevelJoints));
  for (const TLevelBox& box : level.Boxes) {
    Require(box.SpriteType >= 0 && box.SpriteType < SpriteKind::Count);
    Require(!box.Name.empty());
    Require(InWorld(box.StaticX, LevelWorldWidth) && InWorld(box.StaticY, LevelWorldHeight));
    Require(box.BodyWidth >= 0 && box.BodyHeight >= 0 && box.Mass >= 0);
  }
  // Every joint holds two physics objects of the level, not both immovable.
  auto physicsObject = [&level](const std::string& name) -> const TLevelBox* {
    const TLevelBox* found = nullptr;
    for (const TLevelBox& box : level.Boxes) {
      if (box.Name == name) found = &box;
    }
    return found && SpriteKind::IsPhysics(found->SpriteType) ? found : nullptr;
  };
  for (const TLevelJoint& joint : level.Joints) {
    const TLevelBox* first = physicsObject(joint.Box1Name);
    const TLevelBox* second = physicsObject(joint.Box2Name);
    Require(first != nullptr && second != nullptr && first != second);
    Require(first->Mass != 0 || second->Mass != 0);
  }
  (void)FormatLevelSummary(level, "fuzz.ksc");
  return 0;
}
