/*
 * Runs one level of the journey, from reading its file to clearing it away. The constructor first
 * makes the fixed sprites (hero, weapon, horse, score display, background) and then loads the
 * level, which finds those sprites by name and fills them in. Level objects are tracked through
 * the list of box names, rain items through numbered names, and both are looked up in the sprite
 * engine whenever they must fade or go. Each tick pans the background and may drop rain;
 * StartTransition fades things out and Kill removes sprites, bodies and the loaded picture. The
 * free functions at the end book a won or lost level into the profile and choose the next command.
 */
#include "game/KSGameplay.h"

#include <cmath>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "KSCamera.h"
#include "KSCommandIds.h"
#include "KSCursor.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSBox.h"
#include "game/KSCameraSprite.h"
#include "game/KSHud.h"
#include "game/KSJourney.h"
#include "game/KSLevelFile.h"
#include "game/KSLevelTypes.h"
#include "game/KSMyPlayer.h"
#include "game/KSPlayerLevel.h"
#include "game/KSProfiles.h"
#include "game/KSStatistics.h"
#include "game/KSWeapon.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"
#include "particles/KSParticleSimple.h"
#include "physics/KSPhysicsWorld.h"
#include "kit/KitStateHash.h"

namespace {

constexpr int kDrawRotated = 1;
constexpr const char* kNilEngine = "nil.engine";
constexpr float kSkyScale = 10.5f;
constexpr int kHorseZ = 11;
constexpr float kParkedAt = -100.0f;
// Before this step the hero starts on foot; on the step before it his horse waits nearby.
constexpr int kFirstMountedStep = 6;
constexpr int kHorseWaitsStep = 5;
constexpr float kHorseWaitOffset = 200.0f;
constexpr float kDivisor = 10.0f;  // file and rain numbers are tenths
constexpr int kRainDropChance = 50;
constexpr float kBackgroundAlphaDivisor = 1.5f;

// The rain's kinds: items [First, First + Count) have that CollideType and image.
struct TRainKind {
  int First;
  int Count;
  int CollideType;
  const char* Image;
};
// The ranges follow one another without gaps: 5 + 5 + 5 + 15 + 11 makes items 0 .. 40. Dropping,
// fading and killing loop up to RainItemCount, so an item numbered beyond that would be left out
// of all three.
constexpr TRainKind kRainKinds[] = {
    {0, 5, CollideKind::Coin20, "moneta.level"},      {5, 5, CollideKind::Energy20, "marchew.level"},
    {10, 5, CollideKind::Stone, "kamien.level"},      {15, 15, CollideKind::FallingStone, "stone.level"},
    {30, 11, CollideKind::Coin10, "moneta2.level"},
};

// Which kind a drop of Random(40) = r asks for.
int RainKindOfRoll(int r) {
  // The thresholds are weights, not item numbers: of 40 rolls, 5 each give Coin20, Energy20 and
  // Stone, 15 give FallingStone and 10 give Coin10. DropRainItem then looks for an idle item of
  // that kind.
  if (r < 5) return CollideKind::Coin20;
  if (r < 10) return CollideKind::Energy20;
  if (r < 15) return CollideKind::Stone;
  if (r < 30) return CollideKind::FallingStone;
  return CollideKind::Coin10;
}
constexpr int kRainRollRange = 40;

std::string RainItemName(int n) { return RainItemPrefix + std::to_string(n); }

TSpriteEngine* Sprites() { return ::Engine->SpriteEngine.get(); }

// The gameplay's own pictures may still be missing from the art: such a sprite is drawn
// as nothing instead of stopping the level.
void SetImageOrNothing(TSprite& sprite, const std::string& image) {
  try {
    sprite.SetImageName(image);
  } catch (const ESpriteError& error) {
    std::cerr << "sentinel: " << error.what() << "\n";
    sprite.SetImageName(kNilEngine);
  }
}

TProfile* Profile() { return CurrentProfile(*::Engine); }

// Tells whether the picture is loaded now; InArchive tells whether it could still be loaded.
bool HasImage(const std::string& name) { return ::Engine->Images && ::Engine->Images->Find(name) != nullptr; }

bool InArchive(const std::string& name) {
  return ::Engine->ImageArchive && ::Engine->ImageArchive->IndexOf(name) >= 0;
}

template <typename T>
T* Find(const std::string& name) {
  return FindSpriteAs<T>(Sprites(), name);
}

// A level object as the level file describes it, made but not yet given its body.
struct TPendingBox {
  // Body stays empty for an object whose kind has no physics, and such an object gets no
  // BodyIndex.
  TBox* Box = nullptr;
  IPhysicsBody Body;
};

}  // namespace

