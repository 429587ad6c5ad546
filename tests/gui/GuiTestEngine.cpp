/*
 * Builds the engine that the GUI control tests run on and drives it by hand. The constructor adds
 * grey pictures of known sizes, a test font, the GUI screens and a sound engine with a silent
 * backend whose OnPlay hook records sound names. Mouse helpers set the pointer position before
 * they dispatch, and time passes only when a test calls Step.
 */
#include "GuiTestEngine.h"

#include <string>

#include "game/KSGuiScreens.h"
#include "kit/KitDevice.h"
#include "sound/KSNullSoundBackend.h"
#include "sound/KSSoundEngine.h"

TGuiTest::TGuiTest() : TSmallEngine(SmallEngineOptions()) {
  TKSEngine& e = EngineObject;
  e.GUI = MakeGuiScreens();
  e.GUI->FadeSpeed = 4;
  e.GUI->FrameDelay = 24;
  constexpr std::uint32_t kGrey = 0xFF808080u;
  AddPicture("nil.engine", 2, 2, kGrey);
  AddPicture("test.font", 16, 16, kGrey);
  AddPicture("edit.particle", 8, 8, kGrey);
  for (const char* name : {"GUI_button.engine", "GUI_button_off.engine", "GUI_button_hover.engine",
                           "GUI_button_down.engine", "GUI_form.engine"}) {
    AddPicture(name, TestButtonWidth, TestButtonHeight, kGrey);
  }
  AddPicture("GUI_checkboxtrue.engine", 20, 20, kGrey);
  AddPicture("GUI_checkboxfalse.engine", 20, 20, kGrey);
  AddPicture("GUI_edit.engine", TestEditWidth, TestEditHeight, kGrey);
  AddPicture("GUI_listboxbutton.engine", TestArrowSize, TestArrowSize, kGrey);
  AddPicture("GUI_listboxtrackbutton.engine", TestThumbWidth, TestThumbHeight, kGrey);
  AddPicture("GUI_trackbar.engine", TestTrackWidth, TestTrackHeight, kGrey);
  AddPicture("GUI_trackbarbutton.engine", TestKnobWidth, TestKnobHeight, kGrey);
  LoadTestFont({0xE4, 0xF6, 0xFC, 0x20AC});
  e.SoundEngine = MakeOwned<TKSSoundEngine>(std::make_unique<TKSNullSoundBackend>());
  const std::uint8_t sample[] = {0};
  e.SoundEngine->LoadSound("engine_edit.wav", 0, sample);
  // The hook captures this and writes into PlayedSounds, a member that is destroyed after the
  // destructor body. The sound engine therefore has to be reset in that body.
  e.SoundEngine->OnPlay = [this](const TSound& sound) { PlayedSounds.push_back(sound.Name); };
  ClearCommand();
}

TGuiTest::~TGuiTest() {
  // Sprites go before the services they draw with, and nothing reports to the list of
  // played sounds once it is gone.
  EngineObject.SpriteEngine.reset();
  EngineObject.SoundEngine.reset();
}

void TGuiTest::Step(int n) {
  for (int i = 0; i < n; ++i) {
    Sprites().Move(1.0f);
    // Sweeping after each move, not once at the end, means a sprite that died in one step is gone
    // before the next one.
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
  // A press starts with a move, so the controls see the pointer arrive at the spot before the
  // button goes down.
  MouseMove(x, y);
  Sprites().DispatchMouseDown();
}

void TGuiTest::MouseUp(int x, int y) {
  MouseMove(x, y);
  Sprites().DispatchMouseUp();
}

void TGuiTest::ClearCommand() {
  // CommandStarted is the negation of CommandDone, so true here reads as no command started. 255
  // replaces the number left by an earlier command.
  EngineObject.CommandDone = true;
  EngineObject.Command = 255;
}
