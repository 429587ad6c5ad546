/*
 * Builds a small engine with solid pictures of fixed sizes and advances its sprite tree by hand.
 * Both drivers work inside a device render callback: Step moves and sweeps without drawing the
 * tree, while Frame draws first, so a sprite is shown before it moves or is swept.
 */
#include "ParticleTestEngine.h"

#include <functional>
#include <string>

#include "KSCamera.h"
#include "kit/KitDevice.h"

TParticleTest::TParticleTest() : TSmallEngine(SmallEngineOptions(7)) {
  TKSEngine& e = EngineObject;
  AddPicture("nil.engine", 2, 2, 0x00000000u);
  AddPicture("test.font", 16, 16, 0xFFFFFFFFu);
  AddPicture("menu.particle", TestDotSize, TestDotSize, 0xFFFFFFFFu);
  AddPicture("dust.particle", TestDotSize, TestDotSize, 0xFFFFD080u);
  AddPicture("crate.image", TestPictureWidth, TestPictureHeight, 0xFF9060FFu);
  AddPicture("cursor_up.engine", TestCursorSize, TestCursorSize, 0xFFFF0000u);
  AddPicture("cursor_down.engine", TestCursorSize, TestCursorSize, 0xFF00FF00u);
  AddPicture("butterfly.image", TestButterflySize, TestButterflySize, 0xFFFFFF00u);
  LoadTestFont();
  e.Camera = MakeOwned<TKSCamera>(e.Device->Width, e.Device->Height);
}

TParticleTest::~TParticleTest() {
  // Sprites go before the services they draw with.
  EngineObject.SpriteEngine.reset();
}

void TParticleTest::Step(int n) {
  for (int i = 0; i < n; ++i) {
    EngineObject.Device->Render(KitBlack, [this] {
      Sprites().Move(1.0f);
      Sprites().Dead();
    });
  }
}

void TParticleTest::Frame() {
  EngineObject.Device->Render(KitBlack, [this] {
    Sprites().Draw();
    Sprites().Move(1.0f);
    Sprites().Dead();
  });
}

int TParticleTest::CountClass(const std::string& name) const {
  // A std::function rather than auto, because the lambda has to call itself for the children.
  std::function<int(const TSprite&)> count = [&](const TSprite& sprite) {
    int n = name == sprite.ClassName() ? 1 : 0;
    for (int i = 0; i < sprite.Count(); ++i) n += count(*sprite.Items(i));
    return n;
  };
  // The walk starts at the sprite engine, itself a sprite, so a match on the root is taken off
  // again.
  return count(Sprites()) - (name == Sprites().ClassName() ? 1 : 0);
}
