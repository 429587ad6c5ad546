#pragma once
// Multi-line coloured text block, centred on its position or scrolling upward through
// a window of ViewHeight pixels, with the lines fading at the window's edges.
#include <string>
#include <vector>

#include "gui/KSBasicGuiControl.h"

// One entry of a list box (Text only) or one memo line.
struct TLines {
  std::string Text;
  TKSColorPair Color;
  int Font = 0;
};

class TKSMemo : public TKSBasicGuiControl {
 public:
  explicit TKSMemo(TSprite* parent);
  const char* ClassName() const override { return "TKSMemo"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void Kill() override;

  void AddLine(const std::string& text, const TKSColorPair& color, int font);
  void Layout();
  // The line record, nullptr when out of range.
  const TLines* Line(int index) const;

  int FontIndex;  // the engine's SmallFont
  int LineSpacing = 10;
  int ViewHeight = 300;
  bool Scrolling = false;
  bool CenterLines = true;
  bool PopIn = true;
  float TopY = 0.0f;
  int ScrollSpeed = 1;
  int LineCount = 0;
  std::vector<TLines> Lines;

 private:
  // Height of a space in FontIndex: the pitch of layout and scrolling.
  float SpaceHeight() const;
};
