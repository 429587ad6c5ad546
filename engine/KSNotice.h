#pragma once
// A message the player has to acknowledge, drawn over every scene ("GameNotice"): a panel
// with the text wrapped to its width and a line saying how to go on. A click anywhere
// closes it; while it is open the engine gives the mouse to it alone, so that click
// reaches nothing beneath.
#include <string>
#include <string_view>
#include <vector>

#include "kit/Sprites.h"

class TKitFont;

inline constexpr std::string_view NoticeSpriteName = "GameNotice";

// The words of text in lines no wider than width; a word wider than a line is cut.
std::vector<std::string> WrapText(const TKitFont& font, std::string_view text, float width);

class TKSNotice : public TSpriteEx {
 public:
  static constexpr int NoticeZ = 300;  // above the curtains and their dust

  TKSNotice(TSprite* parent, const std::string& text);

  void DoDraw() override;
  const char* ClassName() const override { return "TKSNotice"; }

  void OnMouseUp() override { Close(); }
  void Close() { Dead(); }

  std::string Text;
};

// Opens the notice over whatever is shown; an empty text opens nothing.
void ShowNotice(TSpriteEngine& sprites, const std::string& text);
// The open notice, nullptr when there is none.
TKSNotice* OpenNotice(const TSpriteEngine* sprites);