// With dataDir "data", game type 2 and step 7 this gives "data/maps/level2-7.ksc".
std::string LevelFilePath(const std::string& dataDir, int gameType, int progress) {
  return dataDir + "/maps/level" + std::to_string(gameType) + "-" + std::to_string(progress) + ".ksc";
}

// ---------------------------------------------------------------- construction

TKSGameplay::TKSGameplay(TSprite* parent) : TKSGameFrame(parent) {
  BoxNameCount = 0;
  if (TKSCamera* camera = ::Engine->Camera.get()) {
    camera->Mode = 1;
    camera->Clamp = true;
  }
  // The sprites must exist before the level is read: LoadLevel sets the background's picture and
  // PlaceHero moves the hero and the horse, all found by name.
  CreateLevelSprites();
  const TProfile* profile = Profile();
  // Without a profile store the first game type is played, and without a profile the first step.
  const int gameType = ::Engine->Profiles ? GameProfiles(*::Engine)->GameType : 1;
  LoadLevel(LevelFilePath(::Engine->DataDir(), gameType, profile ? profile->Progress : 1));
  if (::Engine->Cursor) ::Engine->Cursor->HintVisible = true;
}

TKSGameplay::~TKSGameplay() = default;

TKSMyPlayer* TKSGameplay::Player() const { return FindPlayer(); }

void TKSGameplay::CreateLevelSprites() {
  TSpriteEngine* sprites = Sprites();
  const float fade = static_cast<float>(::Engine->FrameFadeSpeed);

  auto* player = new TKSMyPlayer(sprites);
  player->SetName(GameplayPlayerName);
  player->SetAlpha(0);
  player->DoAnimate = false;
  player->SetImageName(kNilEngine);
  player->SetDrawMode(kDrawRotated);
  player->HorseshoeActive = false;
  player->HorseshoeTicks = 0;
  player->HorseshoeDuration = DefaultHorseshoeDuration;
  player->Blinking = false;
  player->BlinkTicks = 0;
  player->BlinkDuration = DefaultBlinkDuration;
  player->Score = 0;
  player->LivesCollected = 0;
  player->Energy = MaxEnergy;
  player->StonesCollected = 0;
  // The hero starts as mounted; PlaceHero changes that for the early steps. Wherever LevelFlag is
  // set in this code, LoadPlayerAnimations follows, so keep the two together.
  if (TProfile* profile = Profile()) profile->LevelFlag = LevelFlagMounted;
  LoadPlayerAnimations();
  player->SetVerticalState(TKSCameraPlayer::StateFalling);
  player->State = PlayerFall;
  player->StartAnim(AnimFall, false);
  player->Visible = true;
  player->FadeIn(255, 255, 255, fade);

  auto* weapon = new TKSMyWeapon(sprites);
  weapon->SetName(GameplayWeaponName);
  weapon->SetAlpha(0);
  weapon->SetImageName(kNilEngine);

  auto* weaponBody = new TKSMyWeaponBody(sprites);
  weaponBody->SetName(GameplayWeaponBodyName);
  weaponBody->SetAlpha(0);
  weaponBody->SetImageName(kNilEngine);
  weaponBody->OutlineColor = OutlineCyan;
  // The weapon body is the world's first body: index 0.
  weaponBody->CreateBody(WeaponBodyWidth, WeaponBodyHeight, WeaponBodyMass, WeaponBodyFriction, WeaponBodyTorque);
  weaponBody->FollowBody = false;
  weaponBody->DrawOutline = !::Engine->UserMode;

  auto* horse = new TKSCameraSprite(sprites);
  horse->SetName(GameplayHorseName);
  horse->SetAlpha(0);
  horse->Camera = ::Engine->Camera.get();
  SetImageOrNothing(*horse, "horse.player");
  horse->Visible = false;
  horse->SetDrawMode(kDrawRotated);
  // The horse waits invisible off the screen until PlaceHero or a dismount gives it a place.
  horse->SetX(kParkedAt);
  horse->SetY(kParkedAt);
  horse->SetZ(kHorseZ);
  horse->FadeIn(255, 255, 255, 255.0f);

  auto* hud = new THud(sprites);
  hud->SetName(GameplayHudName);
  hud->Text = Tr("GamePlay SCORE:");

  auto* background = new TSpriteEx(sprites);
  background->SetName(GameplayBackgroundName);
  background->SetImageName(kNilEngine);
  background->SetAlpha(0);
  // One above the sky, which the gameplay frame draws itself at Z 0.
  background->SetZ(1);
}

