// A small level for the hero's tests: the particle tests' headless engine plus a
// keyboard, a cursor, one profile, a silent sound engine that remembers what it was asked
// to play, the frame's name, the horse and the hero with a test animation set.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "../particles/ParticleTestEngine.h"
#include "game/KSCameraSprite.h"
#include "game/KSMyPlayer.h"

class TBox;
struct TProfile;

// The test strips: every kind shows "hero.test" with this many patterns.
constexpr int TestHeroFrames = 4;
constexpr float TestHeroSpeed = 0.5f;  // frames per tick: a strip plays through in 8 ticks
constexpr int TestHeroWidth = 60, TestHeroHeight = 120;
constexpr int TestHorseWidth = 160, TestHorseHeight = 120;
constexpr int TestBoxSize = 40;  // "box.test"
// Where the hero starts: on the ground in the middle of the screen.
constexpr float StartX = 400.0f, StartY = 300.0f;

class THeroTest : public TParticleTest {
 protected:
  THeroTest();
  ~THeroTest() override;

  // One tick: the keys in held are down (every other key up), the keyboard is polled,
  // then the sprites move.
  void Tick(std::initializer_list<int> held = {});
  void Ticks(int n, std::initializer_list<int> held = {});
  // The hero stands on a wide floor at (x, y).
  void StandAt(float x, float y);
  // A level object placed directly, active.
  TBox& AddBox(int spriteType, int collideType, float x, float y, int width, int height, const std::string& name = "");
  // The hero's body rectangle as the collision shape sets it for the on-foot shape.
  void SetOnFootBody();
  void SetOnFoot(bool onFoot);
  TProfile& Profile() const;
  bool Played(const std::string& sound) const;

  TKSMyPlayer* Hero = nullptr;
  TKSCameraSprite* Horse = nullptr;
  std::vector<std::string> Sounds;
  std::set<int> Held;
  int BoxCount = 0;
};
