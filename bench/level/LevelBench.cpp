// A heavy level frame, two ways, each with few and with ten times as many objects:
//   - "level": the journey's heaviest platform step, read from the built game data with
//     its pictures, animations and physics bodies, once and laid ten times along a
//     longer road. Every object does each tick what a level object does: fade and
//     animate, run the collision search with its quadrangle, look up the gameplay frame
//     and the hero by name, and take its place from the camera or its body; as in the
//     game, their own collision handlers are empty and only the hero's acts;
//     The HUD's and the screen's see-through layers are drawn over it, as in the game;
//   - "crates": 200 and 2000 crates with physics bodies resting on ledges, each running
//     the collision search every tick.
// The move step (sprites, then the world) and the draw step are timed apart, with the
// software renderer (headless) and, where one can be made, the accelerated one, as
// shares of the frame budget at 30 frames per second. Each is run as the game runs, with
// the world stepping every body instead of passing over islands at rest, (the level) with
// big see-through pictures drawn whole instead of in their pieces and (the level) with
// the objects' empty collision handlers searched as handlers that act, side by side.
#include "BenchDevices.h"
#include "game/KSLevelFile.h"
#include "kit/KitArchive.h"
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
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr double FrameBudgetMs = 1000.0 / 30.0;
constexpr int WarmUpFrames = 60;
constexpr int TimedFrames = 300;
// Testing every sprite is slow enough at 2000 crates that fewer frames tell as much.
constexpr int AllSpritesWarmUpFrames = 5;
constexpr int AllSpritesTimedFrames = 20;
// Kit draw mode 1: scaled and turned about the pattern's centre.
constexpr int DrawRotated = 1;
constexpr int JourneySteps = 98;
constexpr int LevelCopies = 10;
// Level files give speeds, friction and torque in tenths.
constexpr float FileTenths = 10.0f;
// The gameplay frame stretches the sky's small picture over the screen.
constexpr float SkyScale = 10.5f;

constexpr float CrateLevelWidth = 6400.0f;
constexpr float CrateLevelHeight = 4800.0f;
constexpr int LedgeRows = 24;
constexpr float CrateSize = 48.0f;
constexpr float LedgeThickness = 16.0f;

// The see-through layers drawn over the whole screen in a level: the HUD's two and the
// screen's border, with their Z.
struct TLayer {
  const char* Image;
  int Z;
};
constexpr TLayer ScreenLayers[] = {{"hud_down.hud", 51}, {"hud_up.hud", 53}, {"screen_border.engine", 50}};

// The names every level object looks up each tick.
constexpr const char* FrameName = "GamePlay";
constexpr const char* HeroName = "GameplayPlayer";

struct TCamera {
  float X = 0.0f;
  float Y = 0.0f;
};

// Sets the collision quadrangle of a box of w x h centred on (x, y), turned by angle.
void PlaceQuadrangle(TSprite& sprite, float x, float y, float angle, float w, float h) {
  const float hw = 0.5f * w;
  const float hh = 0.5f * h;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  sprite.CollideQuadrangle = {TKitPoint{x - hw * c + hh * s, y - hw * s - hh * c},
                              TKitPoint{x + hw * c + hh * s, y + hw * s - hh * c},
                              TKitPoint{x + hw * c - hh * s, y + hw * s + hh * c},
                              TKitPoint{x - hw * c - hh * s, y - hw * s + hh * c}};
  sprite.CollidePos = {x, y};
}

class TCrate : public TFaderSprite {
public:
  TCrate(TSprite* parent, IPhysicsBody body) : TFaderSprite(parent), FBody(std::move(body)) {
    SetImageName("bench.crate");
    SetDrawMode(DrawRotated);
    CollideEnabled = true;
    CollideMode = TCollideMode::CollideQuadrangle;
  }
  void DoMove(float delta) override {
    TFaderSprite::DoMove(delta);
    X = FBody->Position().x;
    Y = FBody->Position().y;
    Angle = FBody->Rotation();
    PlaceQuadrangle(*this, X, Y, Angle, CrateSize, CrateSize);
    Collision();
  }
  void DoCollision(TSprite*) override { ++Hits; }
  long Hits = 0;

private:
  IPhysicsBody FBody;
};