// ---------------------------------------------------------------- the level

bool TKSGameplay::LoadLevel(const std::string& fileName) {
  // Works in two phases: read the file and check its pictures, then build. A failure in the first
  // phase returns false with the reason in LoadError, before any level object has been made.
  LoadError.clear();
  TLevelFile level;
  try {
    level = ReadLevelFile(fileName);
    for (const std::string& image : level.ImageNames()) {
      // The background may still be just in the archive, since it is loaded on demand below. Every
      // other picture, and a background that is already loaded, must pass the HasImage test.
      const bool background = image == level.BackgroundImage && !HasImage(image);
      if (background ? !InArchive(image) : !HasImage(image)) {
        throw ELevelFile(fileName + ": image \"" + image + "\" is not in the image archive");
      }
    }
  } catch (const ELevelFile& error) {
    LoadError = error.what();
    std::cerr << "sentinel: level not loaded: " << LoadError << "\n";
    return false;
  }

  // Everything that can fail has been checked; from here the level is built whole.
  SetAlpha(0);
  // The frame itself serves as the sky: its own picture, centred on the 800x600 screen and
  // enlarged.
  SetImageName(level.SkyImage);
  SetDrawMode(kDrawRotated);
  SetX(400.0f);
  SetY(300.0f);
  SetZ(0);
  ScaleX = ScaleY = kSkyScale;
  Alive = true;

  if (!HasImage(level.BackgroundImage)) {
    ::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, level.BackgroundImage);
    // The name is remembered only when this level loaded the picture, so that Kill does not remove
    // one that was there before.
    BackgroundImage = level.BackgroundImage;
  }
  if (auto* background = Find<TSpriteEx>(GameplayBackgroundName)) background->SetImageName(level.BackgroundImage);

  if (TKSCamera* camera = ::Engine->Camera.get()) {
    camera->X = static_cast<float>(level.CameraX);
    camera->Y = static_cast<float>(level.CameraY);
  }

  const float fade = static_cast<float>(::Engine->FrameFadeSpeed);
  const TProfile* profile = Profile();
  const int progress = profile ? profile->Progress : 1;
  std::vector<TPendingBox> built;
  built.reserve(level.Boxes.size());
  // Maps a name to its position in built. When two objects share a name the later one overwrites
  // the earlier, so joints attach to the last object of that name.
  std::unordered_map<std::string, std::size_t> lastOfName;
  for (const TLevelBox& entry : level.Boxes) {
    auto* box = new TBox(Sprites());
    box->TakeSection(entry, TLevelRules::Platform);
    // The name list is what ForEachLevelObject goes by; an object left out of it would neither
    // fade nor be killed with the level.
    AddBoxName(entry.Name);
    const int kind = entry.SpriteType;
    if (SpriteKind::IsAnimated(kind)) box->StartAnimation();
    // The bodies join the world only once the whole level stands.
    const IPhysicsBody body = SpriteKind::IsPhysics(kind) ? box->MakeSectionBody() : IPhysicsBody{};
    if (entry.CollideType == CollideKind::Drawbridge) box->Angle = DrawbridgeRaisedAngle;
    if (kind == SpriteKind::Animated && entry.CollideType == CollideKind::Finish) {
      // With several animated finish objects the last one in the file sets the end point.
      EndPoint = TKSIntPoint{entry.StaticX, entry.StaticY};
    }
    if (kind == SpriteKind::StartMarker) PlaceHero(*box, progress);
    box->FadeIn(255, 255, 255, fade);
    // The size before push_back is the index this object is about to get.
    lastOfName[entry.Name] = built.size();
    built.push_back(TPendingBox{box, body});
  }

  // The bodies join the world in file order, then the joints between them.
  TPhysicsWorld& world = *::Engine->World;
  // File order decides the body indices. The weapon body joined earlier, in CreateLevelSprites,
  // and keeps index 0.
  for (TPendingBox& pending : built) {
    if (pending.Body) pending.Box->BodyIndex = world.AddBody(pending.Body);
  }
  for (const TLevelJoint& entry : level.Joints) {
    // Both names must belong to objects of this level, because at throws for an unknown name.
    const TPendingBox& first = built[lastOfName.at(entry.Box1Name)];
    const TPendingBox& second = built[lastOfName.at(entry.Box2Name)];
    // The joint is anchored at the first object's position, so swapping the two names in the file
    // would move the anchor. Bias factor and softness are given in tenths: 3 becomes 0.3.
    const TVector2 anchor{first.Box->WorldX, first.Box->WorldY};
    ::Engine->ScratchJoint = TPhysicsJoint::Create(first.Body, second.Body, anchor);
    ::Engine->ScratchJoint->SetBiasFactor(static_cast<float>(entry.BiasFactory) / kDivisor);
    ::Engine->ScratchJoint->SetSoftness(static_cast<float>(entry.Softness) / kDivisor);
    world.AddJoint(::Engine->ScratchJoint);
    ::Engine->ScratchJoint.reset();
  }
  for (const TLevelLink& link : level.Links) {
    const auto found = lastOfName.find(link.Box1Name);
    // The sprite search finds the first of a name.
    if (found == lastOfName.end()) continue;
    if (auto* box = Find<TBox>(link.Box1Name)) box->LinkName = link.Box2Name;
  }
  RoadLength = level.RoadLength();
  return true;
}

