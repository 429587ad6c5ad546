#pragma once
// The catapult of the stage ("GameBonus_catapult") with its wheels, the hero and his
// horse beside it and the stone: the player steers it with the left mouse button.
// Pressing above it raises the power, below it lowers the power, on its middle fires,
// left or right of the middle drives it towards the pressed point along its track.
#include <cstdint>

#include "kit/Sprites.h"

class TKSBall;

class TKSCatapult : public TFaderSprite {
 public:
  // What the held button does.
  enum TSteerMode : std::uint8_t {
    SteerIdle = 0,
    SteerPowerUp = 1,
    SteerPowerDown = 2,
    SteerFire = 3,
    SteerLeft = 4,
    SteerRight = 5,
  };
  static constexpr float TrackHalfLength = 60.0f;
  static constexpr float DriveStep = 2.0f;
  static constexpr float WheelTurn = 0.08f;
  static constexpr float PowerStep = 0.1f;
  static constexpr float StopDistance = 5.0f;
  // Presses in the strip along the top of the screen (the HUD) do not steer.
  static constexpr float TopStrip = 100.0f;
  static constexpr int FireFrames = 9;
  static constexpr int HeroFireFrames = 18;
  static constexpr float FireAnimSpeed = 0.5f;

  // Creates the parts too: the wheels, the hero, the horse (from step 6 on) and the stone.
  explicit TKSCatapult(TSprite* parent);

  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSCatapult"; }

  // The left button went down or up (the engine forwards both, wherever the pointer is).
  void MouseDown();
  void MouseUp();
  void OnMouseDown() override { MouseDown(); }
  void OnMouseUp() override { MouseUp(); }
  // Releases the stone, the wheels, the hero, the horse and the catapult.
  void Release();

  // The mode a press at (x, y) chooses, from the catapult's place and picture size.
  TSteerMode ZoneAt(float x, float y) const;

  float StartX = 0.0f;  // centre of the track
  std::uint8_t SteerMode = SteerIdle;
  float TargetX = 0.0f;
  float TargetY = 0.0f;

 private:
  void PlaceParts();
  void Steer();
  void Fire(TKSBall& ball);
  void ShowHint();
};
