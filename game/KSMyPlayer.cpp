/*
 * Runs the hero of a level. Each DoMove() steps the effects, builds the collision shape, takes
 * contacts, checks the support and runs the input, then moves the camera and derives X and Y from
 * WorldX and WorldY. The order matters, because the steps share State, VerticalState and the
 * support bounds, and the shape uses X and Y as they stand before FollowCamera() renews them.
 * Win() and Lose() both end in EndLevel(), whose final state turns several of these steps off.
 * LoadPlayerAnimationsFrom() fills the animation tables and gives the sprite the name by which
 * FindPlayer() finds it.
 */
#include "game/KSMyPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <sstream>

#include "KSCamera.h"
#include "KSCommandIds.h"
#include "KSCursor.h"
#include "KSGameScreen.h"
#include "game/KSMouseSteering.h"
#include "game/KSPlayerContacts.h"
#include "game/KSPlayerInput.h"
#include "game/KSPlayerLevel.h"
#include "kit/KitCanvas.h"
#include "particles/KSCameraParticleSystem.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"
#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"
#include "kit/KitStateHash.h"

namespace {

constexpr const char* PlayerSpriteName = "GameplayPlayer";
constexpr const char* PlayerIniName = "player.ini";
constexpr const char* MountedSetFile = "/player.plm";
constexpr const char* OnFootSetFile = "/player2.plm";
// Every stored speed is the file's "Speed" over ten.
constexpr float SpeedDivisor = 10.0f;

// The engine's container is shared: it is emptied whatever happens.
struct ClearStreams {
  TPackedStreams& Streams;
  ~ClearStreams() { Streams.Clear(); }
};

}  // namespace

TKSMyPlayer::TKSMyPlayer(TSprite* parent) : TKSCameraPlayer(parent) {
  CollideEnabled = true;
  CollideMode = TCollideMode::CollideQuadrangle;
  Angle = 0.0f;
  SetAnimations(TPlayerAnimationSet{}, false);
  if (::Engine != nullptr) {
    ::Engine->OnLevelMouseDown = [] {
      // The handler keeps no pointer to this object but looks the hero up at each click, so a
      // click before the sprite has its name does nothing.
      if (TKSMyPlayer* player = FindPlayer()) player->MouseClick();
    };
  }
}

TKSMyPlayer::~TKSMyPlayer() {
  if (::Engine != nullptr) ::Engine->OnLevelMouseDown = nullptr;
}

// Without an engine or a current profile the hero counts as mounted.
bool TKSMyPlayer::OnFoot() {
  const TProfile* profile = ::Engine != nullptr ? CurrentProfile(*::Engine) : nullptr;
  return profile != nullptr && profile->LevelFlag;
}

float TKSMyPlayer::PatternWidth() const {
  const TKitImage* image = Image();
  return image != nullptr ? static_cast<float>(image->PatternWidth()) : 0.0f;
}

// Zero without an image; EmitSparkle() then measures from WorldY itself.
float TKSMyPlayer::PatternHeight() const {
  const TKitImage* image = Image();
  return image != nullptr ? static_cast<float>(image->PatternHeight()) : 0.0f;
}

void TKSMyPlayer::SetAnimations(const TPlayerAnimationSet& set, bool onFoot) {
  for (int k = 0; k < PlayerAnimCount; ++k) {
    AnimImage[k] = set[k].Image;
    AnimFrames[k] = set[k].Frames;
    AnimSpeeds[k] = set[k].Speed;
  }
  const TPlayerSpeeds& speeds = onFoot ? OnFootSpeeds : MountedSpeeds;
  WalkSpeed = speeds.Walk;
  CrouchSpeed = speeds.Crouch;
  HangSpeed = speeds.Hang;
}

void TKSMyPlayer::StartAnim(TPlayerAnim kind, bool looped, bool fromLast, TAnimPlayMode mode) {
  // With fromLast an animation of 8 frames starts at pattern 7, otherwise at 0.
  const int start = fromLast ? AnimFrames[kind] - 1 : 0;
  AnimPos = static_cast<float>(start);
  PatternIndex = start;
  SetAnim(AnimImage[kind], 0, AnimFrames[kind], AnimSpeeds[kind], looped, mode);
  DoAnimate = true;
}

