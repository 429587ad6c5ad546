/*
 * Puts a message over the 800 by 600 screen and keeps it there until it is closed. ShowNotice
 * creates the sprite, which takes a fixed name, and OpenNotice finds it again by that name, so no
 * separate pointer is kept. Each draw wraps the text anew through WrapText and derives the panel's
 * height from the resulting line count.
 */
#include "KSNotice.h"

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "kit/KitCanvas.h"
#include "kit/KitFonts.h"
#include "kit/KitUtf8.h"

namespace {

constexpr float PanelWidth = 640.0f;
constexpr float PanelPadding = 24.0f;
constexpr float ScreenWidth = 800.0f;
constexpr float ScreenHeight = 600.0f;
constexpr TKitColor PanelFill = KitColor(40, 28, 18, 235);
constexpr TKitColor PanelBorder = KitColor(214, 178, 104);
constexpr TKitColor TextTop = KitColor(255, 245, 230);
constexpr TKitColor TextBottom = KitColor(205, 195, 180);
constexpr TKitColor HintTop = KitColor(255, 220, 140);
constexpr TKitColor HintBottom = KitColor(214, 178, 104);
constexpr std::string_view ClickHint = "Click to continue.";

}  // namespace

// Fills lines greedily: a word joins the current line while the joined text still fits. Runs of
// blanks count as one separator, and text without words gives no lines.
std::vector<std::string> WrapText(const TKitFont& font, std::string_view text, float width) {
  std::vector<std::string> lines;
  std::string line;
  auto push = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string word(text.substr(start, end - start));
    at = end;
    const std::string joined = line.empty() ? word : line + ' ' + word;
    if (font.TextWidth(joined) <= width) {
      line = joined;
      continue;
    }
    // The word did not fit, so the current line is finished first; the pieces of an overlong word
    // then follow it in order.
    push();
    // A word wider than a line (a long path) is cut between characters.
    while (font.TextWidth(word) > width) {
      std::size_t cut = 0;
      for (std::size_t next = 0; next < word.size();) {
        KitNextCodePoint(word, next);
        // The cut > 0 test lets the first character through even when it alone is wider than the
        // line, so each pass removes something and the outer loop ends.
        if (cut > 0 && font.TextWidth(std::string_view(word).substr(0, next)) > width) break;
        cut = next;
      }
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = word;
  }
  push();
  return lines;
}

TKSNotice::TKSNotice(TSprite* parent, const std::string& text) : TSpriteEx(parent), Text(text) {
  Name = std::string(NoticeSpriteName);
  SetZ(NoticeZ);
  X = 0.0f;
  Y = 0.0f;
  // The whole screen: a click anywhere is for the notice.
  SetMouseRect(0, 0, static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight));
}

void TKSNotice::DoDraw() {
  TKitCanvas* canvas = EngineCanvas();
  TKitFont* font = ::Engine && ::Engine->Fonts ? ::Engine->Fonts->Font(::Engine->SmallFont) : nullptr;
  if (!canvas || !font) return;
  // The font is shared through the engine, so its scale is set to 1 before measuring and put back
  // at the end.
  const float savedScale = font->Scale;
  font->Scale = 1.0f;
  const float lineHeight = font->TextHeight("M");
  const std::vector<std::string> lines = WrapText(*font, Text, PanelWidth - 2.0f * PanelPadding);
  // Two extra rows hold the gap and the hint: three text lines give 48 + 5 * lineHeight.
  const float height = 2.0f * PanelPadding + lineHeight * static_cast<float>(lines.size() + 2);
  const TKitRect panel{(ScreenWidth - PanelWidth) / 2.0f, (ScreenHeight - height) / 2.0f, PanelWidth, height};
  canvas->FillRect(panel, PanelFill);
  canvas->FrameRect(panel, PanelBorder);
  float y = panel.Top + PanelPadding;
  for (const std::string& line : lines) {
    font->Draw(line, panel.Left + PanelPadding, y, TextTop, TextBottom);
    y += lineHeight;
  }
  y += lineHeight;
  font->Draw(ClickHint, panel.Left + (PanelWidth - font->TextWidth(ClickHint)) / 2.0f, y, HintTop, HintBottom);
  font->Scale = savedScale;
}

void ShowNotice(TSpriteEngine& sprites, const std::string& text) {
  if (text.empty()) return;
  new TKSNotice(&sprites, text);
}

TKSNotice* OpenNotice(const TSpriteEngine* sprites) {
  return FindSpriteAs<TKSNotice>(sprites, NoticeSpriteName);
}