// One object of a level file, doing each tick what a level object does.
class TLevelObject : public TFaderSprite {
public:
  TLevelObject(TSprite* parent, const TLevelBox& box, float shiftX, const TCamera& camera, bool declared)
      : TFaderSprite(parent), FDeclared(declared), FCamera(camera), FWorldX(static_cast<float>(box.StaticX) + shiftX),
        FWorldY(static_cast<float>(box.StaticY)), FBodyWidth(static_cast<float>(box.BodyWidth)),
        FBodyHeight(static_cast<float>(box.BodyHeight)) {
    SetImageName(box.ImageName);
    SetDrawMode(DrawRotated);
    SetZ(box.Z);
    Angle = static_cast<float>(box.Angle);
    MirrorX = box.MirrorX;
    CollideEnabled = true;
    CollideMode = TCollideMode::CollideQuadrangle;
    if (SpriteKind::IsAnimated(box.SpriteType) && box.Frames > 0) {
      SetAnim(box.ImageName, 0, box.Frames, static_cast<float>(box.Speed) / FileTenths, true);
      DoAnimate = true;
    }
    X = FWorldX - camera.X;
    Y = FWorldY - camera.Y;
  }
  void FollowBody(IPhysicsBody body) { FBody = std::move(body); }

  void DoMove(float delta) override {
    TFaderSprite::DoMove(delta);
    PlaceQuadrangle(*this, X, Y, Angle, FBodyWidth, FBodyHeight);
    Collision();
    const TSpriteEngine* engine = Engine();
    if (!engine->FindSprite(FrameName) || !engine->FindSprite(HeroName)) return;
    const float x = FBody ? FBody->Position().x : FWorldX;
    const float y = FBody ? FBody->Position().y : FWorldY;
    X = x - FCamera.X;
    Y = y - FCamera.Y;
    if (FBody) Angle = FBody->Rotation();
  }
  // As the game's level objects: the handler is empty, only the hero's acts on them.
  bool CollisionActs() const override { return !FDeclared; }

private:
  bool FDeclared;
  const TCamera& FCamera;
  float FWorldX;
  float FWorldY;
  float FBodyWidth;
  float FBodyHeight;
  IPhysicsBody FBody;
};

// The hero's part in the collision pass: a box at the middle of the screen that searches
// every tick and whose handler acts on what it meets.
class THero : public TSprite {
public:
  explicit THero(TSprite* parent) : TSprite(parent) {
    CollideEnabled = true;
    CollideMode = TCollideMode::CollideQuadrangle;
  }
  void DoMove(float) override {
    PlaceQuadrangle(*this, 400.0f, 300.0f, 0.0f, 60.0f, 100.0f);
    Collision();
  }
  void DoCollision(TSprite*) override { ++Hits; }
  long Hits = 0;
};

struct TLevelChoice {
  int Step = 0;
  TLevelFile Level;
};

std::string LevelPath(const std::string& dataDir, int step) {
  return dataDir + "/maps/level1-" + std::to_string(step) + ".ksc";
}

// The platform step with the most objects (catapult stages are read as what they are not
// and left out).
std::optional<TLevelChoice> HeaviestStep(const std::string& dataDir) {
  std::optional<TLevelChoice> best;
  for (int step = 1; step <= JourneySteps; ++step) {
    try {
      TLevelFile level = ReadLevelFile(LevelPath(dataDir, step));
      if (!best || level.Boxes.size() > best->Level.Boxes.size()) best = TLevelChoice{step, std::move(level)};
    } catch (const ELevelFile&) {
    }
  }
  return best;
}

struct TTimes {
  double MoveMs = 0.0;
  double SpritesMs = 0.0;  // the sprite engine's part of the move step; the rest is the world's
  double DrawMs = 0.0;
  int Objects = 0;
  int Bodies = 0;
  int Resting = 0;
};

// Sorts its own copy, so the caller's list keeps its order. v must not be empty. With an even
// count it takes the upper of the two middle values: of 300 frames, the one at sorted index 150.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// How a run was made: whether the world passes over resting islands, whether big
// pictures are drawn in their pieces, and whether the level objects declare their empty
// collision handlers (so that their searches pass over one another).
struct TWay {
  TRestingIslands Rest = TRestingIslands::Skip;
  bool Split = true;
  bool Declared = true;
};

std::string WayLabel(const TWay& way) {
  return std::string(way.Rest == TRestingIslands::Skip ? "rest skipped" : "all stepped") +
         (way.Split ? ", pieces" : ", whole ") + (way.Declared ? "" : ", undeclared");
}