void TKSMyPlayer::ChangeAnim(TPlayerAnim kind, bool looped, TAnimPlayMode mode) {
  SetAnim(AnimImage[kind], 0, AnimFrames[kind], AnimSpeeds[kind], looped, mode);
}

// Leaves a range of 0 to 0, so StepSupport() finds a hero at WorldX 500 unsupported and, if he
// stood or hung, looks for another support or lets him fall.
void TKSMyPlayer::ClearSupport() {
  SupportLeft = SupportRight = SupportTop = SupportBottom = 0;
  SupportSpare1 = SupportSpare2 = 0;
}

void TKSMyPlayer::SetSupport(int left, int right, int top, int bottom) {
  SupportLeft = left;
  SupportRight = right;
  SupportTop = top;
  SupportBottom = bottom;
}

void TKSMyPlayer::StartJump(float animSpeed, float jumpSpeed, float maxFallSpeed, std::uint8_t state) {
  // Stored before StartAnim() reads the speed from the table; it stays there as the AnimJump speed
  // after the jump.
  AnimSpeeds[AnimJump] = animSpeed;
  JumpSpeed = jumpSpeed;
  MaxFallSpeed = maxFallSpeed;
  JumpRequest = true;
  State = state;
  StartAnim(AnimJump, false);
}

// ---------------------------------------------------------------- the per-tick update

void TKSMyPlayer::DoMove(float delta) {
  // 1. fade, animation and vertical motion
  TKSCameraPlayer::DoMove(delta);
  // 2. only inside a level with its horse
  const TSpriteEngine* sprites = ::Engine != nullptr ? ::Engine->SpriteEngine.get() : nullptr;
  if (FindSpriteAs<TSprite>(sprites, "GamePlay") == nullptr || FindHorse() == nullptr) return;
  // 3. out of the world
  StepOutOfWorld();
  // 4.-7. the effect timers
  StepEffects();
  // 8. collision shape and contacts
  UpdateCollisionShape();
  // Contacts are taken on the shape built just above, and StepSupport() follows so that it judges
  // the support as the contacts left it.
  Collision();
  // 9. losing the support
  StepSupport();
  // 10.-11. the input stage: frozen while a locked profile holds a control key
  const TProfile* profile = CurrentProfile(*::Engine);
  // A missing profile counts as locked. The lock alone stops nothing: the input stage is skipped
  // only on ticks when a control key is held as well, and then the change from PlayerBounce to
  // PlayerJump waits too.
  const bool locked = profile == nullptr || !profile->UnKey;
  if (!(locked && ControlKeyHeld())) RunInputStage();
  // 12. camera and screen position
  FollowCamera();
}

void TKSMyPlayer::StepOutOfWorld() {
  // EndLevel() guards itself against a second end, but without this test the sound below would
  // start again on each tick the hero stays outside. Without a camera there is no world size to
  // measure against.
  if (IsFinalState(State) || !::Engine->Camera) return;
  const TKSCamera& camera = *::Engine->Camera;
  // Measured on the world position: the clamped camera keeps the screen position of a
  // hero falling out of the world near the screen for a long time.
  const bool inside = WorldX >= -OutOfWorldMargin && WorldX <= camera.WorldWidth + OutOfWorldMargin &&
                      WorldY >= -OutOfWorldMargin && WorldY <= camera.WorldHeight + OutOfWorldMargin;
  if (inside) return;
  Energy = -1;
  Lose();
  PlayPlayerSound("player_die.wav");
}

namespace {

// The flashing effects alternate every five ticks: 0-5 first look, 6-10 second, ...
bool FirstFlashPhase(int ticks) { return ticks <= FlashPhaseTicks || ((ticks - 1) / FlashPhaseTicks) % 2 == 0; }

void Tint(TSpriteEx& sprite, TKitColor color) {
  sprite.SetRed(color.R);
  sprite.SetGreen(color.G);
  sprite.SetBlue(color.B);
  sprite.SetAlpha(color.A);
}

constexpr TKitColor PoisonTintA{170, 255, 170, 255};
constexpr TKitColor PoisonTintB{220, 255, 220, 255};
constexpr TKitColor DarkTintA{50, 50, 50, 255};
constexpr TKitColor DarkTintB{170, 170, 170, 255};
constexpr std::uint8_t BlendNormal = 1;
constexpr std::uint8_t BlendBlink = 16;
constexpr std::uint8_t BlendSparkle = 3;
constexpr int ShadeStep = 10;

}  // namespace

