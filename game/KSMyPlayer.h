#pragma once
// The hero "GameplayPlayer": reads the keys and the pending mouse command, runs its state
// machine, collides with the level, keeps the camera on itself and ends the level.
#include <array>
#include <cstdint>
#include <string>

#include "KSEngine.h"
#include "game/KSCameraPlayer.h"
#include "game/KSPlayerStates.h"
#include "kit/KitTypes.h"

class TKitStateHash;

class TKitKeyboard;

// Effect timers and speeds of the hero.
constexpr int PoisonDuration = 150;     // ticks of poison
constexpr int DarkWaterDuration = 150;  // ticks of dark water
constexpr int DefaultHorseshoeDuration = 1000;
constexpr int DefaultBlinkDuration = 100;
constexpr int MaxEnergy = 100;
constexpr std::uint8_t FullShade = 255;  // LevelShade of a lit level
constexpr std::uint8_t DarkShade = 50;   // LevelShade at the darkest
constexpr int FlashPhaseTicks = 5;       // the flashing effects change look this often
constexpr float OutOfWorldMargin = 100.0f;
constexpr float FeetAboveCorner = 20.0f;   // FeetY above the quadrangle's bottom corner
constexpr float SparkleAboveFeet = 20.0f;  // the horseshoe sparkles rise from here
// Where the camera looks beyond the hero: down while crouching or hanging, up while looking up.
constexpr float LookDownFar = 150.0f;
constexpr float LookDownNear = 125.0f;
constexpr float LookUpDistance = 50.0f;

// The speeds of one animation set, in pixels per tick.
struct TPlayerSpeeds {
  float Walk;
  float Crouch;
  float Hang;
};
constexpr TPlayerSpeeds MountedSpeeds{2.6f, 0.5f, 1.5f};
constexpr TPlayerSpeeds OnFootSpeeds{1.6f, 0.4f, 1.0f};

// One kind of the animation set.
struct TPlayerAnimation {
  std::string Image = "nil.level";
  int Frames = 1;
  float Speed = 0.1f;  // frames per tick
};
using TPlayerAnimationSet = std::array<TPlayerAnimation, PlayerAnimCount>;

class TKSMyPlayer : public TKSCameraPlayer {
 public:
  explicit TKSMyPlayer(TSprite* parent);
  ~TKSMyPlayer() override;
  const char* ClassName() const override { return "TKSMyPlayer"; }
  void HashState(TKitStateHash& hash) const override;
  // State, vertical state, energy, world position, support, blinking, pending mouse
  // command and mount: what the screen shows of him, as numbers.
  std::string DumpDetail() const override;

  // The per-tick update.
  void DoMove(float delta) override;
  // The contact rules against one overlapping level object.
  void DoCollision(TSprite* other) override;
  // The picture, and the collision outline when the engine is not in user mode.
  void DoDraw() override;

  // The level is won / lost: tally, dialog command, sounds.
  void Win();
  void Lose();
  // A left click in the playing area becomes a pending mouse command.
  void MouseClick();

  // Takes an animation set (image, frames, speed of every kind) and the speeds of the mount.
  void SetAnimations(const TPlayerAnimationSet& set, bool onFoot);
  // A jump (or a bounce, by state): jump animation speed, jump and fall speeds, request,
  // state and the jump animation from frame 0.
  void StartJump(float animSpeed, float jumpSpeed, float maxFallSpeed, std::uint8_t state);

  // --- animation helpers ---
  // Animation kind from frame 0 (or its last frame), then animating on.
  void StartAnim(TPlayerAnim kind, bool looped, bool fromLast = false, TAnimPlayMode mode = AnimForward);
  // SetAnim alone: the pattern and position stay when they fit the new range.
  void ChangeAnim(TPlayerAnim kind, bool looped, TAnimPlayMode mode = AnimForward);
  bool AnimStopped() const { return !DoAnimate; }
  bool OnGround() const { return VerticalState == StateGround; }
  // The current profile's hero is on foot (LevelFlag 1).
  static bool OnFoot();
  // The image's pattern size (0 without an image).
  float PatternWidth() const;
  float PatternHeight() const;

  // --- fields, in the order of the data model ---
  std::array<std::string, PlayerAnimCount> AnimImage;
  std::array<int, PlayerAnimCount> AnimFrames{};
  std::array<float, PlayerAnimCount> AnimSpeeds{};
  std::uint8_t State = PlayerFall;
  float WalkSpeed = MountedSpeeds.Walk;
  float CrouchSpeed = MountedSpeeds.Crouch;
  float HangSpeed = MountedSpeeds.Hang;
  int SupportLeft = 0;
  int SupportRight = 0;
  int SupportTop = 0;
  int SupportBottom = 0;
  int SupportSpare1 = 0;  // only ever cleared
  int SupportSpare2 = 0;
  int BodyLeft = 0;
  int BodyTop = 0;
  int BodyRight = 0;
  int BodyBottom = 0;
  int FeetY = 0;
  bool HorseshoeActive = false;
  int HorseshoeTicks = 0;
  int HorseshoeDuration = DefaultHorseshoeDuration;
  bool Blinking = false;
  int BlinkTicks = 0;
  int BlinkDuration = DefaultBlinkDuration;
  bool Poisoned = false;
  int PoisonTicks = 0;
  bool InDarkWater = false;
  int DarkTicks = 0;
  TKSColor3 LevelShade{FullShade, FullShade, FullShade};
  int Score = 0;
  int LivesCollected = 0;
  int Energy = MaxEnergy;
  int StonesCollected = 0;
  int DustX = 0;
  std::uint8_t MouseCommand = MouseNone;
  bool MouseHold = true;
  TKitPoint MouseTarget{0.0f, 0.0f};
  int PointedSpriteType = -1;
  int PointedCollideType = -1;
  int PointedFrame = -1;
  std::string PointedName;
  std::string TargetName;

  // Clears the six support values.
  void ClearSupport();
  void SetSupport(int left, int right, int top, int bottom);

 private:
  void StepOutOfWorld();
  void StepEffects();
  void StepPoison();
  void StepDarkWater();
  void StepHorseshoe();
  void StepBlinking();
  void EmitSparkle();
  void UpdateCollisionShape();
  void StepSupport();
  bool ControlKeyHeld() const;
  void RunInputStage();
  void FollowCamera();
  TKitPoint CameraTarget() const;
  // Both ends of a level: fades, final state, tally, dialog command.
  void EndLevel(bool won);
};

// Fills the hero "GameplayPlayer" with the animation set of the current profile's mount:
// data/player2.plm on foot, data/player.plm mounted. False (nothing changed) when the
// container or its "player.ini" cannot be read.
bool LoadPlayerAnimations();
// The same from a given container file; onFoot picks the speeds.
bool LoadPlayerAnimationsFrom(TKSMyPlayer& player, const std::string& path, bool onFoot);
// Reads an animation set from "player.ini" text; raises EIniFormat on bad text.
TPlayerAnimationSet ReadPlayerAnimationSet(const std::string& iniText);

// The hero sprite, nullptr when there is none.
TKSMyPlayer* FindPlayer();
