#pragma once
// The game-over scene ("GameOver"): the picture, the headline, the line under it, the
// player's score (with the rank it would take in the high-score table) and four
// weeds and flowers along the bottom.
#include "KSGameFrame.h"

#include <array>
#include <string>

#include "game/KSProfiles.h"

class TKSGameOver : public TKSGameFrame {
 public:
  static constexpr const char* Picture = "game_over.image";
  static constexpr const char* DecorationNames[4] = {"GameOver_1", "GameOver_2", "GameOver_3", "GameOver_4"};

  explicit TKSGameOver(TSprite* parent);

  void DoDraw() override;
  void Kill() override;
  void StartTransition(std::uint8_t mode, std::uint8_t nextCommand) override;
  const char* ClassName() const override { return "TKSGameOver"; }

  // The score line: "<Score:> points", plus " (rank. name points)" when the points
  // beat an entry of the table (rank = the first such entry, from 1).
  static std::string MakeScoreText(const std::string& scoreLabel, int points, const std::string& name,
                                   const std::array<THighScore, TKSProfiles::HighScoreCount>& table);

  std::string Headline;
  std::string Subline;
  std::string ScoreText;

  // The headline centred on (400, 400) in the big font and the line under it centred
  // on (400, 430) in the small font (shared with the end scene).
  static void DrawHeadlines(const std::string& headline, const std::string& subline, int alpha);

 private:
  void CreateDecorations();
};
