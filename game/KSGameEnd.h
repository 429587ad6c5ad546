#pragma once
// The end scene ("GameEnd"): after the journey out (Progress 50) or the whole journey,
// a picture with its headline, three butterflies and random fireworks.
#include "KSGameFrame.h"

#include <string>

class TKSGameEnd : public TKSGameFrame {
 public:
  static constexpr const char* HalfwayPicture = "game_end.image";
  static constexpr const char* FinalPicture = "game_end2.image";
  static constexpr const char* ButterflyNames[3] = {"GameEnd_Butterfly1", "GameEnd_Butterfly2",
                                                    "GameEnd_Butterfly3"};

  explicit TKSGameEnd(TSprite* parent);

  void DoMove(float delta) override;
  void DoDraw() override;
  void Kill() override;
  void StartTransition(std::uint8_t mode, std::uint8_t nextCommand) override;
  const char* ClassName() const override { return "TKSGameEnd"; }

  // The picture this scene loaded (and removes again on Kill).
  const std::string& Picture() const { return FPicture; }

  std::string Headline;
  std::string Subline;

 private:
  void CreateButterflies();
  void BurstFirework();

  std::string FPicture;
};
