// In the real game: a volume knob dragged with the mouse through the engine's own mouse
// handlers follows the pointer over several frames and stops when the button comes up.
#include <gtest/gtest.h>

#include "KSEngine.h"
#include "KSInput.h"
#include "KSTestGame.h"
#include "game/KSGuiScreens.h"
#include "gui/KSTrackBar.h"
#include "kit/Sprites.h"
#include "sound/KSSoundEngine.h"

TEST(GuiDragScenario, MusicKnobFollowsTheMouseUntilTheButtonComesUp) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  ASSERT_NE(engine.GUI, nullptr);
  engine.CommandDone = true;  // the sequencer is held: only this test builds screens
  Screens(engine).ShowGuiOptions();
  game.RunFrames(30);
  engine.InTransition = false;
  auto* knob = dynamic_cast<TKSTrackBarButton*>(engine.SpriteEngine->FindSprite("GuiOptions_OptionsTrackBarMusic_Button"));
  auto* slider = dynamic_cast<TKSTrackBar*>(engine.SpriteEngine->FindSprite("GuiOptions_OptionsTrackBarMusic"));
  ASSERT_NE(knob, nullptr);
  ASSERT_NE(slider, nullptr);
  const int start = static_cast<int>(knob->X);
  const int y = static_cast<int>(knob->Y);
  engine.MouseMove(start, y);
  game.RunFrames(1);
  engine.MouseDown(static_cast<int>(TKSMouseButton::Left));
  for (int step = 1; step <= 4; ++step) {
    engine.MouseMove(start - 15 * step, y);
    game.RunFrames(1);
  }
  game.RunFrames(1);
  EXPECT_TRUE(knob->Dragging);
  EXPECT_FLOAT_EQ(knob->X, static_cast<float>(start - 60));
  engine.MouseUp(static_cast<int>(TKSMouseButton::Left));
  game.RunFrames(1);
  EXPECT_FALSE(knob->Dragging);
  engine.MouseMove(start, y);
  game.RunFrames(2);
  EXPECT_FLOAT_EQ(knob->X, static_cast<float>(start - 60));
  EXPECT_EQ(slider->GetPosition(), engine.SoundEngine->MusicTarget);
}
