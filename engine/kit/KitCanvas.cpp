/*
 * Draws images, parts of images, filled shapes and lines through an SDL renderer, with the blend
 * effect taken from the rule table. Shapes of one colour go to Copy or Fill, which use SDL's plain
 * rectangle calls; corner colours that differ, fractional source parts, free quads and lines go to
 * Geometry as two triangles. These three do the drawing: each gives up when there is no renderer
 * or the device does not paint, flushes the pending clear first, and draws a second additive pass
 * when the rule asks for one. Corners, texture coordinates and colours run clockwise from the top
 * left throughout and must stay in step.
 */
#include "kit/KitCanvas.h"

#include "kit/KitDevice.h"
#include "kit/KitImages.h"

#include <algorithm>
#include <cmath>

namespace {

SDL_Color ScaledColor(TKitColor color, float alphaScale) {
  // Clamped before the conversion, as a value beyond 255 would not fit the byte. Full alpha at a
  // scale of 0.5 gives 127.5 and rounds to 128.
  const float alpha = std::clamp(static_cast<float>(color.A) * alphaScale, 0.0f, 255.0f);
  return SDL_Color{color.R, color.G, color.B, static_cast<Uint8>(std::lround(alpha))};
}

// Texture coordinates of a pattern cell (or a part of it), corners clockwise from the top left.
void CellUv(const TKitImage& image, const SDL_Rect& cell, bool mirrorX, bool mirrorY, TKitPoint (&uv)[4]) {
  // The lower limit of 1 keeps an image without a size from dividing by zero.
  const float width = static_cast<float>(std::max(image.Width(), 1));
  const float height = static_cast<float>(std::max(image.Height(), 1));
  float left = static_cast<float>(cell.x) / width;
  float right = static_cast<float>(cell.x + cell.w) / width;
  float top = static_cast<float>(cell.y) / height;
  float bottom = static_cast<float>(cell.y + cell.h) / height;
  // Mirroring swaps the texture edges and leaves the screen corners alone. A cell at x 32, 32
  // wide, in a texture of 128 runs from 0.25 to 0.5, and mirrored from 0.5 to 0.25.
  if (mirrorX) std::swap(left, right);
  if (mirrorY) std::swap(top, bottom);
  uv[0] = {left, top};
  uv[1] = {right, top};
  uv[2] = {right, bottom};
  uv[3] = {left, bottom};
}

// Decides between the plain rectangle calls, which take a single colour, and the vertex path,
// which blends between four.
bool Uniform(const TKitColor4& colors) {
  return colors.TopLeft == colors.TopRight && colors.TopLeft == colors.BottomRight &&
         colors.TopLeft == colors.BottomLeft;
}

Uint8 ScaledAlpha(std::uint8_t alpha, float scale) {
  return static_cast<Uint8>(std::lround(std::clamp(static_cast<float>(alpha) * scale, 0.0f, 255.0f)));
}

bool Integral(float value) { return std::floor(value) == value; }

}  // namespace

// The white texture belongs to the renderer, so it is dropped when the device reports a loss; the
// next WhiteTexture call makes a new one.
TKitCanvas::TKitCanvas(TKitDevice& device)
    : FDevice(device), FLostSubscription(device.OnLost.Subscribe([this] { FWhite.reset(); })) {}