void TKSGameplay::PlaceHero(const TBox& marker, int progress) {
  StartPoint = TKSIntPoint{static_cast<int>(std::trunc(marker.WorldX)), static_cast<int>(std::trunc(marker.WorldY))};
  TKSMyPlayer* player = Player();
  if (!player) return;
  player->WorldX = marker.WorldX;
  player->WorldY = marker.WorldY;
  player->SetZ(marker.Z);
  player->Angle = marker.Angle;
  player->MirrorX = marker.MirrorX;
  // Steps up to 5 start on foot. On step 5 the horse stands 200 to the right of the marker, facing
  // the other way; on the earlier ones it stays parked. From step 6 on, the mounted state set in
  // CreateLevelSprites stands.
  if (progress < kFirstMountedStep) {
    if (TProfile* profile = Profile()) profile->LevelFlag = LevelFlagOnFoot;
    LoadPlayerAnimations();
    if (auto* horse = Find<TKSCameraSprite>(GameplayHorseName)) {
      if (progress == kHorseWaitsStep) {
        horse->WorldX = marker.WorldX + kHorseWaitOffset;
        horse->WorldY = marker.WorldY;
        horse->MirrorX = true;
        horse->Visible = true;
      } else {
        horse->WorldX = kParkedAt;
        horse->WorldY = kParkedAt;
      }
    }
  }
  // Comes last because a requested start overrides the flag and the horse's place chosen above.
  ApplyRequestedMount(progress);
}

// Applies the run option that asks for a start on foot or mounted. It counts only for the step the
// option names, and only if a choice was given at all.
void TKSGameplay::ApplyRequestedMount(int progress) {
  const TKSRunOptions& options = ::Engine->Options;
  if (options.Step != progress || !options.StepOnFoot) return;
  const bool onFoot = *options.StepOnFoot;
  TKSMyPlayer* player = Player();
  auto* horse = Find<TKSCameraSprite>(GameplayHorseName);
  TProfile* profile = Profile();
  if (!player || !horse || !profile) return;
  // The hero can leave his horse on every mounted step but a bonus level, and mount it
  // only where it waits for him.
  const bool canLeave = progress >= kFirstMountedStep && LevelKind(progress) != StepBonus;
  const bool canMount = progress == kHorseWaitsStep;
  if (onFoot && canLeave) {
    profile->LevelFlag = LevelFlagOnFoot;
    LoadPlayerAnimations();
    PlaceHorse(*horse, *player);
  } else if (!onFoot && canMount) {
    profile->LevelFlag = LevelFlagMounted;
    LoadPlayerAnimations();
    horse->Visible = false;
    horse->WorldX = kParkedAt;
    horse->WorldY = kParkedAt;
  } else if (onFoot != TKSMyPlayer::OnFoot()) {
    // A request that cannot be met is reported only if it differs from the hero's state. Asking
    // for a start on foot on step 3 is already fulfilled by PlaceHero and stays silent.
    std::cerr << "sentinel: step " << progress << " cannot start " << (onFoot ? "on foot" : "mounted")
              << "; the hero starts as the step has him\n";
  }
}

