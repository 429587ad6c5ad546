#pragma once
// The loading screen ("GameLoading"): fades in, loads the bulk of the images while the
// window bar (Engine->Form.LoadingBar) shows the progress, fades out and starts command
// 70. The records are loaded over LoadSteps move steps, so that the frames in between
// show the bar filling.
#include <string>

#include "kit/Sprites.h"

class TKSLoading : public TFaderSprite {
 public:
  explicit TKSLoading(TSprite* parent);
  ~TKSLoading() override;

  void DoMove(float delta) override;
  void DoDraw() override;
  const char* ClassName() const override { return "TKSLoading"; }

  // Whether an image record key (any case) is one the loading screen loads.
  static bool IsLoadedKind(const std::string& key);

  static constexpr int LoadSteps = 30;

  int BarWidth = 0;  // full width of the bar in window pixels
  std::string Text;

 private:
  void StartLoading();
  // Loads the next share of the records and widens the bar; the last share ends the load.
  void LoadNextRecords();
  void FinishLoading();

  bool Loading = false;
  bool Loaded = false;
  int NextRecord = 0;
};
