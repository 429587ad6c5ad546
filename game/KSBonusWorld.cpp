/*
 * Builds revolute joints between bodies of the shared physics world and empties that world;
 * without a world both functions do nothing. Bodies are named by their index in the world's list,
 * so they must be added before they are joined.
 */
#include "game/KSBonusWorld.h"

#include "KSEngine.h"
#include "physics/KSPhysicsWorld.h"

namespace ksbonus {

void JoinBodies(int bodyIndex1, int bodyIndex2, float anchorX, float anchorY, float biasFactor, float softness) {
  TKSEngine& engine = *::Engine;
  if (!engine.World) return;
  const auto& bodies = *engine.World->Bodies();
  // The engine's scratch handle holds the joint while it is built.
  engine.ScratchJoint =
      TPhysicsJoint::Create(bodies.Get(bodyIndex1), bodies.Get(bodyIndex2), TVector2{anchorX, anchorY});
  engine.ScratchJoint->SetBiasFactor(biasFactor);
  engine.ScratchJoint->SetSoftness(softness);
  engine.World->AddJoint(engine.ScratchJoint);
  // Emptied once the world has the joint, so the handle does not carry it into the next call.
  engine.ScratchJoint.reset();
}

void ClearWorld() {
  if (::Engine->World) ::Engine->World->Clear();
}

}  // namespace ksbonus
