#pragma once
// The loading screen ("GameLoading"): fades in, loads the bulk of the images in one
// step while the window bar (Engine->Form.LoadingBar) shows the progress, fades out and
// starts command 70.
#include <string>

#include "kit/Sprites.h"

class TKSLoading : public TFaderSprite {
 public:
  explicit TKSLoading(TSprite* parent);
  ~TKSLoading() override;

  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TKSLoading"; }
  virtual void Kill();

  // Whether an image record key (any case) is one the loading screen loads.
  static bool IsLoadedKind(const std::string& key);

  int BarWidth = 0;  // full width of the bar in window pixels
  std::string Text;

 private:
  void LoadEverything();
  bool Loaded = false;
};