// One level made for a run: its pictures, sprites and world.
struct TBuiltLevel {
  std::string Name;
  std::unique_ptr<TKitImages> Images;
  std::unique_ptr<TKitCanvas> Canvas;
  std::unique_ptr<TSpriteEngine> Engine;
  IPhysicsWorld World;
  TWay Way;
};

// Reading a pixel back waits until the renderer has drawn everything queued, so that a
// frame's drawing is timed whole and none of it is left to the next frame.
void WaitForRenderer(TKitDevice& device) {
  SDL_Rect pixel{0, 0, 1, 1};
  std::uint32_t value = 0;
  SDL_RenderReadPixels(device.Renderer(), &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
}

// Draws, moves and steps the world frame after frame, as the engine's frame step does,
// the levels taking turns frame by frame so that they share the machine's load alike.
std::vector<TTimes> TimeTogether(TKitDevice& device, std::vector<TBuiltLevel>& levels, int warmUp, int timed) {
  const std::size_t n = levels.size();
  std::vector<std::vector<double>> move(n), sprites(n), draw(n);
  for (int frame = 0; frame < warmUp + timed; ++frame) {
    for (std::size_t k = 0; k < n; ++k) {
      TSpriteEngine& engine = *levels[k].Engine;
      const auto t0 = std::chrono::steady_clock::now();
      device.Render(KitBlack, [&engine] { engine.Draw(); });
      WaitForRenderer(device);
      const auto t1 = std::chrono::steady_clock::now();
      engine.Move(1.0f);
      engine.Dead();
      const auto moved = std::chrono::steady_clock::now();
      levels[k].World->Step(GameStepDelta);
      const auto t2 = std::chrono::steady_clock::now();
      if (frame < warmUp) continue;
      draw[k].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      move[k].push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      sprites[k].push_back(std::chrono::duration<double, std::milli>(moved - t1).count());
    }
  }
  std::vector<TTimes> times(n);
  for (std::size_t k = 0; k < n; ++k) {
    times[k].MoveMs = Median(move[k]);
    times[k].SpritesMs = Median(sprites[k]);
    times[k].DrawMs = Median(draw[k]);
    times[k].Objects = levels[k].Engine->SpriteCount();
    times[k].Bodies = levels[k].World->Bodies()->Count();
    times[k].Resting = levels[k].World->RestingBodyCount();
  }
  return times;
}

TBuiltLevel MakeLevel(TKitDevice& device, std::string name, const TWay& way) {
  TBuiltLevel built{std::move(name), std::make_unique<TKitImages>(device), std::make_unique<TKitCanvas>(device),
                    std::make_unique<TSpriteEngine>(), TPhysicsWorld::Create(GameGravity, GameIterations), way};
  built.Images->SplitPictures = way.Split;
  built.Engine->Images = built.Images.get();
  built.Engine->Canvas = built.Canvas.get();
  built.World->SetRestingIslands(way.Rest);
  return built;
}

TBuiltLevel MakeCrates(TKitDevice& device, int crates, TCollisionSearch search, const TWay& way) {
  TBuiltLevel built = MakeLevel(device, search == TCollisionSearch::Grid ? "crates" : "crates all sprites", way);
  TKitSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(CrateSize), static_cast<int>(CrateSize),
                                                        32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 160, 110, 60, 255));
  built.Images->AddSurface("bench.crate", *surface, 0, 0);
  TSpriteEngine& engine = *built.Engine;
  engine.SetCollisionSearch(search);
  // The camera looks at the middle of the level.
  engine.WorldX = 0.5f * (CrateLevelWidth - 800.0f);
  engine.WorldY = 0.5f * (CrateLevelHeight - 600.0f);
  TPhysicsWorld& world = *built.World;
  const int perRow = (crates + LedgeRows - 1) / LedgeRows;
  const float rowHeight = CrateLevelHeight / static_cast<float>(LedgeRows);
  const float spacing = CrateLevelWidth / static_cast<float>(perRow);
  int made = 0;
  for (int row = 0; row < LedgeRows; ++row) {
    const float top = rowHeight * static_cast<float>(row + 1) - LedgeThickness;
    const IPhysicsBody ledge = TPhysicsBody::CreateStatic({CrateLevelWidth, LedgeThickness});
    ledge->SetPosition({0.5f * CrateLevelWidth, top + 0.5f * LedgeThickness});
    world.AddBody(ledge);
    for (int i = 0; i < perRow && made < crates; ++i, ++made) {
      const IPhysicsBody body = TPhysicsBody::Create({CrateSize, CrateSize}, 1.0f);
      body->SetPosition({spacing * (static_cast<float>(i) + 0.5f), top - 0.5f * CrateSize});
      world.AddBody(body);
      new TCrate(&engine, body);
    }
  }
  return built;
}

