#pragma once
// The maker's logo ("GameLogo"): fades in, stays 201 ticks from its creation, fades out to command 69.
#include "KSGameFrame.h"

class TKSLogo : public TKSGameFrame {
 public:
  static constexpr int ShowTicks = 200;

  explicit TKSLogo(TSprite* parent);

  void DoMove(float delta) override;
  void Kill() override;
  const char* ClassName() const override { return "TKSLogo"; }

  int LogoTicks = 0;
  bool LogoRunning = false;
};
