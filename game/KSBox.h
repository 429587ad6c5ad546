#pragma once
// A level object: one "Box" section of a level file, or an item of the bonus rain. It
// patrols, turns, bubbles, is lowered by a switch, reports itself under the mouse, and is
// placed on the screen from its world position, its body or the camera every tick.
#include "game/KSLevelObject.h"

class TKitStateHash;

class TBox : public TLevelObject {
 public:
  explicit TBox(TSprite* parent);

  void DoMove(float delta) override;
  void DoCollision(TSprite* other) override;
  // Its DoCollision does nothing: only the hero's, the weapon's and the ball's act on it.
  bool CollisionActs() const override { return false; }
  const char* ClassName() const override { return "TBox"; }
  void HashState(TKitStateHash& hash) const override;
  void Kill() override;

  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseMove() override;

  // Starts its animation as the level file describes it (own image, Frames patterns at
  // AnimSpeed, looped); running at once unless it waits for its trigger.
  void StartAnimation();
  // Plays its animation once from the first pattern (a weapon trigger or a breakable).
  void PlayOnce();

 private:
  void Patrol();
  void PlaceOnScreen();
  void Bubble();
  void Lower();
};

// Every level object still in play (alive and active) among the top-level sprites.
template <typename Visit>
void ForEachActiveBox(const TSpriteEngine& sprites, Visit&& visit) {
  for (int i = 0; i < sprites.Count(); ++i) {
    const auto* box = dynamic_cast<const TBox*>(sprites.Items(i));
    if (box != nullptr && !box->IsDead() && box->Active) visit(*box);
  }
}