// Later steps win where they touch the same property: the dark water tint covers the poison tint,
// and blinking replaces the blend that StepPoison() sets when it ends. Dark water is left out once
// the level is over, so its shading no longer rewrites FadeEnd on the level's objects.
void TKSMyPlayer::StepEffects() {
  StepPoison();
  if (State != PlayerDead && State != PlayerWon && State != PlayerBounce) StepDarkWater();
  StepHorseshoe();
  StepBlinking();
}

void TKSMyPlayer::StepPoison() {
  if (!Poisoned) return;
  Tint(*this, FirstFlashPhase(PoisonTicks) ? PoisonTintA : PoisonTintB);
  // The tint is still applied during a pause but the count stands still, so a pause uses up none
  // of the effect.
  if (!::Engine->Paused) ++PoisonTicks;
  if (PoisonTicks >= PoisonDuration) {
    Poisoned = false;
    Tint(*this, KitWhite);
    BlendingEffect = BlendNormal;
  }
}

void TKSMyPlayer::StepDarkWater() {
  if (InDarkWater) {
    Tint(*this, FirstFlashPhase(DarkTicks) ? DarkTintA : DarkTintB);
    if (!::Engine->Paused) ++DarkTicks;
    if (DarkTicks >= DarkWaterDuration) InDarkWater = false;
  }
  // A reference, so the steps below change LevelShade.R itself. The sums are made as int and
  // limited before the cast: 250 + 10 is 260 and is capped at FullShade, where a byte would wrap
  // to 4.
  std::uint8_t& shade = LevelShade.R;
  if (InDarkWater && shade > DarkShade) {
    shade = static_cast<std::uint8_t>(std::max(shade - ShadeStep, static_cast<int>(DarkShade)));
  } else if (!InDarkWater && shade != FullShade) {
    shade = static_cast<std::uint8_t>(std::min(shade + ShadeStep, static_cast<int>(FullShade)));
  } else {
    // The shade has reached its goal, so the level's objects are walked only on ticks when it
    // changes.
    return;
  }
  LevelShade.G = LevelShade.B = shade;
  const TKitColor shadeColor{shade, shade, shade, 255};
  ForEachLevelObject([&](TSprite& object) {
    if (auto* fader = dynamic_cast<TFaderSprite*>(&object)) fader->FadeEnd = shadeColor;
  });
}

void TKSMyPlayer::StepHorseshoe() {
  if (!HorseshoeActive || IsFinalState(State)) return;
  ++HorseshoeTicks;
  // Counted first and compared with >, so an effect starting from 0 ends on tick HorseshoeDuration
  // + 1. Poison, compared with >=, ends on tick PoisonDuration.
  if (HorseshoeTicks > HorseshoeDuration) {
    HorseshoeActive = false;
    PlayPlayerSound("player_horseshoe.ogg");
  }
  if (!OnFoot()) EmitSparkle();
}

void TKSMyPlayer::EmitSparkle() {
  TKSEngine& e = *::Engine;
  auto* sparkle = new TKSCameraParticleSimple(e.SpriteEngine.get());
  sparkle->Camera = e.Camera.get();
  sparkle->SetImage("edit.particle");
  sparkle->BlendingEffect = BlendSparkle;
  sparkle->Life = static_cast<std::uint8_t>(10 + e.Random(30));
  sparkle->FadeSpeed = 10;
  sparkle->Speed = 0.4f;
  sparkle->Direction = static_cast<std::uint8_t>(e.Random(128));
  sparkle->Spin = 0.05f;
  sparkle->Gravity = 0.005f;
  sparkle->SetRed(255);
  sparkle->SetGreen(255);
  sparkle->SetBlue(120 + e.Random(125));
  // The picture is centred on the hero's place, so WorldY plus half its height is its lower edge;
  // the sparkle starts SparkleAboveFeet above that, one Z step from the hero.
  PlaceInWorld(*sparkle, WorldX, WorldY + PatternHeight() / 2.0f - SparkleAboveFeet, Z + 1);
}