// A single white pixel, made on first use, that lets untextured quads share the textured path:
// white times the vertex colour is that colour. The result is nullptr without a renderer or when
// creation fails, and Geometry then draws the quad untextured.
SDL_Texture* TKitCanvas::WhiteTexture() {
  if (!FWhite && FDevice.Renderer()) {
    FWhite.reset(SDL_CreateTexture(FDevice.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (FWhite) {
      const std::uint32_t white = 0xFFFFFFFFu;
      SDL_UpdateTexture(FWhite.get(), nullptr, &white, 4);
    }
  }
  return FWhite.get();
}

void TKitCanvas::Geometry(SDL_Texture* texture, const TKitPoint (&corners)[4], const TKitPoint (&uv)[4],
                          const TKitColor4& colors, std::uint8_t effect) {
  SDL_Renderer* renderer = FDevice.Renderer();
  if (!renderer || !FDevice.Paints()) return;
  // The pending clear has to come before the drawing; issued afterwards it would wipe the picture.
  FDevice.FlushClear();
  const TKitBlendRule& rule = KitBlendRule(effect);
  const TKitColor cornerColors[4] = {colors.TopLeft, colors.TopRight, colors.BottomRight, colors.BottomLeft};
  // Two triangles sharing the diagonal from the top left to the bottom right corner.
  static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
  if (texture) SDL_SetTextureScaleMode(texture, Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

  const auto pass = [&](SDL_BlendMode mode, float alphaScale) {
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
      vertices[i].position = SDL_FPoint{corners[i].X, corners[i].Y};
      vertices[i].color = ScaledColor(cornerColors[i], alphaScale);
      vertices[i].tex_coord = SDL_FPoint{uv[i].X, uv[i].Y};
    }
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
    // so both are set.
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, texture, vertices, 4, Indices, 6);
  };
  pass(rule.Mode, rule.AlphaScale);
  if (rule.AdditivePass) pass(SDL_BLENDMODE_ADD, rule.AdditiveAlphaScale);
}

void TKitCanvas::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double angleDegrees,
                      const SDL_FPoint& pivot, bool mirrorX, bool mirrorY, TKitColor color, std::uint8_t effect) {
  SDL_Renderer* renderer = FDevice.Renderer();
  if (!renderer || !FDevice.Paints() || dest.w <= 0.0f || dest.h <= 0.0f) return;
  FDevice.FlushClear();
  const TKitBlendRule& rule = KitBlendRule(effect);
  const auto flip = static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
  SDL_SetTextureScaleMode(texture, Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // Colour and alpha modulation are state kept on the texture, which other drawing shares; both
  // are set back to neutral after the last pass.
  SDL_SetTextureColorMod(texture, color.R, color.G, color.B);
  const auto pass = [&](SDL_BlendMode mode, float alphaScale) {
    // Set anew in each pass, since the two passes may scale alpha differently: under
    // KitEffectHighlight an alpha of 200 is blended at 200 and then added at 100.
    SDL_SetTextureAlphaMod(texture, ScaledAlpha(color.A, alphaScale));
    SDL_SetTextureBlendMode(texture, mode);
    if (angleDegrees == 0.0 && flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer, texture, &source, &dest);
    else
      SDL_RenderCopyExF(renderer, texture, &source, &dest, angleDegrees, &pivot, flip);
  };
  pass(rule.Mode, rule.AlphaScale);
  if (rule.AdditivePass) pass(SDL_BLENDMODE_ADD, rule.AdditiveAlphaScale);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// Draws one pattern cell, either whole or as the smaller pieces the image lists for it, which
// leaves out the areas between them. The result must look the same both ways, so the split is used
// only under the conditions below.
void TKitCanvas::CopyPattern(const TKitImage& image, int pattern, const SDL_FRect& dest, double angleDegrees,
                             const SDL_FPoint& pivot, bool mirrorX, bool mirrorY, TKitColor color,
                             std::uint8_t effect) {
  const SDL_Rect cell = image.PatternRect(pattern);
  const TKitPieces* pieces = image.Pieces(pattern);
  const TKitBlendRule& rule = KitBlendRule(effect);
  // The frame's first drawing covers the screen with opaque pixels: whatever the clear
  // would have left under it is overdrawn.
  if (FDevice.ClearPending() && FDevice.Paints() && image.Opaque(pattern) && color.A == 255 &&
      rule.Mode == SDL_BLENDMODE_BLEND && rule.AlphaScale == 1.0f && !rule.AdditivePass && angleDegrees == 0.0 &&
      dest.x <= 0.0f && dest.y <= 0.0f && dest.x + dest.w >= static_cast<float>(FDevice.Width) &&
      dest.y + dest.h >= static_cast<float>(FDevice.Height)) {
    // Has to happen before Copy is reached, because Copy flushes whatever clear is still pending.
    FDevice.DropClear();
  }
  // Only where a see-through pixel changes nothing (blend and add) and where each piece
  // surely lands on the pixels it covers in the whole copy: one to one, unturned, at a
  // whole pixel.
  const bool split = pieces && angleDegrees == 0.0 && !mirrorX && !mirrorY && std::floor(dest.x) == dest.x &&
                     std::floor(dest.y) == dest.y &&
                     dest.w == static_cast<float>(cell.w) && dest.h == static_cast<float>(cell.h) &&
                     (rule.Mode == SDL_BLENDMODE_BLEND || rule.Mode == SDL_BLENDMODE_ADD);
  if (!split) {
    // Also taken when the image lists no pieces for this pattern.
    Copy(image.Texture(), cell, dest, angleDegrees, pivot, mirrorX, mirrorY, color, effect);
    return;
  }
  for (const SDL_Rect& piece : pieces->Rects) {
    // Pieces are given relative to their cell, so they are offset once into the texture and once
    // onto the screen. With the cell at (64,0), the target at (100,50) and a piece at (4,8), the
    // source starts at (68,8) and the copy lands at (104,58).
    const SDL_Rect source{cell.x + piece.x, cell.y + piece.y, piece.w, piece.h};
    const SDL_FRect to{dest.x + static_cast<float>(piece.x), dest.y + static_cast<float>(piece.y),
                       static_cast<float>(piece.w), static_cast<float>(piece.h)};
    Copy(image.Texture(), source, to, 0.0, SDL_FPoint{0, 0}, false, false, color, effect);
  }
}

void TKitCanvas::Fill(const SDL_FRect& rect, TKitColor color, std::uint8_t effect) {
  SDL_Renderer* renderer = FDevice.Renderer();
  if (!renderer || !FDevice.Paints() || rect.w <= 0.0f || rect.h <= 0.0f) return;
  FDevice.FlushClear();
  const TKitBlendRule& rule = KitBlendRule(effect);
  const auto pass = [&](SDL_BlendMode mode, float alphaScale) {
    // No texture is involved here, so the renderer's own blend mode and draw colour decide the
    // result.
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, color.R, color.G, color.B, ScaledAlpha(color.A, alphaScale));
    SDL_RenderFillRectF(renderer, &rect);
  };
  pass(rule.Mode, rule.AlphaScale);
  if (rule.AdditivePass) pass(SDL_BLENDMODE_ADD, rule.AdditiveAlphaScale);
}

// The corners may form any quadrilateral but must follow the clockwise order from the top left
// that CellUv uses, or the picture comes out turned or folded.
void TKitCanvas::DrawQuad(const TKitImage& image, int pattern, const TKitPoint (&corners)[4],
                          const TKitColor4& colors, std::uint8_t effect, bool mirrorX, bool mirrorY) {
  if (!image.Texture()) return;
  TKitPoint uv[4];
  CellUv(image, image.PatternRect(pattern), mirrorX, mirrorY, uv);
  Geometry(image.Texture(), corners, uv, colors, effect);
}

void TKitCanvas::DrawPattern(const TKitImage& image, int pattern, float x, float y, const TKitColor4& colors,
                             std::uint8_t effect, bool mirrorX, bool mirrorY) {
  const auto width = static_cast<float>(image.PatternWidth());
  const auto height = static_cast<float>(image.PatternHeight());
  // One colour can go through CopyPattern, which may split the cell or drop the clear; differing
  // corner colours need vertices.
  if (Uniform(colors)) {
    if (image.Texture())
      CopyPattern(image, pattern, SDL_FRect{x, y, width, height}, 0.0, SDL_FPoint{0, 0}, mirrorX, mirrorY,
                  colors.TopLeft, effect);
    return;
  }
  const TKitPoint corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  DrawQuad(image, pattern, corners, colors, effect, mirrorX, mirrorY);
}

void TKitCanvas::DrawRotated(const TKitImage& image, int pattern, float x, float y, float angle, float scaleX,
                             float scaleY, float pivotX, float pivotY, bool mirrorX, bool mirrorY,
                             const TKitColor4& colors, std::uint8_t effect) {
  float width = static_cast<float>(image.PatternWidth()) * scaleX;
  float height = static_cast<float>(image.PatternHeight()) * scaleY;
  if (Uniform(colors)) {
    if (!image.Texture()) return;
    // A negative scale is a mirror about the pivot.
    if (width < 0.0f) {
      // The size is made positive because Copy rejects a negative one. A width of -64 with pivotX
      // 0.25 spans x-48 to x+16; as width 64 with pivotX 0.75 it starts at the same x-48, and the
      // flipped mirror flag turns the picture round.
      width = -width;
      pivotX = 1.0f - pivotX;
      mirrorX = !mirrorX;
    }
    if (height < 0.0f) {
      height = -height;
      pivotY = 1.0f - pivotY;
      mirrorY = !mirrorY;
    }
    const SDL_FPoint pivot{pivotX * width, pivotY * height};
    // The angle comes in radians and SDL expects degrees. Positive turns are clockwise on screen
    // in both this branch and the sine and cosine one below.
    const double degrees = static_cast<double>(angle) * (180.0 / 3.14159265358979323846);
    CopyPattern(image, pattern, SDL_FRect{x - pivot.x, y - pivot.y, width, height}, degrees, pivot, mirrorX, mirrorY,
                colors.TopLeft, effect);
    return;
  }
  // A negative scale needs no special case here: the left and right corners trade places and
  // mirror the picture by themselves.
  const float left = -pivotX * width;
  const float top = -pivotY * height;
  const TKitPoint local[4] = {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  TKitPoint corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] = {x + local[i].X * c - local[i].Y * s, y + local[i].X * s + local[i].Y * c};
  DrawQuad(image, pattern, corners, colors, effect, mirrorX, mirrorY);
}

void TKitCanvas::DrawPart(const TKitImage& image, int pattern, const TKitRect& source, const TKitRect& dest,
                          const TKitColor4& colors, std::uint8_t effect) {
  if (!image.Texture()) return;
  const SDL_Rect cell = image.PatternRect(pattern);
  // The part is clipped to its cell so a bad rectangle never shows a neighbour.
  const float left = std::clamp(source.Left, 0.0f, static_cast<float>(cell.w));
  const float top = std::clamp(source.Top, 0.0f, static_cast<float>(cell.h));
  // The lower bound is the clamped left edge, so the width cannot become negative. In a cell 64
  // wide, a part starting at 50 with width 30 ends at 64 and is 14 wide.
  const float right = std::clamp(source.Left + source.Width, left, static_cast<float>(cell.w));
  const float bottom = std::clamp(source.Top + source.Height, top, static_cast<float>(cell.h));
  // SDL_Rect holds whole numbers only, so a part with a fractional edge goes through Geometry,
  // whose texture coordinates can express it.
  if (Uniform(colors) && Integral(left) && Integral(top) && Integral(right) && Integral(bottom)) {
    const SDL_Rect part{cell.x + static_cast<int>(left), cell.y + static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
    // Clipping may leave nothing, as with a source lying wholly outside the cell; nothing is drawn
    // then.
    if (part.w > 0 && part.h > 0)
      Copy(image.Texture(), part, SDL_FRect{dest.Left, dest.Top, dest.Width, dest.Height}, 0.0, SDL_FPoint{0, 0},
           false, false, colors.TopLeft, effect);
    return;
  }
  const float width = static_cast<float>(std::max(image.Width(), 1));
  const float height = static_cast<float>(std::max(image.Height(), 1));
  // The same mapping as in CellUv, but from the clipped edges, which may be fractional.
  const float u0 = (static_cast<float>(cell.x) + left) / width;
  const float u1 = (static_cast<float>(cell.x) + right) / width;
  const float v0 = (static_cast<float>(cell.y) + top) / height;
  const float v1 = (static_cast<float>(cell.y) + bottom) / height;
  const TKitPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const TKitPoint corners[4] = {{dest.Left, dest.Top},
                                {dest.Left + dest.Width, dest.Top},
                                {dest.Left + dest.Width, dest.Top + dest.Height},
                                {dest.Left, dest.Top + dest.Height}};
  Geometry(image.Texture(), corners, uv, colors, effect);
}

void TKitCanvas::FillQuad(const TKitPoint (&corners)[4], const TKitColor4& colors, std::uint8_t effect) {
  static constexpr TKitPoint WholeUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  Geometry(WhiteTexture(), corners, WholeUv, colors, effect);
}

void TKitCanvas::FillRect(const TKitRect& rect, const TKitColor4& colors, std::uint8_t effect) {
  // A single colour needs neither vertices nor the white texture.
  if (Uniform(colors)) {
    Fill(SDL_FRect{rect.Left, rect.Top, rect.Width, rect.Height}, colors.TopLeft, effect);
    return;
  }
  const TKitPoint corners[4] = {{rect.Left, rect.Top},
                                {rect.Left + rect.Width, rect.Top},
                                {rect.Left + rect.Width, rect.Top + rect.Height},
                                {rect.Left, rect.Top + rect.Height}};
  FillQuad(corners, colors, effect);
}

void TKitCanvas::FillRect(const TKitRect& rect, TKitColor color, std::uint8_t effect) {
  FillRect(rect, KitColor4(color), effect);
}

void TKitCanvas::FrameRect(const TKitRect& rect, TKitColor color, std::uint8_t effect) {
  if (rect.Width <= 0.0f || rect.Height <= 0.0f) return;
  const float right = rect.Left + rect.Width;
  const float bottom = rect.Top + rect.Height;
  // Four strips that do not overlap, so translucent outlines stay even at the corners.
  FillRect({rect.Left, rect.Top, rect.Width, 1.0f}, color, effect);
  // The height checks keep thin frames from painting a row twice: height 1 is the top strip alone,
  // height 2 the top and bottom strips. A frame of 10 by 5 takes two rows of 10 and two sides of
  // 3, 26 pixels in all.
  if (rect.Height > 1.0f) FillRect({rect.Left, bottom - 1.0f, rect.Width, 1.0f}, color, effect);
  if (rect.Height > 2.0f) {
    FillRect({rect.Left, rect.Top + 1.0f, 1.0f, rect.Height - 2.0f}, color, effect);
    if (rect.Width > 1.0f) FillRect({right - 1.0f, rect.Top + 1.0f, 1.0f, rect.Height - 2.0f}, color, effect);
  }
}

void TKitCanvas::Line(float x1, float y1, float x2, float y2, TKitColor color1, TKitColor color2,
                      std::uint8_t effect) {
  // A one-pixel-wide quad along the line through the pixel centres.
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // This default stands when both ends coincide, where dividing by the length would fail.
  float nx = 0.0f, ny = 0.5f;
  if (length > 0.0f) {
    // (nx, ny) is perpendicular to the line and half a pixel long, so adding and subtracting it
    // gives a width of one. From (0,0) to (10,0) it is (0, 0.5), and the quad covers x 0.5 to 10.5
    // and y 0 to 1, which is pixel row 0.
    nx = -dy / length * 0.5f;
    ny = dx / length * 0.5f;
  }
  const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
  const TKitPoint corners[4] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
  // The colours follow the corner order, start, end, end, start, so the line fades from color1 to
  // color2 along its length.
  FillQuad(corners, TKitColor4{color1, color2, color2, color1}, effect);
}