// The level laid `copies` times side by side, each copy a level's width further on.
std::optional<TBuiltLevel> MakeRoad(TKitDevice& device, const std::string& dataDir, const TLevelChoice& choice,
                                    int copies, const TWay& way) {
  const TLevelFile& level = choice.Level;
  TKitArchive archive;
  archive.FileName = dataDir + "/images.ksdb";
  archive.OpenMode = TKitArchiveMode::ReadOnly;
  if (!archive.Open()) {
    std::printf("level: cannot open %s (%s)\n", archive.FileName.c_str(), archive.LastError().c_str());
    return std::nullopt;
  }
  TBuiltLevel built =
      MakeLevel(device, "level " + std::to_string(choice.Step) + " x" + std::to_string(copies), way);
  TKitImages& images = *built.Images;
  std::vector<std::string> names = level.ImageNames();
  for (const TLayer& layer : ScreenLayers) names.emplace_back(layer.Image);
  for (const std::string& name : names) {
    if (!images.Find(name) && !images.LoadFromArchive(archive, name)) {
      std::printf("level: picture %s not loaded (%s)\n", name.c_str(), images.LastError().c_str());
      return std::nullopt;
    }
  }
  TSpriteEngine& engine = *built.Engine;
  const TCamera camera{static_cast<float>(level.CameraX), static_cast<float>(level.CameraY)};
  // The gameplay frame draws the sky; the background and the hero come after it.
  auto* frame = new TSpriteEx(&engine);
  frame->SetName(FrameName);
  frame->SetImageName(level.SkyImage);
  frame->SetDrawMode(DrawRotated);
  frame->X = 400.0f;
  frame->Y = 300.0f;
  frame->ScaleX = frame->ScaleY = SkyScale;
  auto* background = new TSpriteEx(&engine);
  background->SetImageName(level.BackgroundImage);
  background->SetDrawMode(DrawRotated);
  background->X = 400.0f;
  background->Y = 300.0f;
  background->SetZ(1);
  auto* hero = new THero(&engine);
  hero->SetName(HeroName);
  for (const TLayer& layer : ScreenLayers) {
    auto* over = new TSpriteEx(&engine);
    over->SetImageName(layer.Image);
    over->X = 0.0f;
    over->Y = 0.0f;
    over->SetZ(layer.Z);
  }

  const IPhysicsWorld& world = built.World;
  for (int copy = 0; copy < copies; ++copy) {
    const float shift = static_cast<float>(copy * LevelWorldWidth);
    std::unordered_map<std::string, IPhysicsBody> bodies;
    std::vector<IPhysicsBody> inOrder;
    for (const TLevelBox& box : level.Boxes) {
      auto* object = new TLevelObject(&engine, box, shift, camera, way.Declared);
      if (!SpriteKind::IsPhysics(box.SpriteType)) continue;
      const TVector2 size{static_cast<float>(box.BodyWidth), static_cast<float>(box.BodyHeight)};
      IPhysicsBody body = box.Mass != 0 ? TPhysicsBody::Create(size, static_cast<float>(box.Mass))
                                        : TPhysicsBody::CreateStatic(size);
      body->SetPosition({static_cast<float>(box.StaticX) + shift, static_cast<float>(box.StaticY)});
      body->SetRotation(static_cast<float>(box.Angle));
      body->SetFriction(static_cast<float>(box.Friction) / FileTenths);
      body->SetTorque(static_cast<float>(box.Torque) / FileTenths);
      if (box.PhysicsType != 1) object->FollowBody(body);
      bodies[box.Name] = body;
      inOrder.push_back(body);
    }
    // The bodies join the world in file order, then the joints between them.
    for (const IPhysicsBody& body : inOrder) world->AddBody(body);
    for (const TLevelJoint& joint : level.Joints) {
      const IPhysicsBody& first = bodies.at(joint.Box1Name);
      const IPhysicsJoint made = TPhysicsJoint::Create(first, bodies.at(joint.Box2Name), first->Position());
      made->SetBiasFactor(static_cast<float>(joint.BiasFactory) / FileTenths);
      made->SetSoftness(static_cast<float>(joint.Softness) / FileTenths);
      world->AddJoint(made);
    }
  }
  return built;
}