void TKSMyPlayer::StepBlinking() {
  // At zero energy the blink stops where it is, with its count and blend unchanged.
  if (!Blinking || Energy <= 0) return;
  BlendingEffect = FirstFlashPhase(BlinkTicks) ? BlendBlink : BlendNormal;
  ++BlinkTicks;
  if (BlinkTicks > BlinkDuration) {
    Blinking = false;
    SetAlpha(255);
    BlendingEffect = BlendNormal;
  }
}

namespace {

// Half sizes, vertical offset and facing shift of the collision quadrangle.
struct TBodyShape {
  float HalfWidth;
  float HalfHeight;
  float OffsetY;
  float Shift;  // towards the facing side
};

bool IsCrouchShapeState(std::uint8_t state, bool onFoot) {
  switch (state) {
    case PlayerCrouch:
    case PlayerCrouchWalkLeft:
    case PlayerCrouchWalkRight:
    case PlayerCrouchStill:
      return true;
    case PlayerAttackCrouch:
      return onFoot;
    default:
      return false;
  }
}

// Standing and crouching shapes share their lower edge, so a crouch lowers the top without lifting
// the feet. Mounted, standing reaches 20 + 60 = 80 below Y and crouching 35 + 45 = 80, while the
// top drops from 40 to 10 above Y. On foot the sums are 30 + 50 and 40 + 40. Keep them equal when
// changing a size.
TBodyShape BodyShape(std::uint8_t state, bool onFoot) {
  if (onFoot) {
    if (IsCrouchShapeState(state, true)) return {20.0f, 40.0f, 40.0f, 5.0f};
    if (state == PlayerClimb) return {10.0f, 30.0f, 20.0f, 20.0f};
    return {15.0f, 50.0f, 30.0f, 20.0f};
  }
  if (IsCrouchShapeState(state, false)) return {35.0f, 45.0f, 35.0f, 15.0f};
  if (state == PlayerClimb) return {15.0f, 20.0f, 20.0f, 10.0f};
  return {35.0f, 60.0f, 20.0f, 0.0f};
}

// The extra lift of the jump and the hanging shapes.
float ShapeLift(std::uint8_t state, bool onFoot) {
  if (state == PlayerJump) return -20.0f;
  // Rests on the numeric order of the state constants: a state numbered between these two gets the
  // hanging lift as well.
  const bool hanging = state >= PlayerHangWalkLeft && state <= PlayerGrab;
  if (hanging) return onFoot ? -25.0f : -15.0f;
  if (state == PlayerAttackHang && onFoot) return -25.0f;
  return 0.0f;
}

}  // namespace

void TKSMyPlayer::UpdateCollisionShape() {
  const bool onFoot = OnFoot();
  const TBodyShape shape = BodyShape(State, onFoot);
  const float hw = shape.HalfWidth;
  const float hh = shape.HalfHeight;
  const float e = MirrorX ? -shape.Shift : shape.Shift;
  const float dy = shape.OffsetY + ShapeLift(State, onFoot);
  const float s = std::sin(Angle);
  const float c = std::cos(Angle);
  // The corners run top left, top right, bottom right, bottom left, turned by Angle about the
  // centre and then moved by e and dy. Mounted and standing at Angle 0, p1 is (X - 35, Y - 40) and
  // p3 is (X + 35, Y + 80).
  const TKitPoint p1{X - hw * c + hh * s + e, Y - hw * s - hh * c + dy};
  const TKitPoint p2{X + hw * c + hh * s + e, Y + hw * s - hh * c + dy};
  const TKitPoint p3{X + hw * c - hh * s + e, Y + hw * s + hh * c + dy};
  const TKitPoint p4{X - hw * c - hh * s + e, Y - hw * s + hh * c + dy};
  const float cameraX = ::Engine->Camera ? ::Engine->Camera->X : 0.0f;
  // The middle of the top edge in world coordinates: corners at 365 and 435 give 35 + 365 = 400,
  // plus the camera's X.
  DustX = static_cast<int>(std::fabs(p1.X - p2.X) / 2.0f + std::min(p1.X, p2.X) + cameraX);
  // In other states FeetY keeps the value of the last falling or jump attack tick.
  if (State == PlayerFall || State == PlayerAttackJump) FeetY = static_cast<int>(p4.Y - FeetAboveCorner);
  CollideQuadrangle = {p1, p2, p3, p4};
  BodyLeft = static_cast<int>(p1.X);
  BodyTop = static_cast<int>(p1.Y);
  BodyRight = static_cast<int>(p3.X);
  BodyBottom = static_cast<int>(p3.Y);
  CollidePos = TKitPoint{X, Y};
}

