/*
 * Supplies the random draws, motion and fading shared by the particles, and turns emitter settings
 * into one concrete particle. ConfigureParticle draws each spread once, so particles from the same
 * settings differ. The lifetime it returns tells the emitter how long to stay alive for its
 * children.
 */
#include "particles/KSParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "KSMath.h"
#include "kit/KitImages.h"
#include "particles/KSParticleSimple.h"

TKSParticle::TKSParticle(TSprite* parent) : TSpriteEx(parent) {
  TSpriteEx::SetAlpha(0);
  TSpriteEx::SetDrawMode(1);
  Alive = true;
}

void TKSParticle::SetImage(const std::string& name) {
  ParticleImage = name;
  SetImageName(name);
  PatternWidth = Width;
  PatternHeight = Height;
}

namespace ksparticles {

namespace {
int Random(int range) { return ::Engine->Random(range); }
}  // namespace

// For value 10 and range 5, draws of 0 to 4 give 12 down to 8.
int Spread(int value, int range) { return value + range / 2 - Random(range); }

float Spread(float value, float range) {
  const int hundredths = static_cast<int>(std::trunc(range * 100.0f));
  return value - static_cast<float>(Random(hundredths)) / 100.0f + range / 2.0f;
}

std::uint8_t SpreadChannel(int channel, int range) {
  const int half = range / 2;
  int result;
  // Near either end the window is shifted, not cut, so the spread keeps its width: 255 with range
  // 10 gives 246 to 255, while 230 with range 30 gives 215 to 244.
  if (channel - half < 0) {
    result = Random(range);
  } else if (channel + half < 256) {
    result = Random(range) + channel - half;
  } else {
    result = 255 - Random(range);
  }
  return static_cast<std::uint8_t>(std::clamp(result, 0, 255));
}

int LifetimeEstimate(int fadeSpeed, int hold) {
  // A fade step of 0 never fades; count it as the slowest real one.
  const int step = fadeSpeed > 0 ? fadeSpeed : 1;
  return 255 / step * 2 + hold;
}

// A small value can spread to 0 or below: 2 with range 5 reaches 0. A fade step of 0 would keep
// StepFade from ever finishing.
std::uint8_t PositiveByte(int value) {
  const int clamped = std::clamp(value, 0, 255);
  return static_cast<std::uint8_t>(clamped == 0 ? 1 : clamped);
}

TKitPoint Direction(int angle, bool flat) {
  if (flat) return TKitPoint{ksmath::DirectCos(static_cast<float>(angle)), ksmath::DirectHalfSin(static_cast<float>(angle))};
  return TKitPoint{ksmath::TableCos(angle), ksmath::TableSin(angle)};
}

void Drift(float& x, float& y, float& fall, int angle, bool flat, float speed, float gravity) {
  const TKitPoint d = Direction(angle, flat);
  // The caller keeps fall between frames, so the drop accelerates: gravity 0.1 adds 0.1, then 0.2.
  fall += gravity;
  x += d.X * speed;
  y += d.Y * speed + fall;
}

bool StepFade(int& alpha, bool& fadingIn, int age, int hold, int fadeSpeed) {
  if (fadingIn) {
    alpha = std::min(alpha + fadeSpeed, 255);
    // Hold is compared with the age since birth, so it includes the fade-in. With step 20 and hold
    // 40, alpha is full on tick 13, turns on tick 40 and reaches 0 on tick 53.
    if (alpha == 255 && age >= hold) fadingIn = false;
    return true;
  }
  alpha = std::max(alpha - fadeSpeed, 0);
  return alpha > 0;
}

const TKitImage& FindImage(const TSprite& sprite, const std::string& name) {
  const TKitImages* images = sprite.Engine() != nullptr ? sprite.Engine()->Images : nullptr;
  const TKitImage* image = images != nullptr ? images->Find(name) : nullptr;
  if (image == nullptr) {
    throw ESpriteError("Image \"" + name + "\" not found [class: " + sprite.ClassName() + ", name: " + sprite.Name +
                       "].");
  }
  return *image;
}

}  // namespace ksparticles

int TKSParticleEmitterSettings::ConfigureParticle(TKSParticleSimple& particle, const std::string& image,
                                                  std::uint8_t blendingEffect, std::uint8_t direction,
                                                  std::uint8_t flat, float z) const {
  using namespace ksparticles;
  particle.SetImage(image);
  particle.BlendingEffect = blendingEffect;
  particle.Life = PositiveByte(Spread(static_cast<int>(Life), static_cast<int>(LifeRange)));
  particle.FadeSpeed = PositiveByte(Spread(static_cast<int>(FadeSpeed), static_cast<int>(FadeRange)));
  // A range wider than twice the speed can give a negative result, which sends the particle
  // backwards: 1.0 with range 5.0 spans -1.49 to 3.5.
  particle.Speed = Spread(Speed, SpeedRange);
  particle.Spin = Spread(Spin, SpinRange);
  particle.Gravity = Gravity;
  particle.Direction = direction;
  particle.Flat = flat;
  particle.SetRed(SpreadChannel(Red, RedRange));
  particle.SetGreen(SpreadChannel(Green, GreenRange));
  particle.SetBlue(SpreadChannel(Blue, BlueRange));
  particle.SetZ(static_cast<int>(std::trunc(z)));
  // Uses the values just drawn, not the settings' averages: fade 20 and life 40 give 12 * 2 + 40 =
  // 64 frames.
  return LifetimeEstimate(particle.FadeSpeed, particle.Life);
}
