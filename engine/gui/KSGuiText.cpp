#include "gui/KSGuiText.h"

#include "KSEngine.h"
#include "kit/KitFonts.h"

namespace {

TKitFont* EngineFont(int fontIndex) {
  if (!Engine || !Engine->Fonts) return nullptr;
  return Engine->Fonts->Font(fontIndex);
}

// Sets a font's scale for one measurement and puts the old one back.
class TScaleScope {
 public:
  TScaleScope(TKitFont& font, float scale) : Font(font), Saved(font.Scale) { font.Scale = scale; }
  ~TScaleScope() { Font.Scale = Saved; }
  TScaleScope(const TScaleScope&) = delete;
  TScaleScope& operator=(const TScaleScope&) = delete;

 private:
  TKitFont& Font;
  float Saved;
};

}  // namespace

int GuiCodePointCount(std::string_view text) {
  int count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    KitNextCodePoint(text, pos);
    ++count;
  }
  return count;
}

std::size_t GuiCodePointOffset(std::string_view text, int index) {
  std::size_t pos = 0;
  for (int i = 0; i < index && pos < text.size(); ++i) KitNextCodePoint(text, pos);
  return pos;
}

std::string GuiCodePointPrefix(std::string_view text, int count) {
  return std::string(text.substr(0, GuiCodePointOffset(text, count)));
}

std::string GuiCodePointAt(std::string_view text, int index) {
  if (index < 0) return {};
  const std::size_t begin = GuiCodePointOffset(text, index);
  if (begin >= text.size()) return {};
  std::size_t end = begin;
  KitNextCodePoint(text, end);
  return std::string(text.substr(begin, end - begin));
}

std::string GuiEncodeCodePoint(char32_t code) {
  std::string out;
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

float GuiTextWidth(int fontIndex, std::string_view text, float scale) {
  TKitFont* font = EngineFont(fontIndex);
  if (!font) return 0.0f;
  TScaleScope scope(*font, scale);
  return font->TextWidth(text);
}

float GuiTextHeight(int fontIndex, std::string_view text, float scale) {
  TKitFont* font = EngineFont(fontIndex);
  if (!font) return 0.0f;
  TScaleScope scope(*font, scale);
  return font->TextHeight(text);
}

void GuiDrawText(int fontIndex, std::string_view text, float x, float y, float scale, const TKSColorPair& color,
                 float alpha) {
  TKitFont* font = EngineFont(fontIndex);
  if (!font || text.empty()) return;
  TScaleScope scope(*font, scale);
  font->Draw(text, x, y, color.First, color.Second, alpha);
}