void TKSMyPlayer::DoDraw() {
  TKSCameraPlayer::DoDraw();
  if (::Engine == nullptr || ::Engine->UserMode) return;
  TKitCanvas* canvas = EngineCanvas();
  if (canvas == nullptr) return;
  // The collision outline for level makers.
  constexpr TKitColor green{0, 255, 0, 255};
  constexpr TKitColor red{255, 0, 0, 255};
  constexpr TKitColor darkGreen{0, 128, 0, 255};
  const auto& q = CollideQuadrangle;
  for (int i = 0; i < 4; ++i) {
    const TKitPoint& a = q[i];
    const TKitPoint& b = q[(i + 1) % 4];
    canvas->Line(a.X, a.Y, b.X, b.Y, green, green);
  }
  if (State == PlayerFall || State == PlayerAttackJump) {
    canvas->Line(q[3].X, static_cast<float>(FeetY), q[2].X, static_cast<float>(FeetY), red, red);
  }
  const float w = PatternWidth();
  const float h = PatternHeight();
  canvas->FrameRect(TKitRect{X - w / 2.0f, Y - h / 2.0f, w, h}, darkGreen);
}

void TKSMyPlayer::StepSupport() {
  if (IsFinalState(State)) return;
  // Both ends count as supported: with bounds 100 and 300 a hero at 300 stays, at 300.5 he does
  // not.
  if (WorldX >= static_cast<float>(SupportLeft) && WorldX <= static_cast<float>(SupportRight)) return;
  if (VerticalState == StateGround) {
    // Ground laid in pieces side by side is one floor: no fall (and no landing that
    // would end a crouch or a pending command) at a joint.
    if (StepOntoLevelSupport(*this, TSupportKind::Ground)) return;
    SetVerticalState(StateFalling);
    State = PlayerFall;
    StartAnim(AnimFall, false, true);
    // A walk led by the mouse goes on over the joint to the next piece of ground (or
    // down a step) instead of ending at the landing.
    if (IsMouseWalk(MouseCommand)) MouseHold = true;
  } else if (VerticalState == StateHanging) {
    // Bars hung side by side and level are one bar.
    if (StepOntoLevelSupport(*this, TSupportKind::Bar)) return;
    SetVerticalState(StateFalling);
    State = PlayerFall;
    StartAnim(AnimFall, false);
    MouseCommand = MouseNone;
  }
}

bool TKSMyPlayer::ControlKeyHeld() const {
  const TPlayerKeys keys{::Engine->Keyboard.get()};
  for (int key : PlayerCommandKeys) {
    if (keys.Held(key)) return true;
  }
  return keys.Held(KeySpace);
}

void TKSMyPlayer::RunInputStage() {
  // Worked out before the state changes, so the tick that turns a bounce into a jump runs no input
  // rules; they start on the next one. The change is made even while paused.
  const bool skip = ::Engine->Paused || State == PlayerDead || State == PlayerWon || State == PlayerBounce;
  // A bounce is seen for one tick, then it is a jump.
  if (State == PlayerBounce) State = PlayerJump;
  if (skip) return;
  RunPlayerInputRules(*this, TPlayerKeys{::Engine->Keyboard.get()});
}

