/*
 * Walks UTF-8 text by code point and measures or draws it with an engine font. The editing helpers
 * step through the bytes with KitNextCodePoint, and GuiCodePointOffset is the base of the prefix
 * and single-character lookups. Measuring and drawing borrow the shared font, set its scale for
 * the call and give it back as it was.
 */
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

// In "aéb" the é takes two bytes, so index 2 gives offset 3; an index past the end gives the
// text's size, and a negative one gives 0.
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


float GuiTextWidth(int fontIndex, std::string_view text, float scale) {
  TKitFont* font = EngineFont(fontIndex);
  if (!font) return 0.0f;
  // The result is computed before scope's destructor runs, so the measurement uses scale and the
  // font still gets its old one back.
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
