// Bitmap fonts: a picture of white glyphs plus an XML description of each glyph's
// cell, drawn with a top-to-bottom colour gradient.
#pragma once

#include "kit/KitTypes.h"
#include "kit/KitUtf8.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TKitArchive;
class TKitCanvas;
class TKitImage;
class TKitImages;

struct TKitGlyph {
  int X = 0, Y = 0, W = 0, H = 0;   // cell in the font picture
  int OffsetX = 0, OffsetY = 0;     // cell's top-left relative to the pen (line top)
  int Advance = 0;
};

class TKitFont {
public:
  const std::string& Name() const { return FName; }
  int Size() const { return FSize; }
  int LineHeight() const { return FLineHeight; }
  int Ascent() const { return FAscent; }

  // Multiplies every measure and the drawn size.
  float Scale = 1.0f;

  // Width of a UTF-8 text: the sum of advances, times Scale.
  float TextWidth(std::string_view text) const;
  // Height of a text: the line height, times Scale.
  float TextHeight(std::string_view text) const;
  // Draws text with its top-left at (x, y); colours run from the line's top to its
  // bottom; alpha 0..1 multiplies both colours' alpha.
  void Draw(std::string_view text, float x, float y, TKitColor top, TKitColor bottom, float alpha = 1.0f,
            std::uint8_t effect = 1) const;

  // nullptr when the code point has no glyph and there is no '?' either.
  const TKitGlyph* Glyph(char32_t code) const;

private:
  friend class TKitFonts;
  std::string FName;
  int FSize = 0;
  int FLineHeight = 0;
  int FAscent = 0;
  std::unordered_map<char32_t, TKitGlyph> FGlyphs;
  const TKitImages* FImages = nullptr;
  std::string FImageName;
  TKitCanvas* FCanvas = nullptr;
};

class TKitFonts {
public:
  TKitFonts(TKitImages& images, TKitCanvas& canvas) : FImages(images), FCanvas(canvas) {}

  void Clear();

  // description: "archive path | key" of the XML record (a bare key works too);
  // imageName: the glyph picture, taken from the image list or, when not there yet,
  // loaded from the archive by that key. Returns the font index, -1 when a record is
  // missing; a description or picture record that is there but damaged raises
  // EKitDataFault.
  int LoadFromArchive(TKitArchive& archive, std::string_view description, const std::string& imageName);
  // Same with the XML text at hand; the picture must be in the image list.
  int LoadFromXml(std::string_view xml, const std::string& imageName);

  TKitFont* Font(int index) const;  // nullptr for a bad index
  int IndexOf(std::string_view name) const;
  int Count() const { return static_cast<int>(FFonts.size()); }
  const std::string& LastError() const { return FLastError; }

private:
  TKitImages& FImages;
  TKitCanvas& FCanvas;
  std::vector<std::unique_ptr<TKitFont>> FFonts;
  std::string FLastError;
};
