// A heavy level frame: N crates over a level of 8 x 8 screens, each a fading kit sprite
// with a collision quadrangle that follows its physics body and runs the collision
// search every tick, resting on ledges. Times the move step (sprites, then the world)
// and the draw step apart, with the software renderer (headless) and, where one can be
// made, the accelerated one, as shares of the frame budget at 30 frames per second.
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "kit/Sprites.h"
#include "physics/KSPhysicsWorld.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr double FrameBudgetMs = 1000.0 / 30.0;
constexpr float LevelWidth = 6400.0f;
constexpr float LevelHeight = 4800.0f;
constexpr int LedgeRows = 24;
constexpr float CrateSize = 48.0f;
constexpr float LedgeThickness = 16.0f;
constexpr int WarmUpFrames = 60;
constexpr int TimedFrames = 300;
// Testing every sprite is slow enough at 2000 crates that fewer frames tell as much.
constexpr int AllSpritesWarmUpFrames = 5;
constexpr int AllSpritesTimedFrames = 20;
// Kit draw mode 1: scaled and turned about the pattern's centre.
constexpr int DrawRotated = 1;

// The body leads and the sprite follows: DoMove copies the body's place and angle, and nothing
// goes back from sprite to body. FBody is the crate's own handle on a body that RunLevel also adds
// to the world.
class TCrate : public TFaderSprite {
public:
  TCrate(TSprite* parent, IPhysicsBody body) : TFaderSprite(parent), FBody(std::move(body)) {
    SetImageName("bench.crate");
    SetDrawMode(DrawRotated);
    CollideEnabled = true;
    CollideMode = TCollideMode::CollideQuadrangle;
  }
  // The base move runs first, so whatever it does to X, Y or Angle is overwritten by the body's
  // values. The quadrangle and CollidePos must be set before Collision, or the search would test
  // the last tick's shape.
  void DoMove(float delta) override {
    TFaderSprite::DoMove(delta);
    X = FBody->Position().x;
    Y = FBody->Position().y;
    Angle = FBody->Rotation();
    // c and s are the two components of half an edge turned by Angle. At angle 0 they are 24 and
    // 0, and the corners run from (X - 24, Y - 24) to the right, then down, then back to the left.
    const float c = std::cos(Angle) * 0.5f * CrateSize;
    const float s = std::sin(Angle) * 0.5f * CrateSize;
    CollideQuadrangle = {TKitPoint{X - c + s, Y - s - c}, TKitPoint{X + c + s, Y + s - c},
                         TKitPoint{X + c - s, Y + s + c}, TKitPoint{X - c - s, Y - s + c}};
    CollidePos = {X, Y};
    Collision();
  }
  void DoCollision(TSprite*) override { ++Hits; }
  int Hits = 0;

private:
  IPhysicsBody FBody;
};

TKitImage* MakeCrateImage(TKitImages& images) {
  TKitSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(CrateSize), static_cast<int>(CrateSize), 32,
                                                        SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 160, 110, 60, 255));
  return images.AddSurface("bench.crate", *surface, 0, 0);
}

struct TTimes {
  double MoveMs = 0.0;
  double SpritesMs = 0.0;  // the sprite engine's part of the move step; the rest is the world's
  double DrawMs = 0.0;
  long Hits = 0;
};

