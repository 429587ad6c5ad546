#pragma once
// The story scenes: the title over a sky, the walking hero and the catapult with its
// turning wheels. "GameStory" opens the journey; "GameStory2" (KSGameStory2.h) shows
// the mounted hero after the journey's end.
#include "KSGameFrame.h"

#include <string>

// What tells the two story scenes apart.
struct TKSStoryCast {
  const char* PlayerImage;  // the hero's walking strip
  int PlayerPatterns;       // patterns 0 .. PlayerPatterns - 1 are played
};

// The common scene; the two story classes only choose their cast.
class TKSStoryScene : public TKSGameFrame {
 public:
  static constexpr const char* BackSprite = "game_storyback";
  static constexpr const char* PlayerSprite = "game_player";
  static constexpr const char* CatapultSprite = "game_catapult";
  static constexpr const char* WheelLeftSprite = "game_catapultwheelleft";
  static constexpr const char* WheelRightSprite = "game_catapultwheelright";
  static constexpr const char* DecorationNames[5] = {BackSprite, PlayerSprite, CatapultSprite, WheelLeftSprite,
                                                     WheelRightSprite};
  // Radians the wheels turn back per move step.
  static constexpr float WheelTurn = 0.05f;

  void DoMove(float delta) override;
  void DoDraw() override;
  void Kill() override;

  std::string Title;

 protected:
  TKSStoryScene(TSprite* parent, const TKSStoryCast& cast);

 private:
  void CreateDecorations(const TKSStoryCast& cast);
};

class TKSGameStory : public TKSStoryScene {
 public:
  static constexpr TKSStoryCast Cast{"velmor_walk.player", 32};

  explicit TKSGameStory(TSprite* parent);
  const char* ClassName() const override { return "TKSGameStory"; }
};
