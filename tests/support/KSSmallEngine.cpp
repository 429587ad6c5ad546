/*
 * Builds a headless engine by hand, without the full start-up, and fills it with plain pictures
 * and a generated font. The services are made in the order they depend on each other, device first
 * and sprite engine last. The object sets the global Engine pointer, so only one may live at a
 * time.
 */
#include "KSSmallEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/KSCommands.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"

TKSRunOptions SmallEngineOptions(std::optional<std::uint32_t> seed) {
  TKSRunOptions options;
  options.Headless = true;
  options.Seed = seed;
  return options;
}

TSmallEngine::TSmallEngine(const TKSRunOptions& options) : Form(options), EngineObject(Form, options) {
  Engine = &EngineObject;
  InstallGame(EngineObject);
  TKSEngine& e = EngineObject;
  e.InTransition = false;
  e.Device = MakeOwned<TKitDevice>();
  // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
  EXPECT_TRUE(e.Device->Initialise()) << e.Device->LastError();
  e.Canvas = MakeOwned<TKitCanvas>(*e.Device);
  e.Images = MakeOwned<TKitImages>(*e.Device);
  e.Fonts = MakeOwned<TKitFonts>(*e.Images, *e.Canvas);
  e.SpriteEngine = MakeOwned<TSpriteEngine>();
  e.SpriteEngine->Images = e.Images.get();
  e.SpriteEngine->Canvas = e.Canvas.get();
}

TSmallEngine::~TSmallEngine() {
  // Sprites go before the services they draw with.
  EngineObject.SpriteEngine.reset();
  // Cleared last, so that sprites can still reach the global engine while they are destroyed.
  Engine = nullptr;
}

void TSmallEngine::AddPicture(const std::string& name, int width, int height, std::uint32_t argb, int patterns) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width * patterns, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, argb);
  const bool added = EngineObject.Images->AddSurface(name, *surface, width, height) != nullptr;
  // Freed before the check below, since a failed ASSERT leaves the function at once.
  SDL_FreeSurface(surface);
  ASSERT_TRUE(added) << EngineObject.Images->LastError();
}

void TSmallEngine::LoadTestFont(std::initializer_list<int> extraGlyphs) {
  std::string xml = R"(<font name="Test" size="16" lineheight="20" ascent="16">)";
  // The advance of 10 and line height of 20 must agree with TestGlyphAdvance and TestLineHeight in
  // the header.
  auto glyph = [&xml](int code) {
    xml += "<glyph code=\"" + std::to_string(code) + R"(" x="0" y="0" w="8" h="16" ox="0" oy="2" adv="10"/>)";
  };
  for (int code = 32; code < 127; ++code) glyph(code);
  for (int code : extraGlyphs) glyph(code);
  const int font = EngineObject.Fonts->LoadFromXml(xml + "</font>", "test.font");
  EXPECT_GE(font, 0) << EngineObject.Fonts->LastError();
  EngineObject.BigFont = font;
  EngineObject.SmallFont = font;
}