void TKSMyPlayer::FollowCamera() {
  if (!::Engine->Camera) return;
  TKSCamera& camera = *::Engine->Camera;
  // The camera moves first and the screen place follows from where it ended: WorldX 1200 with the
  // camera at 800 gives X 400. CameraTarget() therefore still sees the old X and Y.
  camera.Follow(CameraTarget());
  X = WorldX - camera.X;
  Y = WorldY - camera.Y;
}

TKitPoint TKSMyPlayer::CameraTarget() const {
  // In rain mode the target is fixed at (0, 0) until the level is over, and only then becomes the
  // hero.
  if (IsRainMode()) return IsFinalState(State) ? TKitPoint{X, Y} : TKitPoint{0.0f, 0.0f};
  switch (State) {
    case PlayerCrouch:
    case PlayerAttackCrouch:
    case PlayerCrouchStill:
    case PlayerHang:
    case PlayerAttackHang:
      return {X, Y + LookDownFar};
    case PlayerCrouchWalkLeft:
    case PlayerCrouchWalkRight:
    case PlayerHangWalkLeft:
    case PlayerHangWalkRight:
    case PlayerJumpToHang:
      return {X, Y + LookDownNear};
    case PlayerLookUp:
      return {X, Y - LookUpDistance};
    default:
      return {X, Y};
  }
}

void TKSMyPlayer::DoCollision(TSprite* other) {
  TKSCameraPlayer::DoCollision(other);
  ApplyPlayerContacts(*this, other);
}

// ---------------------------------------------------------------- end of the level

void TKSMyPlayer::Win() { EndLevel(true); }

void TKSMyPlayer::Lose() { EndLevel(false); }

// Shared end of a won and a lost level. The state is made final early, so a further Win() or
// Lose() returns at the test below.
void TKSMyPlayer::EndLevel(bool won) {
  // Once over, a level stays over: a second end would book a second tally.
  if (IsFinalState(State)) return;
  FadeOutLevel(LevelShade);
  BlendingEffect = BlendNormal;
  State = won ? PlayerWon : PlayerDead;
  SetVerticalState(StateGround);
  if (!won) {
    Energy = 0;
    Score = 0;
  }
  StartAnim(won ? AnimWin : AnimDie, false);
  if (TKSCamera* camera = ::Engine->Camera.get()) {
    camera->Mode = 0;
    // FollowCamera() goes on running after the end, now without the clamp to the world.
    camera->Clamp = false;
  }
  if (won && !OnFoot()) AwardTeamBonus(*this);
  // Comes after a loss has cleared Energy and Score and after the bonus of a mounted win, so it
  // meets the final values.
  CreateStatistics(won);
  if (won) PlayPlayerSound("start.ogg");
  ::Engine->SetCommand(won ? CmdShowWin : CmdShowLose);
  if (::Engine->Cursor) ::Engine->Cursor->HintVisible = false;
}

void TKSMyPlayer::MouseClick() { HandleMouseClick(*this); }

// ---------------------------------------------------------------- animation sets

TPlayerAnimationSet ReadPlayerAnimationSet(const std::string& iniText) {
  const TKSIniFile ini = TKSIniFile::FromText(iniText);
  TPlayerAnimationSet set;
  for (int k = 0; k < PlayerAnimCount; ++k) {
    const TPlayerAnimSection& section = PlayerAnimSections[k];
    TPlayerAnimation& anim = set[k];
    // A missing key falls back to the nil image, one frame and, after the division, a speed of
    // 0.1, so each entry is filled whatever the text lacks.
    anim.Image = ini.ReadString(section.Section, "ImageName", "nil.level");
    anim.Frames = ini.ReadInteger(section.Section, "Frames", 1);
    // A "Speed" of 25 is stored as 2.5 whichever way the section is read.
    const double speed = section.IntegerSpeed ? ini.ReadInteger(section.Section, "Speed", 1)
                                              : ini.ReadFloat(section.Section, "Speed", 1.0);
    anim.Speed = static_cast<float>(speed) / SpeedDivisor;
  }
  return set;
}

