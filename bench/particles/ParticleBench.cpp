// Keeps about 5,000 live particles (bursts, dust emitters, single particles, springs,
// labels and their camera twins) moving and drawing in the headless renderer and prints
// the milliseconds a frame takes.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KSCamera.h"
#include "KSEngine.h"
#include "KSUnit1.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"
#include "particles/KSCameraParticleSystem.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleLabel.h"
#include "particles/KSParticleSimple.h"
#include "particles/KSParticleSpring.h"
#include "particles/KSParticleStardust.h"

namespace {

// A floor, not a cap: effects are added while the count is below it, and one effect can bring
// several sprites at once.
constexpr int TargetParticles = 5000;
constexpr int WarmupFrames = 100;
constexpr int MeasuredFrames = 400;

// Makes a square of one colour and registers it under name. The surface is freed whether or not
// AddSurface succeeds, and false means that either step failed. The ARGB8888 format lets argb go
// to SDL_FillRect as it stands.
bool AddPicture(TKitImages& images, const std::string& name, int size, std::uint32_t argb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  SDL_FillRect(surface, nullptr, argb);
  const bool added = images.AddSurface(name, *surface, size, size) != nullptr;
  SDL_FreeSurface(surface);
  return added;
}

// Gives the characters 32 to 126 one and the same 8 x 16 cell, so the 16-pixel bench.font picture
// is large enough for the whole font.
std::string FontXml() {
  std::string xml = R"(<font name="Bench" size="16" lineheight="20" ascent="16">)";
  for (int code = 32; code < 127; ++code) {
    xml += "<glyph code=\"" + std::to_string(code) + R"(" x="0" y="0" w="8" h="16" ox="0" oy="2" adv="10"/>)";
  }
  return xml + "</font>";
}

float RandomCoordinate(TKSEngine& engine, int range) { return static_cast<float>(engine.Random(range)); }

// Puts a screen point's effect there: a world twin at the world point under it.
void Place(TSprite& sprite, TKSWorldPlace* world, float x, float y, const TKSCamera& camera) {
  // world is null for a sprite that is no camera twin. With the camera at X 50, screen x 100
  // becomes WorldX 150 for a twin and plain X 100 for the others.
  if (world != nullptr) {
    world->WorldX = x + camera.X;
    world->WorldY = y + camera.Y;
  } else {
    sprite.X = x;
    sprite.Y = y;
  }
}