// Returns the last sprite of that name, or -1 if there is none; the search by name used elsewhere
// returns the first.
int TKSGameplay::FindSpriteIndex(const std::string& name) const {
  const TSpriteEngine* sprites = Sprites();
  int found = -1;
  for (int i = 0; i < sprites->Count(); ++i) {
    if (sprites->Items(i)->Name == name) found = i;
  }
  return found;
}

// ---------------------------------------------------------------- rain

void TKSGameplay::SetRainMode(bool on) {
  RainMode = on;
  // The items are made once, with item 0 standing for the whole set. Switching the rain off keeps
  // them, and switching it on again reuses them.
  if (!on || Find<TSprite>(RainItemName(0))) return;
  const float fade = static_cast<float>(::Engine->FrameFadeSpeed);
  for (const TRainKind& kind : kRainKinds) {
    for (int n = kind.First; n < kind.First + kind.Count; ++n) {
      auto* item = new TBox(Sprites());
      // FollowBody false marks an item as idle; DropRainItem picks only such items and sets it to
      // true.
      item->FollowBody = false;
      item->Active = true;
      item->SetAlpha(0);
      item->SpriteType = SpriteKind::Physics;
      item->CollideType = kind.CollideType;
      SetImageOrNothing(*item, kind.Image);
      item->SetName(RainItemName(n));
      item->WorldX = kParkedAt;
      // Each idle item has a height of its own, so no two are parked on one spot: item 0 at -100,
      // item 10 at -600, item 40 at -2100.
      item->WorldY = -50.0f * static_cast<float>(n) + kParkedAt;
      item->X = item->WorldX;
      item->Y = item->WorldY;
      item->SetZ(10);
      item->Angle = 0.0f;
      item->MirrorX = false;
      item->PhysicsType = 0;
      item->Mass = 1;
      // Friction and torque are drawn from 1 .. 5 and divided by ten for the body, giving 0.1 ..
      // 0.5.
      item->Friction = 1 + ::Engine->Random(5);
      item->Torque = 1 + ::Engine->Random(5);
      item->CreateBodyFromImage(static_cast<float>(item->Mass) / kDivisor, static_cast<float>(item->Friction) / kDivisor,
                                static_cast<float>(item->Torque) / kDivisor);
      item->OutlineColor = OutlineCyan;
      item->DrawOutline = !::Engine->UserMode;
      item->FadeIn(255, 255, 255, fade);
    }
  }
}

// On about half of the steps one puff of dust enters at each side of the screen. Apart from that,
// one step in 50 drops an item, so a Coin20 comes on average every 400 steps (1/50 times 5/40).
void TKSGameplay::RainStep() {
  if (::Engine->Random(2) == 0) {
    for (int side = 0; side < 2; ++side) {
      auto* dust = new TKSParticleSimple(Sprites());
      dust->SetImage("dust.particle");
      dust->BlendingEffect = 1;
      dust->Life = static_cast<std::uint8_t>(30 + ::Engine->Random(20));
      dust->FadeSpeed = static_cast<std::uint8_t>(5 + ::Engine->Random(10));
      dust->Speed = 1.0f + static_cast<float>(::Engine->Random(10)) / 10.0f;
      dust->Spin = static_cast<float>(::Engine->Random(10)) / 100.0f - 0.01f;
      dust->Gravity = 0.05f;
      dust->SetX(side == 0 ? 50.0f : 750.0f);
      dust->SetY(0.0f);
      dust->SetZ(3);
      // The two sides mirror each other around 63: the left gives 1 .. 63, the right 63 .. 125.
      // Both stay within a byte.
      dust->Direction = static_cast<std::uint8_t>(side == 0 ? 63 - ::Engine->Random(63) : 63 + ::Engine->Random(63));
    }
  }
  if (::Engine->Random(kRainDropChance) != 0) return;
  DropRainItem(RainKindOfRoll(::Engine->Random(kRainRollRange)));
}

