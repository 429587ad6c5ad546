// The text effects: the label bomb and the stretch label.
#include <gtest/gtest.h>

#include <vector>

#include "ParticleTestEngine.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleLabelBomb.h"
#include "kit/KitDevice.h"
#include "particles/KSParticleLabelStretch.h"

using ParticleLabelBomb = TParticleTest;

// Shown whole for Delay frames, then one label a letter, each where it stood in the line.
TEST_F(ParticleLabelBomb, BurstsAfterItsDelayKeepingEachLetterInPlace) {
  auto* bomb = new TKSParticleLabelBomb(&Sprites());
  bomb->FontIndex = EngineObject.BigFont;
  bomb->Delay = 60;
  bomb->SetText(200, 150, "BONUS", 7);
  for (int frame = 1; frame < 60; ++frame) {
    Step(1);
    ASSERT_FALSE(bomb->Exploded) << frame;
    ASSERT_EQ(bomb->Count(), 0);
  }
  Step(1);
  ASSERT_TRUE(bomb->Exploded);
  EXPECT_EQ(bomb->Letters, 5);
  ASSERT_EQ(bomb->Count(), 5);
  const char* letters = "BONUS";
  int maxLife = 0;
  for (int i = 0; i < 5; ++i) {
    const auto& label = dynamic_cast<const TKSParticleLabel&>(*bomb->Items(i));
    EXPECT_EQ(label.Text, std::string(1, letters[i]));
    EXPECT_FLOAT_EQ(label.X, 200.0f + static_cast<float>(i) * TestGlyphAdvance);
    EXPECT_FLOAT_EQ(label.Y, 150.0f);
    EXPECT_EQ(label.Z, 7);
    EXPECT_EQ(label.Alpha, 255);
    EXPECT_GE(label.Hold, 8);   // 10 spread by 5
    EXPECT_LE(label.Hold, 12);
    EXPECT_GE(label.FadeSpeed, 8);
    maxLife = std::max(maxLife, 255 / label.FadeSpeed * 2 + label.Hold);
  }
  EXPECT_EQ(bomb->MaxLife, maxLife);
  EXPECT_EQ(bomb->ExplodeAge, -1);
  // The bomb outlives every letter's estimate, then goes with whatever is left.
  Step(maxLife + 1);
  EXPECT_EQ(Sprites().Count(), 1);
  Step(1);
  EXPECT_EQ(Sprites().Count(), 0);
}

TEST_F(ParticleLabelBomb, FadesInBeforeTheBurst) {
  auto* bomb = new TKSParticleLabelBomb(&Sprites());
  bomb->FadeSpeed = 100;
  bomb->SetText(0, 0, "A", 0);
  Step(1);
  EXPECT_EQ(bomb->TSpriteEx::Alpha, 100);
  Step(2);
  EXPECT_EQ(bomb->TSpriteEx::Alpha, 255);
}

struct StretchCase {
  int Mode;
  int FadeStep;
  int HoldFrames;
  int SettleFrames;  // frames until it stops animating
};

class ParticleLabelStretch : public TParticleTest, public ::testing::WithParamInterface<StretchCase> {};

// In, hold for HoldFrames + 1 frames, out over as many frames as it took to come in.
TEST_P(ParticleLabelStretch, SettlesHoldsAndLeavesOnTime) {
  const StretchCase c = GetParam();
  auto* label = new TKSParticleLabelStretch(&Sprites());
  label->FontIndex = EngineObject.BigFont;
  label->Mode = static_cast<std::uint8_t>(c.Mode);
  label->FadeStep = c.FadeStep;
  label->HoldFrames = c.HoldFrames;
  label->Text = "WELL DONE";
  label->MaxSpacing = label->StretchWidth(label->Text);
  EXPECT_FLOAT_EQ(label->MaxSpacing, 80.0f);  // 800 / (9 + 1)
  label->Y = 250.0f;
  Step(1);
  // Mode 0 starts wide and closes; mode 1 starts tight and opens.
  if (c.Mode == 0) {
    EXPECT_GT(label->Spacing, 0.9f * label->MaxSpacing);
  } else {
    EXPECT_LT(label->Spacing, 0.1f * label->MaxSpacing);
  }
  Step(c.SettleFrames - 2);
  EXPECT_TRUE(label->Animating);
  Step(1);
  EXPECT_FALSE(label->Animating);
  EXPECT_EQ(label->TSpriteEx::Alpha, 255);
  EXPECT_FLOAT_EQ(label->Spacing, c.Mode == 0 ? 0.0f : label->MaxSpacing);
  Step(c.HoldFrames);
  EXPECT_FALSE(label->Animating);
  Step(1);
  EXPECT_TRUE(label->Animating);
  EXPECT_FALSE(label->Growing);
  Step(c.SettleFrames - 1);
  ASSERT_EQ(Sprites().Count(), 1);
  Step(1);
  EXPECT_EQ(Sprites().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleLabelStretch,
                         ::testing::Values(StretchCase{0, 5, 10, 51},   // 5 x 51 = 255
                                           StretchCase{0, 10, 0, 26},   // 10 x 26 reaches 255
                                           StretchCase{1, 5, 20, 43}));  // mode 1 steps by 6

// A fixed-pitch font: each letter's x is its index times (advance + spacing), the whole
// line centred on the screen.
TEST_F(TParticleTest, StretchLabelCentresItsLetters) {
  auto* label = new TKSParticleLabelStretch(&Sprites());
  label->FontIndex = EngineObject.BigFont;
  label->Text = "AB";
  EXPECT_FLOAT_EQ(label->StretchWidth("AB"), 800.0f / 3.0f);
  label->Y = 0.0f;
  label->SetAlpha(255);
  std::vector<std::uint32_t> pixels;
  EngineObject.Device->Render(KitBlack, [&] { label->DrawText("AB", 30.0f); });
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  // S = 2 x (10 + 30) = 80: letters at 360 and 400, glyph cells 8 wide from the pen.
  auto lit = [&](int x) { return (pixels[8u * 800u + static_cast<std::size_t>(x)] & 0xFFFFFFu) != 0; };
  EXPECT_FALSE(lit(355));
  EXPECT_TRUE(lit(362));
  EXPECT_FALSE(lit(380));
  EXPECT_TRUE(lit(402));
  EXPECT_FALSE(lit(410));
}
