// Every effect kind spawned over a real headless game on the built art; the frame is
// kept as particles_scenario.png in the test's working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "KSCamera.h"
#include "KSEngine.h"
#include "KSTestGame.h"
#include "kit/KitArchive.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"
#include "particles/KSButterfly.h"
#include "particles/KSCameraParticleSystem.h"
#include "particles/KSParticleExplode.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleLabelBomb.h"
#include "particles/KSParticleLabelStretch.h"
#include "particles/KSParticlePathdust.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSpring.h"
#include "particles/KSParticleStardust.h"

namespace {

constexpr int Top = 5000;  // above every scene and screen

// Lit pixels (not the clear colour) inside a rectangle of the screen.
int LitPixels(const std::vector<std::uint32_t>& pixels, int left, int top, int right, int bottom, std::uint32_t clear) {
  int lit = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // The pixels lie row by row, 800 to a row, so (400, 150) is entry 150 * 800 + 400 = 120400.
      // Right and bottom are exclusive. Nothing is checked here, so the rectangle has to lie
      // within the screen.
      if (pixels[static_cast<std::size_t>(y) * 800u + static_cast<std::size_t>(x)] != clear) ++lit;
    }
  }
  return lit;
}

}  // namespace

// Effects are placed about the screen, run together for 20 frames and then looked for in the
// pixels read back. An effect that is moved needs its rectangle at the end of the test moved with
// it.
TEST(ParticleScenario, EveryEffectKindShowsOnScreen) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  // Start-up may not have made a camera by now, but the camera fireworks and the camera position
  // set below need one.
  if (engine.Camera == nullptr) engine.Camera = MakeOwned<TKSCamera>(800, 600);
  TSpriteEngine& sprites = *engine.SpriteEngine;
  // Leave the start-up command running; the effects go over whatever it shows.
  game.RunFrames(3);
  // Hide what start-up made, so only the effects are on the frame.
  for (int i = 0; i < sprites.Count(); ++i) sprites.Items(i)->Visible = false;
  // One flat colour behind the effects lets any differing pixel count as lit.
  engine.BackColor = {0, 0, 0};
  // Level pictures come with a level; these two are taken from the archive here.
  for (const char* key : {"special_item1.level", "butterfly.level"}) {
    // Stops the test here if a picture is missing, before the exploder and the butterfly ask for
    // it by name.
    ASSERT_NE(engine.Images->LoadFromArchive(*engine.ImageArchive, key), nullptr) << key;
  }

  auto* burst = new TKSParticleFireworks(&sprites);
  burst->SetImage("firework.particle");
  burst->BlendingEffect = 5;
  burst->Count = 15;
  burst->Life = 40;
  burst->Speed = 2.0f;
  burst->SpeedRange = 1.0f;
  burst->RedRange = 120;
  burst->Burst(150, 150, Top);

  auto* dust = new TKSParticleStardust(&sprites);
  dust->SetImage("dust.particle");
  dust->MaxCount = 200;
  dust->EmitChance = 1;
  dust->Life = 30;
  dust->Direction = 192;
  dust->Gravity = 0.02f;
  dust->X = 400;
  dust->Y = 150;
  dust->SetZ(Top);

  auto* path = new TKSParticlePathdust(&sprites);
  path->SetDustImage("menu.particle");
  path->EmitChance = 1;
  path->Life = 30;
  // At 0.02 a frame, 20 frames cover less than half of the first leg, so the dust stays near the
  // bottom of the circle, around (650, 230).
  path->PathSpeed = 0.02f;
  path->SetZ(Top);
  path->SetCircle(TKitPoint{650, 150}, 80);

  auto* exploder = new TKSParticleSpriteExplode(&sprites);
  exploder->SetExplodeImage("special_item1.level");
  exploder->Speed = 0.6f;
  exploder->Gravity = 0.0f;
  exploder->X = 120;
  exploder->Y = 330;
  exploder->SetZ(Top);
  exploder->Explode();

  auto* spring = new TKSParticleSpring(&sprites);
  spring->SetImage("life.particle");
  spring->X = 330;
  spring->Y = 400;
  spring->SetZ(Top);

  auto* label = new TKSParticleLabel(&sprites);
  label->FontIndex = engine.BigFont;
  label->Text = "+250";
  label->Hold = 60;
  label->Speed = 0.5f;
  label->X = 460;
  label->Y = 360;
  label->SetZ(Top);

  auto* bomb = new TKSParticleLabelBomb(&sprites);
  bomb->FontIndex = engine.BigFont;
  // Shorter than the 20 frames run below, so the bomb has gone off by the time Exploded is
  // checked.
  bomb->Delay = 12;
  bomb->Colors.First = KitColor(255, 220, 64);
  bomb->Colors.Second = KitColor(255, 128, 0);
  bomb->SetText(560, 330, "BOOM", Top);
  bomb->SetZ(Top);

  auto* stretch = new TKSParticleLabelStretch(&sprites);
  stretch->FontIndex = engine.BigFont;
  stretch->Mode = 1;
  stretch->Text = "WELL DONE";
  stretch->MaxSpacing = stretch->StretchWidth(stretch->Text) / 3.0f;
  stretch->Colors.First = KitColor(200, 255, 200);
  stretch->Y = 520;
  stretch->SetZ(Top);

  // Affects only the effects placed in the world; the others here use screen positions and stay
  // where they were put. World 1700 less 1000 is screen 700.
  engine.Camera->X = 1000;
  engine.Camera->Y = 0;
  auto* world = new TKSCameraParticleFireworks(&sprites);
  world->SetImage("firework.particle");
  world->BlendingEffect = 5;
  world->Count = 12;
  world->Life = 40;
  world->Burst(1700, 470, Top);  // screen (700, 470)

  auto* butterfly = new TKSMyButterfly(&sprites);
  butterfly->SetImageName("butterfly.level");
  // The limits are max Y 600, max X 800, min Y 420, min X 560, which keeps the butterfly in the
  // bottom right corner.
  butterfly->Start(5, 99, 600, 800, 420, 560);
  butterfly->FadeIn(255, 255, 255, 10.0f);
  butterfly->SetZ(Top);

  // Long enough for the emitters to fill and the bomb to burst, yet shorter than the lives of 30
  // and 40 and the label's Hold of 60, so the effects are still in view.
  game.RunFrames(20);
  const std::string shot = (std::filesystem::current_path() / "particles_scenario.png").string();
  ASSERT_TRUE(engine.Device->SaveScreenshot(shot));
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(engine.Device->ReadScreen(pixels));
  // The top left pixel gives the background in the same format as the rest of the buffer. This
  // holds as long as no effect is drawn in that corner.
  const std::uint32_t clear = pixels[0];
  // The limits are low minimums and not exact counts, because the particles spread at random from
  // run to run.
  EXPECT_GT(LitPixels(pixels, 50, 50, 250, 250, clear), 30) << "fireworks";
  EXPECT_GT(LitPixels(pixels, 330, 50, 470, 200, clear), 10) << "stardust";
  EXPECT_GT(LitPixels(pixels, 550, 50, 750, 250, clear), 10) << "path dust";
  EXPECT_GT(LitPixels(pixels, 40, 250, 260, 450, clear), 100) << "exploded picture";
  EXPECT_GT(LitPixels(pixels, 280, 330, 400, 470, clear), 30) << "spring";
  EXPECT_GT(LitPixels(pixels, 440, 320, 540, 400, clear), 30) << "label";
  EXPECT_GT(LitPixels(pixels, 540, 280, 800, 420, clear), 30) << "label bomb letters";
  // The band spans the full width because the test gives this label a Y but no X.
  EXPECT_GT(LitPixels(pixels, 0, 515, 800, 570, clear), 50) << "stretch label";
  EXPECT_GT(LitPixels(pixels, 620, 400, 780, 540, clear), 10) << "camera fireworks";
  EXPECT_TRUE(bomb->Exploded);
}