// Takes the first idle item of the kind. If all of them are in use, nothing drops this time.
void TKSGameplay::DropRainItem(int collideType) {
  for (int n = 0; n < RainItemCount; ++n) {
    auto* item = Find<TBox>(RainItemName(n));
    if (!item || item->FollowBody || item->CollideType != collideType) continue;
    // The item enters near an edge: x 691 .. 790 on the right or 10 .. 109 on the left. Its height
    // depends on its number, from 0 for item 0 to -400 for item 40.
    item->WorldX = ::Engine->Random(2) == 0 ? 790.0f - static_cast<float>(::Engine->Random(100))
                                            : 10.0f + static_cast<float>(::Engine->Random(100));
    item->WorldY = -10.0f * static_cast<float>(n);
    item->FollowBody = true;
    // The body gets the sprite's new place and loses any speed and bias left from an earlier fall.
    if (const IPhysicsBody body = item->Body()) {
      body->SetVelocity(TVector2{0.0f, 0.0f});
      body->SetPosition(TVector2{item->WorldX, item->WorldY});
      body->SetBiasVelocity(TVector2{0.0f, 0.0f});
    }
    return;
  }
}

// ---------------------------------------------------------------- per tick

void TKSGameplay::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  // The frame's own move may have ended the scene, and then its sprites must not be touched any
  // more.
  if (!Alive) return;
  PanBackground();
  // Rain also stops while the game is paused or the final tally is up; the background keeps
  // following the camera in both cases.
  if (RainMode && !::Engine->Paused && !Find<TSprite>(GameplayStatisticsName)) RainStep();
}

// Slides the picture by the part that exceeds the screen, in proportion to the camera's place in
// the world. A picture 1000 wide has 200 to spare, so with the camera at 2000 of 4000 it shifts by
// -100. A world size of zero skips the division.
void TKSGameplay::PanBackground() {
  auto* background = Find<TSpriteEx>(GameplayBackgroundName);
  if (!background || !Player()) return;
  const TKitImage* image = background->Image();
  const TKSCamera* camera = ::Engine->Camera.get();
  if (image && camera && camera->WorldWidth > 0 && camera->WorldHeight > 0) {
    const float extraWidth = static_cast<float>(image->PatternWidth() - 800);
    const float extraHeight = static_cast<float>(image->PatternHeight() - 600);
    background->X = -extraWidth * camera->X / static_cast<float>(camera->WorldWidth);
    background->Y = -extraHeight * camera->Y / static_cast<float>(camera->WorldHeight);
  }
  // The background follows the frame's fade at two thirds of its strength: alpha 255 gives 170.
  background->SetAlpha(static_cast<int>(std::trunc(static_cast<float>(Alpha) / kBackgroundAlphaDivisor)));
}

// ---------------------------------------------------------------- the end

void TKSGameplay::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
  // Other modes need no more than the frame's own transition.
  if (mode != ModeFadeOut && mode != ModeWait) return;
  const float fade = static_cast<float>(::Engine->FrameFadeSpeed);
  TKSMyPlayer* player = Player();
  if (player) player->FadeOut(255, 255, 255, fade);
  // A full fade-out takes the rain and the level objects along. In ModeWait they stay, while hero,
  // horse and tally fade in both modes.
  if (mode == ModeFadeOut) {
    if (RainMode) {
      for (int n = 0; n < RainItemCount; ++n) {
        if (auto* item = Find<TBox>(RainItemName(n))) item->FadeOut(255, 255, 255, fade);
      }
    }
    // The objects fade in the hero's current level shade, or in white if there is no hero.
    const TKSColor3 shade = player ? player->LevelShade : TKSColor3{255, 255, 255};
    ForEachLevelObject([&](TBox& box) { box.FadeOut(shade.R, shade.G, shade.B, fade); });
  }
  if (auto* horse = Find<TKSCameraSprite>(GameplayHorseName); horse && horse->Visible) {
    horse->FadeOut(255, 255, 255, fade);
  }
  if (auto* tally = Find<TStatistics>(GameplayStatisticsName)) {
    tally->FadeOut(255, 255, 255, fade);
    tally->SkipCounting = true;
  }
  if (::Engine->Cursor) ::Engine->Cursor->HintVisible = false;
}

