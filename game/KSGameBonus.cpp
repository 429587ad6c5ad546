/*
 * Runs the catapult bonus stage. The constructor creates the HUD, the background and the catapult,
 * then loads a level, which turns the scene's own sprite into the sky and adds the boxes with
 * their joints and links. The parts find each other by sprite name at the time of use instead of
 * keeping pointers, so the lookups test for a missing part. On each tick the scene's alpha drives
 * the background and the HUD, while boxes convert their world place to a screen place through the
 * camera. StartTransition fades the parts out; Kill removes them and clears the physics world
 * last.
 */
#include "game/KSGameBonus.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

#include "KSCamera.h"
#include "KSCursor.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBall.h"
#include "game/KSBonusStatistics.h"
#include "game/KSBonusWorld.h"
#include "game/KSCatapult.h"
#include "game/KSLevelFile.h"
#include "game/KSLevelTypes.h"
#include "game/KSProfiles.h"
#include "gui/KSGuiText.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"

namespace ksbonus {

// Looked up afresh on each call, so callers must be ready for null when no scene stands under that
// name.
TKSGameBonus* Scene() { return FindSpriteAs<TKSGameBonus>(::Engine->SpriteEngine.get(), SceneName); }

// Null while the engine has no Profiles; callers then fall back to defaults such as progress 1 and
// no stones.
TProfile* Profile() { return ::Engine->Profiles ? GameProfiles(*::Engine)->Current() : nullptr; }

namespace {

TSpriteEngine* Sprites() { return ::Engine->SpriteEngine.get(); }

constexpr const char* kNilImage = "nil.engine";
constexpr float kSkyScale = 10.5f;
constexpr TKitPoint kScreenCentre{400.0f, 300.0f};
// The scene's camera frames its target one third up from the bottom and stays inside the world.
constexpr std::uint8_t kCameraMode = 1;
constexpr float kBackgroundAlphaDivisor = 1.5f;
constexpr TKSColorPair kHudColors = KSColorPair(KitColor(255, 245, 230), KitColor(185, 175, 160));

// Triggered animations wait until the stone sets them off.
bool AnimationWaits(int collideType) {
  // BuildBox negates this result to decide whether the animation runs from the start.
  return collideType == CollideKind::Trampoline || collideType == CollideKind::WeaponTrigger ||
         collideType == CollideKind::StoneBlocker;
}

void ReportLevelProblem(const std::string& what) { std::cerr << "sentinel: " << what << '\n'; }

TSpriteEx* MakePart(const char* name, const char* image, float x, float y, int z) {
  return MakeSceneSprite<TSpriteEx>(Sprites(), name, image, x, y, z);
}

void DrawCentred(int font, const std::string& text, float centreX, float top, float alpha) {
  // Half the text's width is taken off the centre: a text 60 wide centred on 594 starts at 564.
  GuiDrawText(font, text, centreX - GuiTextWidth(font, text, 1.0f) / 2.0f, top, 1.0f, kHudColors, alpha);
}

}  // namespace

// ---------------------------------------------------------------- TBox

// A stage's object is Active from its creation until the stone uses it up.
TBox::TBox(TSprite* parent) : TLevelObject(parent) { Active = true; }

// Walks between StartX - half and StartX + half, with MirrorX as the direction. With StartX 500
// and MoveLength 100 the box goes right to 550, then left to 450. Each else branch either turns
// the box or confirms the direction it already has. The order of the two tests matters: at the
// right end the box turns and steps left in the same tick, while at the left end it only turns and
// steps right on the next. A MoveLength of 0 leaves it standing at StartX.
void TBox::Patrol() {
  const float half = MoveLength / 2.0f;
  if (WorldX < StartX + half && !MirrorX) {
    WorldX += MoveSpeed;
  } else {
    MirrorX = true;
  }
  if (MirrorX && WorldX > StartX - half) {
    WorldX -= MoveSpeed;
  } else {
    MirrorX = false;
  }
}

void TBox::DoMove(float delta) {
  TKSBoxPhysics::DoMove(delta);
  if (SpriteType == SpriteKind::Patrol) {
    // A pause stops both the animation and the walk of a patrolling box.
    DoAnimate = !::Engine->Paused;
    if (!::Engine->Paused) Patrol();
  }
  const TKSCamera& camera = *::Engine->Camera;
  // Read after Patrol, so the screen place shows this tick's step. A box at world (900, 500) with
  // the camera at (600, 100) is drawn at (300, 400).
  const TKitPoint at = WorldPlace();
  SetX(at.X - camera.X);
  SetY(at.Y - camera.Y);
}

// ---------------------------------------------------------------- THud

THud::THud(TSprite* parent) : TSpriteEx(parent) {}

// The bar shows the stones used, not those left: 4 left of 10 gives 0.6, and none left gives 1. A
// start without stones gives 0, which also avoids dividing by zero.
float THud::StoneBarScale(int stonesLeft, int initialStones) {
  if (initialStones <= 0) return 0.0f;
  // More stones than at the start (some won on the way) show an empty bar.
  const float scale = 1.0f - static_cast<float>(stonesLeft) / static_cast<float>(initialStones);
  return std::clamp(scale, 0.0f, 1.0f);
}

void THud::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  const TKSGameBonus* scene = Scene();
  if (!scene) return;
  // The HUD has no fade of its own: it copies the scene's alpha to all its parts, so they appear
  // and vanish with the scene.
  const int alpha = scene->Alpha;
  for (const char* name : {HudFrameName, HudPowerName, HudOverlayName, HudStonesName}) {
    if (auto* part = FindSpriteAs<TSpriteEx>(Sprites(), name)) part->SetAlpha(alpha);
  }
  SetAlpha(alpha);
  auto placeBar = [](const char* name, float scale) {
    auto* bar = FindSpriteAs<TSpriteEx>(Sprites(), name);
    if (!bar) return;
    bar->ScaleY = scale;
    // Scaling keeps the top edge in place, so the bar is moved to hold its bottom at BarBottom:
    // with a height of 400 and a scale of 0.5 the top lies 200 above it.
    bar->SetY(BarBottom - static_cast<float>(bar->Height) * scale);
  };
  placeBar(HudStonesName, StoneBarScale(scene->StonesLeft(), InitialStones));
  placeBar(HudPowerName, MaxPower > 0 ? Power / static_cast<float>(MaxPower) : 0.0f);
}