// Sorts its own copy, so the caller's list keeps its order. v must not be empty. With an even
// count it takes the upper of the two middle values: of 300 frames, the one at sorted index 150.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each call builds its own images, engine and world, so no run inherits state from the one before.
// The engine holds bare pointers to the images and the canvas, which are declared before it and so
// outlive it.
TTimes RunLevel(TKitDevice& device, int crates, TCollisionSearch search) {
  TKitImages images(device);
  TKitCanvas canvas(device);
  MakeCrateImage(images);
  TSpriteEngine engine;
  engine.Images = &images;
  engine.Canvas = &canvas;
  engine.SetCollisionSearch(search);
  // The camera looks at the middle of the level.
  engine.WorldX = 0.5f * (LevelWidth - 800.0f);
  // With an 800 x 600 view, WorldX becomes 2800 and WorldY 2100.
  engine.WorldY = 0.5f * (LevelHeight - 600.0f);
  const IPhysicsWorld world = TPhysicsWorld::Create(GameGravity, GameIterations);
  // Rounds up so that the rows can hold the full count: 200 crates give 9 a row, 2000 give 84. At
  // 84 the spacing is about 76, still wider than a crate of 48, so neighbours start apart.
  const int perRow = (crates + LedgeRows - 1) / LedgeRows;
  const float rowHeight = LevelHeight / static_cast<float>(LedgeRows);
  const float spacing = LevelWidth / static_cast<float>(perRow);
  std::vector<TCrate*> sprites;
  for (int row = 0; row < LedgeRows; ++row) {
    // Bodies are placed by their centres. In row 0 the ledge's top is 200 - 16 = 184 and its
    // centre 192; a crate's centre is 160, so its lower edge starts exactly on the ledge.
    const float top = rowHeight * static_cast<float>(row + 1) - LedgeThickness;
    const IPhysicsBody ledge = TPhysicsBody::CreateStatic({LevelWidth, LedgeThickness});
    ledge->SetPosition({0.5f * LevelWidth, top + 0.5f * LedgeThickness});
    world->AddBody(ledge);
    for (int i = 0; i < perRow && static_cast<int>(sprites.size()) < crates; ++i) {
      const IPhysicsBody body = TPhysicsBody::Create({CrateSize, CrateSize}, 1.0f);
      body->SetPosition({spacing * (static_cast<float>(i) + 0.5f), top - 0.5f * CrateSize});
      world->AddBody(body);
      // These bare pointers are read again for the hits after the last frame, so no crate may be
      // removed during the run.
      sprites.push_back(new TCrate(&engine, body));
    }
  }
  std::vector<double> move;
  std::vector<double> spriteTimes;
  std::vector<double> draw;
  const bool all = search == TCollisionSearch::AllSprites;
  const int warmUp = all ? AllSpritesWarmUpFrames : WarmUpFrames;
  const int timed = all ? AllSpritesTimedFrames : TimedFrames;
  for (int frame = 0; frame < warmUp + timed; ++frame) {
    const auto t0 = std::chrono::steady_clock::now();
    device.Render(KitBlack, [&engine] { engine.Draw(); });
    const auto t1 = std::chrono::steady_clock::now();
    // The sprites move before the world steps, so they take up the places left by the previous
    // step. The sweep in Dead counts as sprite time.
    engine.Move(1.0f);
    engine.Dead();
    const auto moved = std::chrono::steady_clock::now();
    world->Step(GameStepDelta);
    const auto t2 = std::chrono::steady_clock::now();
    if (frame < warmUp) continue;
    draw.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    move.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    spriteTimes.push_back(std::chrono::duration<double, std::milli>(moved - t1).count());
  }
  std::vector<std::uint32_t> sync;
  // This comes after the last clock reading, so its cost is in none of the medians.
  device.ReadScreen(sync);
  TTimes t{Median(move), Median(spriteTimes), Median(draw), 0};
  for (const TCrate* c : sprites) t.Hits += c->Hits;
  return t;
}

void RunSuite(const char* label, TKitDevice& device, bool gridOnly) {
  for (const TCollisionSearch search : {TCollisionSearch::Grid, TCollisionSearch::AllSprites}) {
    if (gridOnly && search != TCollisionSearch::Grid) continue;
    // The run of 200 must come first: it fills these two for the ratios printed after the run of
    // 2000. Ten times the crates gives about 10 x if the cost grows with the count, and about 100
    // x if it grows with the pairs.
    double moveAt200 = 0.0;
    double spritesAt200 = 0.0;
    for (const int crates : {200, 2000}) {
      const TTimes t = RunLevel(device, crates, search);
      // A sum of two medians, not the median of whole frames.
      const double frame = t.MoveMs + t.DrawMs;
      std::printf("%-12s %-11s N=%5d  move %7.3f ms (sprites %7.3f)  draw %7.3f ms  frame %7.3f ms = %5.1f %% of %.1f ms",
                  label, search == TCollisionSearch::Grid ? "grid" : "all sprites", crates, t.MoveMs, t.SpritesMs,
                  t.DrawMs, frame, 100.0 * frame / FrameBudgetMs, FrameBudgetMs);
      if (crates == 200) {
        moveAt200 = t.MoveMs;
        spritesAt200 = t.SpritesMs;
        std::printf("\n");
      } else {
        std::printf("  (move %.2f x, sprites %.2f x that of 200)\n", t.MoveMs / moveAt200, t.SpritesMs / spritesAt200);
      }
      std::fflush(stdout);
    }
  }
}

}  // namespace

// "--grid-only" leaves out the slow reference runs that test every sprite (for profiling).
int main(int argc, char** argv) {
  const bool gridOnly = argc > 1 && std::string_view(argv[1]) == "--grid-only";
  {
    TKitDevice software;  // no window: software renderer on an in-memory surface
    if (!software.Initialise()) {
      std::printf("software renderer: cannot start (%s)\n", software.LastError().c_str());
      return 1;
    }
    RunSuite("software", software, gridOnly);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::printf("accelerated: no video device (%s)\n", SDL_GetError());
    return 0;
  }
  SDL_Window* window = SDL_CreateWindow("level bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                        SDL_WINDOW_HIDDEN);
  if (!window) {
    std::printf("accelerated: no window on video driver %s (%s)\n", SDL_GetCurrentVideoDriver(), SDL_GetError());
  } else {
    {
      // This block ends before SDL_DestroyWindow, so the device is gone before the window it draws
      // to.
      TKitDevice accelerated;
      accelerated.SetWindow(window);
      accelerated.Provider = TKitProvider::Accelerated;
      // A device that starts with another provider is turned away too, since its figures would be
      // printed under the wrong label.
      if (!accelerated.Initialise() || accelerated.ActiveProvider() != TKitProvider::Accelerated) {
        std::printf("accelerated: no accelerated renderer on video driver %s\n", SDL_GetCurrentVideoDriver());
      } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(accelerated.Renderer(), &info);
        std::printf("accelerated renderer: %s\n", info.name);
        RunSuite("accelerated", accelerated, gridOnly);
      }
    }
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
