#include "game/KSHud.h"

THud::THud(TSprite* parent) : TSpriteEx(parent) {}
THud::~THud() = default;
void THud::DoMove(float delta) { TSpriteEx::DoMove(delta); }
void THud::DoDraw() { TSpriteEx::DoDraw(); }
void THud::Kill() { Dead(); }
float THud::RoadScale() const { return 1.0f; }
void THud::MakeChild(const char* /*name*/, const char* /*image*/, float /*x*/, float /*y*/, int /*z*/) {}
TSpriteEx* THud::Child(const char* /*name*/) const { return nullptr; }
