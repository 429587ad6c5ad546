#pragma once
// Base of the self-releasing particle sprites, and the rules every particle and
// emitter shares: random spreads, colour spreads, the fade timeline and its lifetime
// estimate. All randomness comes from the engine's one generator.
#include <cstdint>
#include <string>

#include "kit/KitTypes.h"
#include "kit/Sprites.h"

class TKSParticleSimple;

// A picture particle: starts invisible (alpha 0), drawn scaled and turned about its
// centre, released once by Kill.
class TKSParticle : public TSpriteEx {
 public:
  explicit TKSParticle(TSprite* parent);
  const char* ClassName() const override { return "TKSParticle"; }

  // Stores the name, shows that image and keeps its pattern size.
  void SetImage(const std::string& name);

  std::string ParticleImage;
  int PatternWidth = 0;
  int PatternHeight = 0;
};

namespace ksparticles {

// V + R div 2 - Random(R).
int Spread(int value, int range);
// V - Random(trunc(R * 100)) / 100 + R / 2.
float Spread(float value, float range);
// A colour channel spread by range, kept inside 0..255.
std::uint8_t SpreadChannel(int channel, int range);
// Frames a particle is expected to live: 255 div fadeSpeed * 2 + hold.
int LifetimeEstimate(int fadeSpeed, int hold);
// A spread byte field for a particle an emitter makes: clamped to 0..255, 0 becomes 1.
std::uint8_t PositiveByte(int value);

// Direction of a byte angle: the cosine table (flat false) or the flat form with half
// the vertical speed (flat true).
TKitPoint Direction(int angle, bool flat);
// One frame of drift along a byte angle: the fall grows by gravity, then (x, y) moves by
// speed along the direction and by the fall downwards.
void Drift(float& x, float& y, float& fall, int angle, bool flat, float speed, float gravity);

// One frame of the shared fade: up by fadeSpeed to 255 while fadingIn; once at 255 and
// age >= hold it turns to fading out, down by fadeSpeed. Returns false when the alpha
// has reached 0 on the way out (the particle should release itself).
bool StepFade(int& alpha, bool& fadingIn, int age, int hold, int fadeSpeed);

// The picture name in the sprite's image list; raises ESpriteError when it is missing.
const TKitImage& FindImage(const TSprite& sprite, const std::string& name);

}  // namespace ksparticles

// The spread parameters of the emitters (fireworks, stardust, path dust and their
// camera twins), with the defaults they all share.
struct TKSParticleEmitterSettings {
  std::uint8_t Life = 10;
  std::uint8_t LifeRange = 5;
  std::uint8_t FadeSpeed = 10;
  std::uint8_t FadeRange = 5;
  float Speed = 1.0f;
  float SpeedRange = 5.0f;
  float Gravity = 0.0f;
  float Spin = 0.0f;
  float SpinRange = 0.0f;
  std::uint8_t Red = 255;
  std::uint8_t Green = 255;
  std::uint8_t Blue = 255;
  std::uint8_t RedRange = 0;
  std::uint8_t GreenRange = 0;
  std::uint8_t BlueRange = 0;

  // Takes over every spread of a preset (see KSEmitterPresets.h).
  void UseSettings(const TKSParticleEmitterSettings& preset) { *this = preset; }

  // Sets up a freshly made particle from these settings (spreads drawn now) with the
  // given image, blend effect, direction, flat form and Z (truncated). Returns the
  // particle's lifetime estimate.
  int ConfigureParticle(TKSParticleSimple& particle, const std::string& image, std::uint8_t blendingEffect,
                        std::uint8_t direction, std::uint8_t flat, float z) const;
};
