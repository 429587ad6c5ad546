#pragma once
// The progress map ("GameProgress") between steps of the journey: the continent of the
// coming step lights up, a dotted path grows from the start of the current half to the
// current position, sparkles run along it, fireworks mark the position, the trophies
// won appear as coins along the top, and a continent's first step shows its text.
#include "KSGameFrame.h"

#include <array>
#include <string>

class TKSMemo;

class TKSGameProgress : public TKSGameFrame {
 public:
  static constexpr const char* Picture = "game_progress.image";
  static constexpr const char* ContinentName = "GameProgress_continent";
  static constexpr const char* PathName = "GameProgress_path";
  static constexpr const char* MemoName = "GameProgress_Memo";
  // The dark card under the continent text, so the cream lines read over land and sea.
  static constexpr const char* MemoCardName = "GameProgress_MemoCard";
  static constexpr const char* MemoCardImage = "memo.progress";
  // The continent text and its card end above the button bar under the map, and above
  // the journey label where they reach into its column; a text that would run lower
  // is raised.
  static constexpr float MemoBottomLimit = 500.0f;
  static constexpr float JourneyLabelTop = 450.0f;
  static constexpr float JourneyLabelLeft = 620.0f;
  // The lowest the card may end when its right edge is at cardRight.
  static float MemoBottomLimitFor(float cardRight) {
    return cardRight > JourneyLabelLeft ? JourneyLabelTop : MemoBottomLimit;
  }
  static constexpr float MemoCardPaddingX = 44.0f;
  static constexpr float MemoCardPaddingY = 30.0f;
  static constexpr const char* CoinPrefix = "GameProgress_coin";
  static constexpr const char* DotPrefix = "GameProgress_dot";
  static constexpr int CoinCount = 8;
  static constexpr int DotCount = 85;
  // The way back starts at step 50; its dots start after dot 43.
  static constexpr int SecondHalfProgress = 50;
  static constexpr int SecondHalfDotIndex = 43;
  static constexpr int StepCounterLimit = 1000;
  static constexpr int TickerPeriodEnd = 50;

  struct TContinent {
    const char* Image;  // "<word>.progress"
    const char* Word;   // the continent's part of its text msgids
    float X;
    float Y;
  };
  struct TDot {
    float X;
    float Y;
  };

  explicit TKSGameProgress(TSprite* parent);

  void DoDraw() override;
  void DoMove(float delta) override;
  void Kill() override;
  void StartTransition(std::uint8_t mode, std::uint8_t nextCommand) override;
  const char* ClassName() const override { return "TKSGameProgress"; }

  // true: the coming step is a bonus level (own title, no fireworks on the position).
  void SetBonusTitle(bool bonus);

  // The continent shown for a progress step (1..98; other values clamp to that range).
  static const TContinent& ContinentFor(int progress);
  // Whether the step is the first of its continent (its text is shown).
  static bool IsContinentFirstStep(int progress);
  // Where the continent text of that step is placed; only meaningful on a first step.
  static TDot MemoPosition(int progress);
  // Dot n (1..85) on the 800x600 screen.
  static TDot DotPosition(int n);
  // The x of coin k (1..8) along the top edge; every coin sits at y 65.
  static float CoinX(int k);
  static std::string CoinSpriteName(int k);
  static std::string DotSpriteName(int n);

  std::string ContinentImage;
  float ContinentX = 0.0f;
  float ContinentY = 0.0f;
  int StepCounter = 0;
  int DotIndex = 0;
  int Ticker = 0;
  bool MarkCurrent = true;
  std::string Title;
  std::string ScoreLine;
  bool BonusStep = false;

 private:
  void CreateCoins();
  void CreateContinent();
  void CreatePath();
  void CreateDots();
  void CreateMemo();
  void CreateMemoCard(const TKSMemo& memo);
  // Height of the memo's stacked lines.
  static float MemoTextHeight(const TKSMemo& memo);
  static float MemoTextWidth(const TKSMemo& memo);
  void RevealTrophies();
  void GrowPath();
  void SparkleAlongPath();
  void MarkCurrentPosition();
  std::string LevelTitle() const;

  int FProgress = 1;
  int FLevel = 0;
  // Coin k-1 shows its trophy (set once, with its fireworks).
  std::array<bool, CoinCount> FCoinRevealed{};
};
