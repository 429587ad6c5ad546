#include "game/KSBox.h"

#include "game/KSLevelTypes.h"

TBox::TBox(TSprite* parent) : TKSBoxPhysics(parent) {}

void TBox::DoMove(float delta) { TKSBoxPhysics::DoMove(delta); }
void TBox::DoCollision(TSprite* /*other*/) {}
void TBox::Kill() {
  TKSBoxPhysics::Kill();
  Active = false;
}
void TBox::OnMouseEnter() {}
void TBox::OnMouseLeave() {}
void TBox::OnMouseMove() {}
void TBox::StartAnimation() {}
void TBox::PlayOnce() {}
void TBox::Patrol() {}
void TBox::PlaceOnScreen() {}
void TBox::Bubble() {}
void TBox::Lower() {}
