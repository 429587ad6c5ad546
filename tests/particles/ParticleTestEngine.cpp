#include "ParticleTestEngine.h"

#include <SDL.h>

#include <functional>
#include <string>

#include "KSCamera.h"
#include "game/KSCommands.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"

namespace {

TKSRunOptions HeadlessOptions() {
  TKSRunOptions options;
  options.Headless = true;
  options.Seed = 7;
  return options;
}

void AddPicture(TKitImages& images, const std::string& name, int width, int height, std::uint32_t argb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, argb);
  const bool added = images.AddSurface(name, *surface, width, height) != nullptr;
  SDL_FreeSurface(surface);
  ASSERT_TRUE(added) << images.LastError();
}

std::string FontXml() {
  std::string xml = R"(<font name="Test" size="16" lineheight="20" ascent="16">)";
  for (int code = 32; code < 127; ++code) {
    xml += "<glyph code=\"" + std::to_string(code) + R"(" x="0" y="0" w="8" h="16" ox="0" oy="2" adv="10"/>)";
  }
  return xml + "</font>";
}

}  // namespace

TParticleTest::TParticleTest() : Form(HeadlessOptions()), EngineObject(Form, HeadlessOptions()) {
  Engine = &EngineObject;
  InstallGame(EngineObject);
  TKSEngine& e = EngineObject;
  e.InTransition = false;
  e.Device = MakeOwned<TKitDevice>();
  EXPECT_TRUE(e.Device->Initialise()) << e.Device->LastError();
  e.Canvas = MakeOwned<TKitCanvas>(*e.Device);
  e.Images = MakeOwned<TKitImages>(*e.Device);
  e.Fonts = MakeOwned<TKitFonts>(*e.Images, *e.Canvas);
  TKitImages& images = *e.Images;
  AddPicture(images, "nil.engine", 2, 2, 0x00000000u);
  AddPicture(images, "test.font", 16, 16, 0xFFFFFFFFu);
  AddPicture(images, "menu.particle", TestDotSize, TestDotSize, 0xFFFFFFFFu);
  AddPicture(images, "dust.particle", TestDotSize, TestDotSize, 0xFFFFD080u);
  AddPicture(images, "crate.image", TestPictureWidth, TestPictureHeight, 0xFF9060FFu);
  AddPicture(images, "cursor_up.engine", TestCursorSize, TestCursorSize, 0xFFFF0000u);
  AddPicture(images, "cursor_down.engine", TestCursorSize, TestCursorSize, 0xFF00FF00u);
  AddPicture(images, "butterfly.image", TestButterflySize, TestButterflySize, 0xFFFFFF00u);
  const int font = e.Fonts->LoadFromXml(FontXml(), "test.font");
  EXPECT_GE(font, 0) << e.Fonts->LastError();
  e.BigFont = font;
  e.SmallFont = font;
  e.SpriteEngine = MakeOwned<TSpriteEngine>();
  e.SpriteEngine->Images = e.Images.get();
  e.SpriteEngine->Canvas = e.Canvas.get();
  e.Camera = MakeOwned<TKSCamera>(e.Device->Width, e.Device->Height);
}

TParticleTest::~TParticleTest() {
  // Sprites go before the services they draw with.
  EngineObject.SpriteEngine.reset();
  Engine = nullptr;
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
  std::function<int(const TSprite&)> count = [&](const TSprite& sprite) {
    int n = name == sprite.ClassName() ? 1 : 0;
    for (int i = 0; i < sprite.Count(); ++i) n += count(*sprite.Items(i));
    return n;
  };
  return count(Sprites()) - (name == Sprites().ClassName() ? 1 : 0);
}