// Walks all sprites and picks living boxes whose name is in the level's list. The set holds a
// shared name once, so each object is visited once. Rain items are boxes too, but their names are
// not listed, so callers handle them separately. The walk goes by index: an action that took a
// sprite out of the engine at once would shift the rest and skip one.
void TKSGameplay::ForEachLevelObject(const std::function<void(TBox&)>& action) const {
  std::unordered_set<std::string> names;
  for (int i = 0; i < BoxNameCount; ++i) names.insert(BoxNames[static_cast<std::size_t>(i)].Name);
  const TSpriteEngine* sprites = Sprites();
  for (int i = 0; i < sprites->Count(); ++i) {
    auto* box = dynamic_cast<TBox*>(sprites->Items(i));
    if (box && !box->IsDead() && names.contains(box->Name)) action(*box);
  }
}

void TKSGameplay::ReleaseLevelObjects() {
  // Every object of a name goes: two objects may share one.
  ForEachLevelObject([](TBox& box) {
    box.FollowBody = false;
    box.Kill();
  });
  // The names are needed for the walk above, so they are cleared only after it.
  ClearBoxNames();
}

// Takes the level down. Sprites go first, then the physics world is emptied of the bodies and
// joints they used, and the frame's own Kill comes last because the guard on Alive depends on it.
void TKSGameplay::Kill() {
  if (!Alive) return;
  if (!BackgroundImage.empty() && ::Engine->Images) {
    ::Engine->Images->Remove(::Engine->Images->IndexOf(BackgroundImage));
    BackgroundImage.clear();
  }
  if (::Engine->Cursor) ::Engine->Cursor->HintVisible = false;
  for (int n = 0; n < RainItemCount; ++n) {
    if (auto* item = Find<TBox>(RainItemName(n))) {
      item->FollowBody = false;
      item->Kill();
    }
  }
  ReleaseLevelObjects();
  if (auto* hud = Find<THud>(GameplayHudName)) hud->Kill();
  if (auto* weapon = Find<TKSMyWeapon>(GameplayWeaponName)) weapon->Kill();
  if (auto* weaponBody = Find<TKSMyWeaponBody>(GameplayWeaponBodyName)) weaponBody->Kill();
  if (TKSMyPlayer* player = Player()) player->Kill();
  if (auto* horse = Find<TKSCameraSprite>(GameplayHorseName)) horse->Kill();
  if (auto* background = Find<TSprite>(GameplayBackgroundName)) background->Dead();
  if (auto* tally = Find<TStatistics>(GameplayStatisticsName)) tally->Kill();
  if (::Engine->World) ::Engine->World->Clear();
  TKSGameFrame::Kill();
}

// ---------------------------------------------------------------- booking

void BookWonLevel(TProfile& profile, const TLevelResult& result) {
  // Score and remaining energy both become points: 300 and 80 add 380, plus the bonus for
  // finishing mounted. A bonus level advances Progress but not Level, so the level number falls
  // behind the step number by one for each bonus level won.
  profile.Points += result.Score;
  profile.Points += result.Energy;
  if (result.Mounted) profile.Points += MountedFinishBonus;
  profile.Lifes += result.LivesCollected;
  profile.BonusAddons += result.StonesCollected;
  profile.Progress += 1;
  if (!result.BonusLevel) profile.Level += 1;
}

// Lives collected in the lost level count before one is taken: with 0 lives and 1 collected the
// player keeps 0. Points and progress stay as they were.
void BookLostLevel(TProfile& profile, int livesCollected) {
  profile.Lifes += livesCollected;
  profile.Lifes -= 1;
}

// The step is matched exactly and BookWonLevel raises Progress by one, so a value read before the
// booking gives a different answer from one read after it.
std::uint8_t CommandAfterWin(int progress) {
  return progress == HalfwayProgress || progress == FinalProgress ? CmdGameEnd : CmdProgressMap;
}

// Zero lives still allows another try; the game is over only below zero, for example when a level
// is lost with 0 lives and none collected.
std::uint8_t CommandAfterLoss(int lifes) {
  return lifes < 0 ? CmdGameOver : CmdStartLevel;
}

// The frame's state goes in first, then the gameplay's own. Of the level objects only the number
// of listed names is included here, not the names themselves.
void TKSGameplay::HashState(TKitStateHash& hash) const {
  TKSGameFrame::HashState(hash);
  hash.AddAll(RainMode, BoxNameCount, RoadLength, EndPoint.X, EndPoint.Y, StartPoint.X, StartPoint.Y, BackgroundImage);
}
