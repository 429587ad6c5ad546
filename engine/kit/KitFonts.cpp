/*
 * Turns an XML glyph description and a picture into a font, and draws UTF-8 text by copying glyph
 * cells from that picture. Loading fetches the XML and, if needed, the picture, checks every glyph
 * against the picture's size, and stores the font under its name. Fonts keep the picture's name
 * and look it up on each draw, so the image list and canvas must outlive them.
 */
#include "kit/KitFonts.h"

#include "kit/KitArchive.h"
#include "kit/KitCanvas.h"
#include "kit/KitImages.h"
#include "kit/KitXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Far beyond any real font; keeps a hostile description from exhausting memory.
constexpr std::size_t MaxGlyphs = 1u << 16;
// Bounds sizes and offsets so that the values read as long fit the int fields of a glyph.
constexpr int MaxMetric = 1 << 16;

// Blends from a to b by t, then multiplies the resulting alpha by alpha. Channel values 0 and 200
// at t 0.25 give 50; an alpha of 255 at 0.5 gives 127.5, rounded to 128. Both factors are clamped,
// as a glyph may reach above or below its line and give a t outside 0..1.
TKitColor Mix(TKitColor a, TKitColor b, float t, float alpha) {
  t = std::clamp(t, 0.0f, 1.0f);
  const auto channel = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  TKitColor mixed{channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B), channel(a.A, b.A)};
  mixed.A = static_cast<std::uint8_t>(std::lround(static_cast<float>(mixed.A) * std::clamp(alpha, 0.0f, 1.0f)));
  return mixed;
}

// Integer attribute within [low, high]; false when missing or malformed.
bool ReadInt(const TKitXmlTag& tag, std::string_view name, long low, long high, long& value, std::string& error) {
  const std::string* text = tag.Attribute(name);
  if (!text) {
    error = "<" + tag.Name + "> lacks attribute " + std::string(name);
    return false;
  }
  // The number must use up the whole text, so "12px", " 12" and "+5" are refused, as is a value
  // too large for long.
  const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || ptr != text->data() + text->size() || value < low || value > high) {
    error = "<" + tag.Name + "> has a bad " + std::string(name) + " \"" + *text + "\"";
    return false;
  }
  return true;
}

}  // namespace

// The pointer leads into the font's own map, so do not keep it across a reload of the font.
const TKitGlyph* TKitFont::Glyph(char32_t code) const {
  auto found = FGlyphs.find(code);
  if (found == FGlyphs.end()) found = FGlyphs.find(U'?');
  return found == FGlyphs.end() ? nullptr : &found->second;
}

// Adds whole-number advances and scales once at the end, so rounding does not build up. It
// measures a single line: a line break is looked up like any other character.
float TKitFont::TextWidth(std::string_view text) const {
  long advance = 0;
  // The loop has no step of its own; KitNextCodePoint moves pos.
  for (std::size_t pos = 0; pos < text.size();)
    if (const TKitGlyph* glyph = Glyph(KitNextCodePoint(text, pos))) advance += glyph->Advance;
  return static_cast<float>(advance) * Scale;
}

float TKitFont::TextHeight(std::string_view) const { return static_cast<float>(FLineHeight) * Scale; }

void TKitFont::Draw(std::string_view text, float x, float y, TKitColor top, TKitColor bottom, float alpha,
                    std::uint8_t effect) const {
  if (!FCanvas || !FImages) return;
  // Looked up by name each time rather than kept as a pointer, so a picture removed from the list
  // makes the text vanish instead of leaving a dangling pointer.
  const TKitImage* image = FImages->Find(FImageName);
  if (!image) return;
  // At least 1, because the gradient below divides by it.
  const float line = static_cast<float>(std::max(FLineHeight, 1));
  float pen = 0.0f;
  for (std::size_t pos = 0; pos < text.size();) {
    const TKitGlyph* glyph = Glyph(KitNextCodePoint(text, pos));
    if (!glyph) continue;
    // An empty cell, such as a space, draws nothing but still moves the pen below.
    if (glyph->W > 0 && glyph->H > 0) {
      // The gradient spans the line, so every glyph shares one colour ramp.
      const TKitColor cellTop = Mix(top, bottom, static_cast<float>(glyph->OffsetY) / line, alpha);
      const TKitColor cellBottom = Mix(top, bottom, static_cast<float>(glyph->OffsetY + glyph->H) / line, alpha);
      const TKitRect source{static_cast<float>(glyph->X), static_cast<float>(glyph->Y), static_cast<float>(glyph->W),
                            static_cast<float>(glyph->H)};
      // The pen and offsets are in unscaled font units; Scale is applied only here, to position
      // and size alike.
      const TKitRect dest{x + (pen + static_cast<float>(glyph->OffsetX)) * Scale,
                          y + static_cast<float>(glyph->OffsetY) * Scale, static_cast<float>(glyph->W) * Scale,
                          static_cast<float>(glyph->H) * Scale};
      FCanvas->DrawPart(*image, 0, source, dest, KitColor4Vertical(cellTop, cellBottom), effect);
    }
    pen += static_cast<float>(glyph->Advance);
  }
}

void TKitFonts::Clear() { FFonts.clear(); }