void THud::DoDraw() {
  TSpriteEx::DoDraw();
  const TKSGameBonus* scene = Scene();
  const TProfile* profile = Profile();
  if (!scene || !profile) return;
  // The number shown is the profile's points plus what this stage has earned. It moves towards
  // that target by one per draw, so a gain of 50 takes 50 draws to count up, and a loss counts
  // down the same way.
  const int target = scene->Score + profile->Points;
  if (ShownScore < target) {
    ++ShownScore;
  } else if (ShownScore > target) {
    --ShownScore;
  }
  const float alpha = static_cast<float>(Alpha) / 255.0f;
  const int big = ::Engine->BigFont;
  const int small = ::Engine->SmallFont;
  DrawCentred(big, Caption + " " + std::to_string(ShownScore), 400.0f, 24.0f, alpha);
  DrawCentred(small, std::to_string(profile->Level), 594.0f, 29.0f, alpha);
  DrawCentred(small, std::to_string(scene->LivesGained + profile->Lifes), 127.0f, 29.0f, alpha);
  DrawCentred(small, std::to_string(scene->StonesLeft()), 207.0f, 29.0f, alpha);
}

// The bars and frames are separate sprites, found by name and removed along with the HUD. The
// Alive test covers only the HUD sprite itself, so a second call does not remove it twice.
void THud::Release() {
  for (const char* name : {HudFrameName, HudPowerName, HudOverlayName, HudStonesName}) {
    if (TSprite* part = FindSpriteAs<TSprite>(Sprites(), name)) part->Dead();
  }
  if (!Alive) return;
  Alive = false;
  Dead();
}

}  // namespace ksbonus

// ---------------------------------------------------------------- the scene

using namespace ksbonus;