void PrintTimes(const char* device, const TBuiltLevel& level, const TTimes& t, const TTimes* fewer) {
  const char* scene = level.Name.c_str();
  const TWay& way = level.Way;
  const double frame = t.MoveMs + t.DrawMs;
  std::printf("%-11s %-18s %-20s objects %5d bodies %5d (resting %5d)  move %7.3f ms (sprites %7.3f)  draw %6.3f ms"
              "  frame %7.3f ms = %5.1f %% of %.1f ms",
              device, scene, WayLabel(way).c_str(), t.Objects, t.Bodies, t.Resting, t.MoveMs, t.SpritesMs, t.DrawMs,
              frame, 100.0 * frame / FrameBudgetMs, FrameBudgetMs);
  if (fewer) {
    std::printf("  (move %.2f x, sprites %.2f x the smaller)", t.MoveMs / fewer->MoveMs, t.SpritesMs / fewer->SpritesMs);
  }
  std::printf("\n");
  std::fflush(stdout);
}

struct TOptions {
  bool GridOnly = false;
  std::string DataDir = BENCH_DATA_DIR;
};

// Times the levels together, then prints each, the larger of a pair beside the smaller
// (the level before it in the list made the same way).
void TimeAndPrint(const char* label, TKitDevice& device, std::vector<TBuiltLevel>& levels, int warmUp, int timed) {
  const std::vector<TTimes> times = TimeTogether(device, levels, warmUp, timed);
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const bool larger = k % 2 == 1;
    PrintTimes(label, levels[k], times[k], larger ? &times[k - 1] : nullptr);
  }
}

void RunSuite(const char* label, TKitDevice& device, const TOptions& options, const std::optional<TLevelChoice>& level) {
  // As the game runs, then the world stepping every body, then big pictures drawn whole.
  const TWay ways[] = {TWay{}, TWay{TRestingIslands::Step, true}, TWay{TRestingIslands::Skip, false}};
  if (level) {
    std::vector<TBuiltLevel> levels;
    // And with every object's handler searched as one that acts.
    const TWay undeclared{TRestingIslands::Skip, true, false};
    for (const TWay& way : {ways[0], undeclared, ways[1], ways[2]}) {
      for (const int copies : {1, LevelCopies}) {
        std::optional<TBuiltLevel> built = MakeRoad(device, options.DataDir, *level, copies, way);
        if (!built) return;
        levels.push_back(std::move(*built));
      }
    }
    TimeAndPrint(label, device, levels, WarmUpFrames, TimedFrames);
  }
  // The crates' picture is small and never split.
  std::vector<TBuiltLevel> crates;
  for (const TWay& way : {ways[0], ways[1]}) {
    for (const int count : {200, 2000}) crates.push_back(MakeCrates(device, count, TCollisionSearch::Grid, way));
  }
  TimeAndPrint(label, device, crates, WarmUpFrames, TimedFrames);
  if (options.GridOnly) return;
  // The slow reference search says the same with the world either way.
  std::vector<TBuiltLevel> reference;
  for (const int count : {200, 2000}) reference.push_back(MakeCrates(device, count, TCollisionSearch::AllSprites, ways[0]));
  TimeAndPrint(label, device, reference, AllSpritesWarmUpFrames, AllSpritesTimedFrames);
}

}  // namespace

// "--grid-only" leaves out the slow reference runs that test every sprite (for
// profiling); "--data DIR" reads the levels from another game data folder.
int main(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--grid-only") == 0) {
      options.GridOnly = true;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      options.DataDir = argv[++i];
    } else {
      std::printf("Usage: level_bench [--grid-only] [--data DIR]\n");
      return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
  }
  const std::optional<TLevelChoice> level = HeaviestStep(options.DataDir);
  if (level) {
    std::printf("heaviest step: %d (%zu objects, %zu joints)\n", level->Step, level->Level.Boxes.size(),
                level->Level.Joints.size());
  } else {
    std::printf("level: no platform level under %s/maps; only the crates are run\n", options.DataDir.c_str());
  }
  return RunOnBenchDevices(
      [&options, &level](const char* label, TKitDevice& device) { RunSuite(label, device, options, level); });
}
