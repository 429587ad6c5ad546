#include "GuiTestEngine.h"

#include <SDL.h>

#include <string>

#include "game/KSCommands.h"
#include "game/KSGuiScreens.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "sound/KSNullSoundBackend.h"
#include "sound/KSSoundEngine.h"

namespace {

TKSRunOptions HeadlessOptions() {
  TKSRunOptions options;
  options.Headless = true;
  return options;
}

void AddPicture(TKitImages& images, const std::string& name, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0xFF808080u);
  const bool added = images.AddSurface(name, *surface, width, height) != nullptr;
  SDL_FreeSurface(surface);
  ASSERT_TRUE(added) << images.LastError();
}

// Printable ASCII and a few letters beyond it, all of one pitch.
std::string FontXml() {
  std::string xml = R"(<font name="Test" size="16" lineheight="20" ascent="16">)";
  auto glyph = [&xml](int code) {
    xml += "<glyph code=\"" + std::to_string(code) + R"(" x="0" y="0" w="8" h="16" ox="0" oy="2" adv="10"/>)";
  };
  for (int code = 32; code < 127; ++code) glyph(code);
  for (int code : {0xE4, 0xF6, 0xFC, 0x20AC}) glyph(code);
  return xml + "</font>";
}

}  // namespace

TGuiTest::TGuiTest() : Form(HeadlessOptions()), EngineObject(Form, HeadlessOptions()) {
  Engine = &EngineObject;
  InstallGame(EngineObject);
  TKSEngine& e = EngineObject;
  e.InTransition = false;
  e.Device = MakeOwned<TKitDevice>();
  EXPECT_TRUE(e.Device->Initialise()) << e.Device->LastError();
  e.Canvas = MakeOwned<TKitCanvas>(*e.Device);
  e.Images = MakeOwned<TKitImages>(*e.Device);
  e.Fonts = MakeOwned<TKitFonts>(*e.Images, *e.Canvas);
  e.GUI = MakeGuiScreens();
  e.GUI->FadeSpeed = 4;
  e.GUI->FrameDelay = 24;
  TKitImages& images = *e.Images;
  AddPicture(images, "nil.engine", 2, 2);
  AddPicture(images, "test.font", 16, 16);
  AddPicture(images, "edit.particle", 8, 8);
  for (const char* name : {"GUI_button.engine", "GUI_button_off.engine", "GUI_button_hover.engine",
                           "GUI_button_down.engine", "GUI_form.engine"}) {
    AddPicture(images, name, TestButtonWidth, TestButtonHeight);
  }
  AddPicture(images, "GUI_checkboxtrue.engine", 20, 20);
  AddPicture(images, "GUI_checkboxfalse.engine", 20, 20);
  AddPicture(images, "GUI_edit.engine", TestEditWidth, TestEditHeight);
  AddPicture(images, "GUI_listboxbutton.engine", TestArrowSize, TestArrowSize);
  AddPicture(images, "GUI_listboxtrackbutton.engine", TestThumbWidth, TestThumbHeight);
  AddPicture(images, "GUI_trackbar.engine", TestTrackWidth, TestTrackHeight);
  AddPicture(images, "GUI_trackbarbutton.engine", TestKnobWidth, TestKnobHeight);
  const int font = e.Fonts->LoadFromXml(FontXml(), "test.font");
  EXPECT_GE(font, 0) << e.Fonts->LastError();
  e.BigFont = font;
  e.SmallFont = font;
  e.SpriteEngine = MakeOwned<TSpriteEngine>();
  e.SpriteEngine->Images = e.Images.get();
  e.SpriteEngine->Canvas = e.Canvas.get();
  e.SoundEngine = MakeOwned<TKSSoundEngine>(std::make_unique<TKSNullSoundBackend>());
  const std::uint8_t sample[] = {0};
  e.SoundEngine->LoadSound("engine_edit.wav", 0, sample);
  e.SoundEngine->OnPlay = [this](const TSound& sound) { PlayedSounds.push_back(sound.Name); };
  ClearCommand();
}

TGuiTest::~TGuiTest() {
  // Sprites go before the services they draw with.
  EngineObject.SpriteEngine.reset();
  Engine = nullptr;
}

void TGuiTest::Step(int n) {
  for (int i = 0; i < n; ++i) {
    Sprites().Move(1.0f);
    Sprites().Dead();
  }
}

void TGuiTest::DrawFrame() {
  EngineObject.Device->Render(KitBlack, [this] { Sprites().Draw(); });
}

void TGuiTest::MouseMove(int x, int y) {
  Sprites().MouseX = x;
  Sprites().MouseY = y;
  Sprites().DispatchMouseMove();
}

void TGuiTest::MouseDown(int x, int y) {
  MouseMove(x, y);
  Sprites().DispatchMouseDown();
}

void TGuiTest::MouseUp(int x, int y) {
  MouseMove(x, y);
  Sprites().DispatchMouseUp();
}

void TGuiTest::ClearCommand() {
  EngineObject.CommandDone = true;
  EngineObject.Command = 255;
}