TKSGameBonus::TKSGameBonus(TSprite* parent) : TKSGameFrame(parent) {
  BoxNameCount = 0;
  if (TKSCamera* camera = ::Engine->Camera.get()) {
    camera->Mode = kCameraMode;
    camera->Clamp = true;
  }
  const TProfile* profile = Profile();
  Score = 0;
  LivesGained = 0;
  // Without stones from the levels the stage still gives one throw.
  StoneBalance = profile && profile->BonusAddons == 0 ? 1 : 0;
  // The level comes last because BuildLevel looks up what the other steps create: it gives the
  // background its picture, and the start marker places the catapult.
  CreateHud();
  CreateBackground();
  CreateCatapult();
  LoadLevel(LevelPath());
}

std::string TKSGameBonus::LevelPath() {
  const TProfile* profile = Profile();
  const int gameType = ::Engine->Profiles ? GameProfiles(*::Engine)->GameType : 0;
  // Game type 0 at progress 7 reads "/maps/level0-7.ksc" under the data directory.
  return ::Engine->DataDir() + "/maps/level" + std::to_string(gameType) + "-" +
         std::to_string(profile ? profile->Progress : 1) + ".ksc";
}

void TKSGameBonus::CreateHud() {
  const TProfile* profile = Profile();
  MakePart(HudFrameName, "hud_down.hud", 0.0f, 0.0f, 51);
  MakePart(HudOverlayName, "hud_up.hud", 0.0f, 0.0f, 53);
  // The bars are scaled upwards from their top-left corner.
  MakePart(HudPowerName, "hud_energy.hud", 10.0f, 74.0f, 52)->SetDrawMode(2);
  TSpriteEx* stones = MakePart(HudStonesName, "hud_road.hud", 0.0f, 74.0f, 52);
  stones->SetDrawMode(2);
  // The right-hand bar is aligned by its right edge at 790, so its image must be set before the
  // width is read: a width of 40 puts it at 750.
  stones->SetX(790.0f - static_cast<float>(stones->Width));

  auto* hud = new THud(Sprites());
  hud->SetName(HudName);
  hud->SetImageName(kNilImage);
  hud->Caption = Tr("GamePlay SCORE:");
  hud->SetAlpha(0);
  hud->SetX(0.0f);
  hud->SetY(0.0f);
  hud->SetZ(54);
  hud->Alive = true;
  hud->Power = THud::StartPower;
  hud->MaxPower = THud::DefaultMaxPower;
  // The free throw is not counted here. A player who brings no stones has InitialStones 0, and
  // StoneBarScale then keeps the bar empty even after that throw.
  hud->InitialStones = profile ? profile->BonusAddons : 0;
  // Starting at the profile's points keeps the counter from running up from zero when the stage
  // opens.
  hud->ShownScore = profile ? profile->Points : 0;
}

void TKSGameBonus::CreateBackground() {
  auto* background = new TSpriteEx(Sprites());
  background->SetName(BackgroundName);
  // Holds an empty picture until BuildLevel sets the level's own; DoMove raises the alpha from 0
  // as the scene fades in.
  background->SetImageName(kNilImage);
  background->SetAlpha(0);
  background->SetX(0.0f);
  background->SetY(0.0f);
  background->SetZ(1);
  background->Alive = true;
}

void TKSGameBonus::CreateCatapult() {
  auto* catapult = new TKSCatapult(Sprites());
  catapult->SetAlpha(0);
  catapult->FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
  catapult->SetZ(9);
  catapult->Angle = 0.0f;
  catapult->MirrorX = false;
}

// StoneBalance is the stage's change on top of the stones the profile brings, and it may be
// negative: 5 brought with a balance of -3 leaves 2. Both the HUD's number and its bar use this
// sum.
int TKSGameBonus::StonesLeft() const {
  const TProfile* profile = Profile();
  return StoneBalance + (profile ? profile->BonusAddons : 0);
}

// ---------------------------------------------------------------- the level

int TKSGameBonus::FindSpriteIndex(const std::string& name) const {
  const TSpriteEngine* sprites = Sprites();
  // Searches from the end, so of several sprites with the same name the one with the highest index
  // is found. The result is -1 when there is none.
  for (int i = sprites->Count() - 1; i >= 0; --i) {
    if (sprites->Items(i)->Name == name) return i;
  }
  return -1;
}