TKitFont* TKitFonts::Font(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FFonts[static_cast<std::size_t>(index)].get();
}

// Compares exactly, including case, unlike the lookup of images by name.
int TKitFonts::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < FFonts.size(); ++i)
    if (FFonts[i]->FName == name) return static_cast<int>(i);
  return -1;
}

// Separates absent from damaged: a missing record returns -1 with FLastError set, while one that
// exists but cannot be read or parsed throws EKitDataFault.
int TKitFonts::LoadFromArchive(TKitArchive& archive, std::string_view description, const std::string& imageName) {
  // "archive path | key": the key is what follows the last separator.
  std::string_view key = description;
  if (const std::size_t bar = description.rfind('|'); bar != std::string_view::npos) key = description.substr(bar + 1);
  while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);

  std::vector<std::uint8_t> xml;
  if (!archive.ReadRecord(key, xml)) {
    FLastError = "Font description: " + archive.LastError();
    // The archive knows the key, so the failed read means damage rather than absence.
    if (archive.IndexOf(key) >= 0) throw EKitDataFault(KitRecordFault(archive, FLastError));
    return -1;
  }
  // A picture already in the list is used as it is. Loading it may itself throw for a damaged
  // record, so null here means the key is missing.
  if (!FImages.Find(imageName) && !FImages.LoadFromArchive(archive, imageName)) {
    FLastError = "Font picture: " + FImages.LastError();
    return -1;
  }
  const int index = LoadFromXml(std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), imageName);
  // The picture is there, so a description that does not read is a damaged record.
  if (index < 0) throw EKitDataFault(KitRecordFault(archive, "Record \"" + std::string(key) + "\": " + FLastError));
  return index;
}

int TKitFonts::LoadFromXml(std::string_view xml, const std::string& imageName) {
  const TKitImage* image = FImages.Find(imageName);
  if (!image) {
    FLastError = "Font picture \"" + imageName + "\" is not loaded.";
    return -1;
  }
  std::string error;
  const auto tags = KitReadXmlTags(xml, error);
  if (!tags) {
    FLastError = "Font description: " + error;
    return -1;
  }
  // Built apart from the list, so a description refused halfway leaves the fonts already loaded
  // untouched.
  auto font = std::make_unique<TKitFont>();
  bool sawFont = false;
  const auto fail = [&](const std::string& why) {
    FLastError = "Font description for \"" + imageName + "\": " + why + ".";
    return -1;
  };
  for (const TKitXmlTag& tag : *tags) {
    // Nesting is not tracked: a glyph only has to come somewhere after the font tag.
    if (tag.Closing) continue;
    if (tag.Name == "font") {
      if (sawFont) return fail("more than one <font>");
      sawFont = true;
      long size = 0, lineHeight = 0, ascent = 0;
      if (!ReadInt(tag, "size", 0, MaxMetric, size, error) ||
          !ReadInt(tag, "lineheight", 1, MaxMetric, lineHeight, error) ||
          !ReadInt(tag, "ascent", 0, MaxMetric, ascent, error))
        return fail(error);
      const std::string* name = tag.Attribute("name");
      // The picture's name stands in when the font has none, so the font can still be found.
      font->FName = name ? *name : imageName;
      font->FSize = static_cast<int>(size);
      font->FLineHeight = static_cast<int>(lineHeight);
      font->FAscent = static_cast<int>(ascent);
    } else if (tag.Name == "glyph") {
      if (!sawFont) return fail("<glyph> outside <font>");
      if (font->FGlyphs.size() >= MaxGlyphs) return fail("too many glyphs");
      long code = 0, x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, adv = 0;
      if (!ReadInt(tag, "code", 0, 0x10FFFF, code, error) || !ReadInt(tag, "x", 0, image->Width(), x, error) ||
          !ReadInt(tag, "y", 0, image->Height(), y, error) || !ReadInt(tag, "w", 0, image->Width(), w, error) ||
          !ReadInt(tag, "h", 0, image->Height(), h, error) ||
          !ReadInt(tag, "ox", -MaxMetric, MaxMetric, ox, error) ||
          !ReadInt(tag, "oy", -MaxMetric, MaxMetric, oy, error) ||
          !ReadInt(tag, "adv", -MaxMetric, MaxMetric, adv, error))
        return fail(error);
      // Each value passed its own check, but the sum may not: in a picture 256 wide, x 250 and w
      // 10 end at 260.
      if (x + w > image->Width() || y + h > image->Height())
        return fail("glyph " + std::to_string(code) + " lies outside the picture");
      // A code given twice keeps the later cell.
      font->FGlyphs[static_cast<char32_t>(code)] =
          TKitGlyph{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                    static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(adv)};
    }
  }
  if (!sawFont) return fail("no <font> element");
  font->FImages = &FImages;
  font->FImageName = imageName;
  font->FCanvas = &FCanvas;
  // A font loaded again under the same name takes the old slot.
  const int existing = IndexOf(font->FName);
  // The contents move into the existing object, so its index and the TKitFont pointers already
  // handed out stay valid. Scale is replaced too and returns to 1.
  if (existing >= 0) {
    *FFonts[static_cast<std::size_t>(existing)] = std::move(*font);
    return existing;
  }
  FFonts.push_back(std::move(font));
  return Count() - 1;
}