// One new effect of a random kind; the emitters bring their particles with them.
void SpawnEffect(TKSEngine& engine, TSpriteEngine& sprites) {
  // Kinds 0 to 3 are bursts, 4 and 5 dust, 6 and 7 groups of ten loose particles, 8 a spring and 9
  // a label. Kinds 0 and 4 make camera twins; a label draws a second number to decide.
  const int kind = engine.Random(10);
  const float x = RandomCoordinate(engine, 800);
  const float y = RandomCoordinate(engine, 600);
  if (kind < 4) {
    TKSParticleFireworks* burst = kind == 0 ? new TKSCameraParticleFireworks(&sprites) : new TKSParticleFireworks(&sprites);
    burst->SetImage("spark.particle");
    burst->BlendingEffect = 5;
    burst->Count = 15;
    burst->Life = 30;
    burst->LifeRange = 20;
    burst->Gravity = 0.02f;
    burst->RedRange = 63;
    if (kind == 0) {
      // burst is held by its base type, so the cast is needed to reach the twin's Burst, which is
      // given a world point. It cannot yield null here, because kind 0 made a twin above.
      dynamic_cast<TKSCameraParticleFireworks*>(burst)->Burst(x + engine.Camera->X, y + engine.Camera->Y, 2);
    } else {
      burst->Burst(x, y, 2);
    }
  } else if (kind < 6) {
    auto* dust = kind == 4 ? new TKSCameraParticleStardust(&sprites) : new TKSParticleStardust(&sprites);
    dust->SetImage("dust.particle");
    dust->MaxCount = 40;
    dust->EmitChance = 2;
    dust->Life = 20;
    dust->Direction = 192;
    // The cast gives null for plain dust, which sends Place to its screen branch.
    Place(*dust, dynamic_cast<TKSCameraParticleStardust*>(dust), x, y, *engine.Camera);
  } else if (kind < 8) {
    for (int i = 0; i < 10; ++i) {
      auto* particle = new TKSParticleSimple(&sprites);
      particle->SetImage("spark.particle");
      particle->Life = static_cast<std::uint8_t>(20 + engine.Random(40));
      particle->FadeSpeed = 8;
      particle->Direction = static_cast<std::uint8_t>(engine.Random(256));
      particle->Speed = 1.5f;
      particle->Spin = 0.1f;
      particle->X = x;
      particle->Y = y;
    }
  } else if (kind == 8) {
    auto* spring = new TKSParticleSpring(&sprites);
    spring->SetImage("coin.particle");
    spring->X = x;
    spring->Y = y;
  } else {
    auto* label = engine.Random(2) == 0 ? new TKSCameraParticleLabel(&sprites) : new TKSParticleLabel(&sprites);
    label->FontIndex = engine.SmallFont;
    // A draw of 4 gives 10 * (1 + 4) = 50 and, with the sign put in front on the next line, the
    // text +50.
    label->Text = std::to_string(10 * (1 + engine.Random(50)));
    label->Text.insert(label->Text.begin(), '+');
    label->Speed = 0.5f;
    label->Hold = 30;
    Place(*label, dynamic_cast<TKSCameraParticleLabel*>(label), x, y, *engine.Camera);
  }
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  // The last argument, 0, keeps a driver that is already set in the environment. The call has to
  // come before SDL starts its video part.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  TKSRunOptions options;
  options.Headless = true;
  TForm1 form(options);
  TKSEngine engine(form, options);
  // The global points at a local object, so it is set back to nullptr at the end of the run,
  // before that object goes.
  Engine = &engine;
  engine.Device = MakeOwned<TKitDevice>();
  if (!engine.Device->Initialise()) {
    std::fprintf(stderr, "device: %s\n", engine.Device->LastError().c_str());
    return 1;
  }
  // The order matters: the canvas and the images take the device, and the fonts take the images
  // and the canvas.
  engine.Canvas = MakeOwned<TKitCanvas>(*engine.Device);
  engine.Images = MakeOwned<TKitImages>(*engine.Device);
  engine.Fonts = MakeOwned<TKitFonts>(*engine.Images, *engine.Canvas);
  bool pictures = AddPicture(*engine.Images, "nil.engine", 2, 0x00000000u);
  // The call stands to the left of && so that it runs even after an earlier picture failed, and
  // that failure still sticks.
  pictures = AddPicture(*engine.Images, "bench.font", 16, 0xFFFFFFFFu) && pictures;
  pictures = AddPicture(*engine.Images, "spark.particle", 8, 0xFFFFE0A0u) && pictures;
  pictures = AddPicture(*engine.Images, "dust.particle", 6, 0xFFC0C0FFu) && pictures;
  pictures = AddPicture(*engine.Images, "coin.particle", 24, 0xFFFFD000u) && pictures;
  const int font = engine.Fonts->LoadFromXml(FontXml(), "bench.font");
  if (!pictures || font < 0) {
    std::fprintf(stderr, "could not build the bench pictures\n");
    return 1;
  }
  engine.SmallFont = font;
  engine.BigFont = font;
  engine.SpriteEngine = MakeOwned<TSpriteEngine>();
  engine.SpriteEngine->Images = engine.Images.get();
  engine.SpriteEngine->Canvas = engine.Canvas.get();
  engine.Camera = MakeOwned<TKSCamera>(800, 600);
  TSpriteEngine& sprites = *engine.SpriteEngine;

  std::chrono::steady_clock::duration moveTime{};
  std::chrono::steady_clock::duration drawTime{};
  std::chrono::steady_clock::duration frameTime{};
  long long liveSum = 0;
  // Refilling happens before the clock is read, so spawning is not timed. The first pass does the
  // bulk of the filling, within the warm-up.
  for (int frame = 0; frame < WarmupFrames + MeasuredFrames; ++frame) {
    while (sprites.SpriteCount() < TargetParticles) SpawnEffect(engine, sprites);
    engine.Camera->X += 1.0f;  // the world twins scroll
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn;
    // Draw, move and sweep run inside the callback, and drawn splits the span. What Render does
    // before the callback falls to draw and what it does afterwards falls to move+sweep, so the
    // two add up to the whole frame.
    engine.Device->Render(KitBlack, [&] {
      sprites.Draw();
      drawn = std::chrono::steady_clock::now();
      sprites.Move(1.0f);
      sprites.Dead();
    });
    const auto end = std::chrono::steady_clock::now();
    if (frame >= WarmupFrames) {
      drawTime += drawn - start;
      moveTime += end - drawn;
      frameTime += end - start;
      // Taken after the sweep, so the average can lie below the target.
      liveSum += sprites.SpriteCount();
    }
  }
  std::printf("particles: %d frames, %.0f live sprites on average (target %d)\n", MeasuredFrames,
              static_cast<double>(liveSum) / MeasuredFrames, TargetParticles);
  std::printf("draw %.3f ms/frame, move+sweep %.3f ms/frame, whole frame %.3f ms/frame\n",
              Milliseconds(drawTime) / MeasuredFrames, Milliseconds(moveTime) / MeasuredFrames,
              Milliseconds(frameTime) / MeasuredFrames);
  // The sprite engine goes first, while Engine, the images and the canvas are still there.
  engine.SpriteEngine.reset();
  Engine = nullptr;
  return 0;
}