// Returns false with the sprite untouched when the file, the engine, its streams or the ini entry
// is missing, or when reading throws. Once the set is read the answer is true, even if the
// standing image cannot be found.
bool LoadPlayerAnimationsFrom(TKSMyPlayer& player, const std::string& path, bool onFoot) {
  TPlayerAnimationSet set;
  try {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || ::Engine == nullptr || !::Engine->Streams) return false;
    TPackedStreams& streams = *::Engine->Streams;
    // Made before the load, so the container is also emptied when LoadFromFile() throws or the
    // entry is missing.
    ClearStreams clear{streams};
    streams.LoadFromFile(path);
    std::string text;
    if (!streams.GetStream(PlayerIniName, text)) return false;
    set = ReadPlayerAnimationSet(text);
  } catch (const std::exception&) {
    return false;
  }
  // The set is read whole before the sprite changes.
  player.DoAnimate = false;
  // The old position could lie beyond the last frame of a shorter new animation.
  player.AnimPos = 0.0f;
  player.PatternIndex = 0;
  // FindPlayer() searches for this name, so the hero can be found from here on.
  player.SetName(PlayerSpriteName);
  player.SetAnimations(set, onFoot);
  try {
    player.SetImageName(set[AnimStand].Image);
  } catch (const ESpriteError&) {
    // An image missing from the archive leaves the sprite without a picture.
  }
  player.AnimPos = 0.0f;
  player.PatternIndex = 0;
  player.DoAnimate = true;
  return true;
}

bool LoadPlayerAnimations() {
  TKSMyPlayer* player = FindPlayer();
  if (player == nullptr || ::Engine == nullptr) return false;
  // The profile chooses both the file and the speed table, so the two cannot disagree. The hero
  // must already carry his name, since FindPlayer() supplies him.
  const bool onFoot = TKSMyPlayer::OnFoot();
  return LoadPlayerAnimationsFrom(*player, ::Engine->DataDir() + (onFoot ? OnFootSetFile : MountedSetFile), onFoot);
}

TKSMyPlayer* FindPlayer() {
  return ::Engine != nullptr ? FindSpriteAs<TKSMyPlayer>(::Engine->SpriteEngine.get(), PlayerSpriteName) : nullptr;
}

// Values are added in a fixed order, the base class first; adding, dropping or moving one changes
// the hash of an unchanged state. A new field that affects play belongs here, or runs that differ
// only in it hash alike.
void TKSMyPlayer::HashState(TKitStateHash& hash) const {
  TKSCameraPlayer::HashState(hash);
  for (int kind = 0; kind < PlayerAnimCount; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    hash.AddAll(AnimImage[k], AnimFrames[k], AnimSpeeds[k]);
  }
  hash.AddAll(State, WalkSpeed, CrouchSpeed, HangSpeed, SupportLeft, SupportRight, SupportTop, SupportBottom,
              SupportSpare1, SupportSpare2, BodyLeft, BodyTop, BodyRight, BodyBottom, FeetY);
  hash.AddAll(HorseshoeActive, HorseshoeTicks, HorseshoeDuration, Blinking, BlinkTicks, BlinkDuration, Poisoned,
              PoisonTicks, InDarkWater, DarkTicks, LevelShade.R, LevelShade.G, LevelShade.B);
  hash.AddAll(Score, LivesCollected, Energy, StonesCollected, DustX, MouseCommand, MouseHold, MouseTarget.X,
              MouseTarget.Y, PointedSpriteType, PointedCollideType, PointedFrame, PointedName, TargetName);
}

std::string TKSMyPlayer::DumpDetail() const {
  std::ostringstream out;
  // State and the blend are bytes, which a stream would print as characters: 65 would come out as
  // A without the cast.
  out << "state " << static_cast<int>(State) << " vertical " << static_cast<int>(VerticalState) << " energy " << Energy << " worldx "
      << WorldX << " worldy " << WorldY << " supportleft " << SupportLeft << " supportright " << SupportRight
      << " supporttop " << SupportTop << " blinking " << (Blinking ? 1 : 0) << " blinkticks " << BlinkTicks
      << " blend " << static_cast<int>(BlendingEffect) << " mouse " << static_cast<int>(MouseCommand) << " onfoot "
      << (OnFoot() ? 1 : 0) << " score " << Score;
  return out.str();
}
