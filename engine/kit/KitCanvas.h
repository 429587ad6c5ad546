// Drawing onto the device's virtual screen: image patterns as textured quads with
// four vertex colours, and flat primitives, all through the blend-effect table.
#pragma once

#include "kit/KitBlend.h"
#include "kit/KitEvent.h"
#include "kit/KitSdl.h"
#include "kit/KitTypes.h"

#include <SDL.h>

#include <cstdint>

class TKitDevice;
class TKitImage;

class TKitCanvas {
public:
  explicit TKitCanvas(TKitDevice& device);

  // Linear texture filtering when true, nearest-pixel when false.
  bool Smooth = true;

  // A pattern at its own size with its top-left corner at (x, y).
  void DrawPattern(const TKitImage& image, int pattern, float x, float y, const TKitColor4& colors,
                   std::uint8_t effect, bool mirrorX = false, bool mirrorY = false);

  // A pattern scaled by (scaleX, scaleY) and turned by angle (radians, clockwise on
  // screen) about its pivot; the pivot, given as a fraction of the pattern's size
  // (0.5, 0.5 = centre), lands on (x, y). Mirroring flips the picture inside its quad.
  void DrawRotated(const TKitImage& image, int pattern, float x, float y, float angle, float scaleX,
                   float scaleY, float pivotX, float pivotY, bool mirrorX, bool mirrorY,
                   const TKitColor4& colors, std::uint8_t effect);

  // Part of a pattern (source in the pattern's pixels) stretched onto dest.
  void DrawPart(const TKitImage& image, int pattern, const TKitRect& source, const TKitRect& dest,
                const TKitColor4& colors, std::uint8_t effect);

  // A pattern mapped onto any quad, corners clockwise from the top left.
  void DrawQuad(const TKitImage& image, int pattern, const TKitPoint (&corners)[4], const TKitColor4& colors,
                std::uint8_t effect, bool mirrorX = false, bool mirrorY = false);

  void Line(float x1, float y1, float x2, float y2, TKitColor color1, TKitColor color2,
            std::uint8_t effect = KitEffectNormal);
  // Outline one pixel wide, inside rect.
  void FrameRect(const TKitRect& rect, TKitColor color, std::uint8_t effect = KitEffectNormal);
  void FillRect(const TKitRect& rect, TKitColor color, std::uint8_t effect = KitEffectNormal);
  void FillRect(const TKitRect& rect, const TKitColor4& colors, std::uint8_t effect = KitEffectNormal);
  void FillQuad(const TKitPoint (&corners)[4], const TKitColor4& colors, std::uint8_t effect = KitEffectNormal);

  TKitDevice& Device() const { return FDevice; }

private:
  void Geometry(SDL_Texture* texture, const TKitPoint (&corners)[4], const TKitPoint (&uv)[4],
                const TKitColor4& colors, std::uint8_t effect);

  // One colour over the whole quad: SDL's copy and fill paths, which the software
  // renderer runs faster than general geometry (about twice for turned pictures).
  // Copy of a whole pattern; a split picture drawn unscaled and unturned goes in its pieces.
  void CopyPattern(const TKitImage& image, int pattern, const SDL_FRect& dest, double angleDegrees,
                   const SDL_FPoint& pivot, bool mirrorX, bool mirrorY, TKitColor color, std::uint8_t effect);
  void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double angleDegrees,
            const SDL_FPoint& pivot, bool mirrorX, bool mirrorY, TKitColor color, std::uint8_t effect);
  void Fill(const SDL_FRect& rect, TKitColor color, std::uint8_t effect);
  SDL_Texture* WhiteTexture();

  TKitDevice& FDevice;
  // Flat fills are drawn textured with one white texel: the software renderer
  // ignores additive blending on untextured geometry.
  TKitTexturePtr FWhite;
  TKitEvent::TSubscription FLostSubscription;
};
