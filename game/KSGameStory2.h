#pragma once
// The ending story ("GameStory2"): the story scene with the hero on his horse.
#include "game/KSGameStory.h"

class TKSGameStory2 : public TKSStoryScene {
 public:
  static constexpr TKSStoryCast Cast{"velmorhorse_walk.player", 18};

  explicit TKSGameStory2(TSprite* parent);
  const char* ClassName() const override { return "TKSGameStory2"; }
};
