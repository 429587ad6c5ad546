#pragma once
// Push button: a click (down inside, up inside) starts its command.
#include <cstdint>
#include <string>

#include "gui/KSImageButton.h"

class TKSButton : public TKSImageButton {
 public:
  explicit TKSButton(TSprite* parent);
  const char* ClassName() const override { return "TKSButton"; }

  void DoDraw() override;
  void DoMove(float delta) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void SetActive(bool active);

  std::string Caption;
  bool Active = true;
  // Read once at construction; -1 when there is no engine then.
  int FontIndex;  // the engine's BigFont
  std::uint8_t Command = 0;
  TKSColorPair FontColor;  // NormalColor
};
