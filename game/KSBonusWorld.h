#pragma once
// The stage's dealings with the physics world as a whole (its joints, clearing it),
// apart from the units that speak the level vocabulary.
namespace ksbonus {

// Joins the bodies of the world at those indices with a revolute joint at the anchor.
void JoinBodies(int bodyIndex1, int bodyIndex2, float anchorX, float anchorY, float biasFactor, float softness);
// Drops every body and joint of the world.
void ClearWorld();

}  // namespace ksbonus
