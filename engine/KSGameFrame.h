#pragma once
// The base of every full-screen scene: a fading sprite that fades itself in when it
// starts and, when told to fade out or to wait, releases itself at the end and hands
// control to the next command of the sequencer.
#include <cstdint>

#include "kit/Sprites.h"

class TKitStateHash;

class TKSGameFrame : public TFaderSprite {
 public:
  // Transition modes of StartTransition.
  static constexpr std::uint8_t ModeFadeIn = 0;
  static constexpr std::uint8_t ModeFadeOut = 1;
  static constexpr std::uint8_t ModeWait = 2;

  explicit TKSGameFrame(TSprite* parent);

  void DoMove(float delta) override;
  const char* ClassName() const override { return "TKSGameFrame"; }
  void HashState(TKitStateHash& hash) const override;

  // mode 0 fade in, 1 fade out, 2 wait; nextCommand starts when a fade-out or wait ends.
  virtual void StartTransition(std::uint8_t mode, std::uint8_t nextCommand);

  int WaitTicks = 0;
  int WaitLength = 0;
  int FadeSpeed = 2;
  std::uint8_t TransitionMode = ModeFadeIn;
  std::uint8_t NextCommand = 66;
  bool TransitionDone = false;
};