bool TKSGameBonus::LoadLevel(const std::string& fileName) {
  try {
    // The file is read completely before building starts, so a refusal by the reader comes before
    // any change to the scene. Only ELevelFile is handled; other exceptions pass through.
    BuildLevel(ReadLevelFile(fileName, TLevelRules::CatapultStage));
  } catch (const ELevelFile& error) {
    // A refused file builds nothing: the stage stands empty and says why.
    ReportLevelProblem(error.what());
    return false;
  }
  return true;
}

void TKSGameBonus::LoadLevelText(const std::string& mapIni) {
  // Unlike LoadLevel, this catches nothing: an exception from the parser reaches the caller.
  BuildLevel(ParseLevelText(mapIni, LevelTextName, TLevelRules::CatapultStage));
}

void TKSGameBonus::BuildLevel(const TLevelFile& level) {
  TKSEngine& engine = *::Engine;

  // The scene itself is the sky.
  SetAlpha(0);
  SetImageName(level.SkyImage);
  SetDrawMode(1);
  SetX(kScreenCentre.X);
  SetY(kScreenCentre.Y);
  SetZ(0);
  ScaleX = ScaleY = kSkyScale;
  // DoMove and Kill both test this flag before doing the stage's own work.
  Alive = true;

  BackgroundImage = level.BackgroundImage;
  // Only a picture this level brought in is removed again when the stage ends.
  if (engine.Images->IndexOf(BackgroundImage) < 0 && engine.ImageArchive) {
    // A failed load leaves the flag false, so Kill will not try to remove a picture that never
    // came in.
    OwnsBackgroundImage = engine.Images->LoadFromArchive(*engine.ImageArchive, BackgroundImage) != nullptr;
  }
  if (auto* background = FindSpriteAs<TSpriteEx>(Sprites(), BackgroundName)) {
    background->SetImageName(BackgroundImage);
  }

  engine.Camera->X = static_cast<float>(level.CameraX);
  engine.Camera->Y = static_cast<float>(level.CameraY);

  // All boxes must exist before the joints and links, which refer to them by name and may point to
  // a box later in the file.
  for (const TLevelBox& source : level.Boxes) BuildBox(source);

  for (const TLevelJoint& joint : level.Joints) {
    const int i1 = FindSpriteIndex(joint.Box1Name);
    const int i2 = FindSpriteIndex(joint.Box2Name);
    auto* box1 = i1 >= 0 ? dynamic_cast<TBox*>(Sprites()->Items(i1)) : nullptr;
    auto* box2 = i2 >= 0 ? dynamic_cast<TBox*>(Sprites()->Items(i2)) : nullptr;
    // The reader has checked both ends; the sprites stand for them.
    if (!box1 || !box2) continue;
    // The joint is anchored at the first box's world place, so the order of the two names matters.
    // The level gives bias and softness in tenths: a value of 2 becomes 0.2.
    JoinBodies(box1->BodyIndex, box2->BodyIndex, box1->WorldX, box1->WorldY,
               static_cast<float>(joint.BiasFactory) / 10.0f, static_cast<float>(joint.Softness) / 10.0f);
  }

  for (const TLevelLink& link : level.Links) {
    // A link keeps the other box's name, not a pointer, and the target is not looked up here.
    if (auto* box = FindSpriteAs<TBox>(Sprites(), link.Box1Name)) box->LinkName = link.Box2Name;
  }
}

void TKSGameBonus::BuildBox(const TLevelBox& source) {
  const TKSEngine& engine = *::Engine;
  const int kind = source.SpriteType;
  auto* box = new TBox(Sprites());
  // Must come first: the steps below use the collide type and world place of the filled box.
  box->TakeSection(source, TLevelRules::CatapultStage);
  AddBoxName(source.Name);
  if (ReadsAnimation(kind, TLevelRules::CatapultStage)) box->Animate(true, !AnimationWaits(box->CollideType));
  if (ReadsPhysics(kind, TLevelRules::CatapultStage)) box->CreateSectionBody();
  if (box->CollideType == CollideKind::Drawbridge) box->Angle = DrawbridgeRaisedAngle;
  if (kind == SpriteKind::StartMarker) {
    // The marker sets the centre of the catapult's track and its height; the catapult
    // keeps the x every new sprite starts at.
    if (auto* catapult = FindSpriteAs<TKSCatapult>(Sprites(), CatapultName)) {
      catapult->StartX = box->WorldX;
      catapult->SetY(box->WorldY);
    }
  }
  // Each box fades in at the frame's own speed, as the catapult does.
  box->FadeIn(255, 255, 255, static_cast<float>(engine.FrameFadeSpeed));
}

