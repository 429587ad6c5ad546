// The full-screen switch of the window's keys (F11, Alt+Enter) and the options screen's
// full-screen box must tell the same story: the box, the saved setting and the display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KSFullscreen.h"
#include "KSProfileStore.h"
#include "gui/KSCheckBox.h"

namespace {

constexpr const char* kBox = "GuiOptions_OptionsFullscreen";
constexpr int kBoxX = 400;
constexpr int kBoxY = 290;

// A game in a window: a headless one has no full screen to switch.
TKSRunOptions WindowedOptions() {
  TKSRunOptions options = TKSTestGame::DefaultOptions();
  options.Headless = false;
  return options;
}

// Every living box of that name: a screen shown again while its last copy still fades
// out must not leave a stale twin that the switch or the box's command talks to.
std::vector<const TKSCheckBox*> Boxes(const TGuiGame& game) {
  std::vector<const TKSCheckBox*> boxes;
  const TSpriteEngine& sprites = *game.Engine().SpriteEngine;
  for (int i = 0; i < sprites.Count(); ++i) {
    const auto* box = dynamic_cast<const TKSCheckBox*>(sprites.Items(i));
    if (box != nullptr && box->Name == kBox && !box->IsDead()) boxes.push_back(box);
  }
  return boxes;
}

// The box shown, the setting and the display agree.
void ExpectAgreement(const TGuiGame& game, const std::string& after) {
  const TKSEngine& engine = game.Engine();
  const bool display = engine.FullScreen->Active();
  EXPECT_EQ(engine.Profiles->Settings.Fullscreen, display) << after;
  const auto boxes = Boxes(game);
  EXPECT_EQ(boxes.size(), 1u) << after << ": one options screen is meant to be there";
  for (const TKSCheckBox* box : boxes) EXPECT_EQ(box->Checked, display) << after;
}

void F11(TGuiGame& game) {
  game.KeyDown("F11");
  game.KeyUp("F11");
}

void AltEnter(TGuiGame& game) {
  game.KeyDown("Left Alt");
  game.KeyDown("Return");
  game.KeyUp("Return");
  game.KeyUp("Left Alt");
}

class FullScreenSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's dummy video driver gives a window without a display (ctest sets it too), so
    // the test never takes a real display's focus from the window tests.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

TEST_F(FullScreenSwitch, KeysAndTheOptionsBoxAgree) {
  TGuiGame game("Ada", WindowedOptions());
  TKSEngine& engine = game.Engine();
  ASSERT_FALSE(engine.FullScreen->Active());
  game.GUI().ShowGuiOptions();
  game.SettleIn();
  ExpectAgreement(game, "the options opened");

  F11(game);
  EXPECT_TRUE(engine.FullScreen->Active()) << "F11 switches full screen on";
  ExpectAgreement(game, "F11");
  AltEnter(game);
  EXPECT_FALSE(engine.FullScreen->Active()) << "Alt+Enter switches it off";
  ExpectAgreement(game, "Alt+Enter");

  // The box: the setting follows it at once; the display follows it now when the
  // renderer allows, else after the restart the options' Done offers.
  game.ClickAt(kBoxX, kBoxY);
  game.RunFrames(3);
  ASSERT_EQ(Boxes(game).size(), 1u);
  EXPECT_TRUE(Boxes(game).front()->Checked);
  EXPECT_TRUE(engine.Profiles->Settings.Fullscreen);
  if (engine.Profiles->Settings.DirectX9) ExpectAgreement(game, "the box clicked");
  // A key then goes by what the display shows, and the box comes with it.
  F11(game);
  ExpectAgreement(game, "F11 after the box");
  F11(game);
  ExpectAgreement(game, "F11 once more");

  // Keys while the options are closed: the screen shows the switch when it opens again.
  game.GUI().HideGuiOptions();
  game.RunFrames(40);
  ASSERT_TRUE(Boxes(game).empty());
  F11(game);
  game.GUI().ShowGuiOptions();
  game.SettleIn();
  ExpectAgreement(game, "F11 with the options closed");
  F11(game);
  ExpectAgreement(game, "F11 back");
}

// Done and Options again, quickly: the screen is built anew while the last one still
// fades out, and a key pressed then must reach the box that stays.
TEST_F(FullScreenSwitch, TheOptionsShownAgainWhileTheLastFadesOutStillAgree) {
  TGuiGame game("Ada", WindowedOptions());
  TKSEngine& engine = game.Engine();
  game.GUI().ShowGuiOptions();
  game.SettleIn();
  game.GUI().HideGuiOptions();
  game.RunFrames(2);
  game.GUI().ShowGuiOptions();
  game.RunFrames(2);
  F11(game);
  EXPECT_TRUE(engine.FullScreen->Active());
  game.SettleIn();
  ExpectAgreement(game, "F11 while the last options faded out");
  game.ClickAt(kBoxX, kBoxY);
  game.RunFrames(3);
  EXPECT_FALSE(engine.Profiles->Settings.Fullscreen) << "the box's command read another box than the one clicked";
  F11(game);
  ExpectAgreement(game, "F11 after the box");
}

}  // namespace