bool TKSGameBonus::AllItemsCollected() const {
  bool left = false;
  // An item is a patrolling, animated or weapon-solid box, and it counts as left while Active.
  // Once one is found, left stays true for the remaining boxes. A stage without such boxes counts
  // as fully collected.
  ForEachNamed<const TBox>(Sprites(), [&left](const TBox& box) {
    const int kind = box.SpriteType;
    left = left || (box.Active && (kind == SpriteKind::Patrol || kind == SpriteKind::Animated ||
                                   kind == SpriteKind::WeaponSolid));
  });
  return !left;
}

// ---------------------------------------------------------------- moving and leaving

void TKSGameBonus::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  if (!Alive) return;
  if (TKSCamera* camera = ::Engine->Camera.get()) camera->Follow(kScreenCentre);
  if (auto* background = FindSpriteAs<TSpriteEx>(Sprites(), BackgroundName)) {
    // The background stays dimmer than the scene and follows its fade: a scene alpha of 255 gives
    // 170, and 100 gives 66.
    background->SetAlpha(static_cast<int>(std::trunc(static_cast<float>(Alpha) / kBackgroundAlphaDivisor)));
  }
}

void TKSGameBonus::FadeOutObjects() {
  const auto speed = static_cast<float>(::Engine->FrameFadeSpeed);
  ForEachNamed<TBox>(Sprites(), [speed](TBox& box) { box.FadeOut(255, 255, 255, speed); });
}

void TKSGameBonus::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
  // Other modes need only the base class's work. Of these two, only the fade-out takes the boxes
  // away; a wait keeps them on screen while the catapult, the ball and the tally fade.
  if (mode != ModeFadeOut && mode != ModeWait) return;
  if (mode == ModeFadeOut) FadeOutObjects();
  const auto speed = static_cast<float>(::Engine->FrameFadeSpeed);
  if (auto* catapult = FindSpriteAs<TKSCatapult>(Sprites(), CatapultName)) catapult->FadeOut(255, 255, 255, speed);
  if (auto* ball = FindSpriteAs<TKSBall>(Sprites(), BallName)) ball->FadeOut(255, 255, 255, speed);
  if (auto* tally = FindSpriteAs<TBonusStatistics>(Sprites(), StatisticsName)) {
    tally->FadeOut(255, 255, 255, speed);
    tally->Skipped = true;
  }
  if (::Engine->Cursor) ::Engine->Cursor->HintVisible = false;
}

void TKSGameBonus::Kill() {
  // Makes a repeated call harmless: the picture and the parts are released only while the scene is
  // Alive.
  if (!Alive) return;
  TKSGameFrame::Kill();
  TKSEngine& engine = *::Engine;
  // The index is looked up now rather than stored at loading, since it may shift when other images
  // come or go.
  if (OwnsBackgroundImage) engine.Images->Remove(engine.Images->IndexOf(BackgroundImage));
  ForEachNamed<TBox>(Sprites(), [](TBox& box) { box.Kill(); });
  ClearBoxNames();
  if (auto* catapult = FindSpriteAs<TKSCatapult>(Sprites(), CatapultName)) catapult->Release();
  if (auto* hud = FindSpriteAs<THud>(Sprites(), HudName)) hud->Release();
  if (TSprite* sprite = FindSpriteAs<TSprite>(Sprites(), BackgroundName)) sprite->Dead();
  if (auto* tally = FindSpriteAs<TBonusStatistics>(Sprites(), StatisticsName)) tally->Release();
  // Comes last because the boxes refer to bodies of this world by index; they are told to go
  // before the world is emptied.
  ClearWorld();
}
