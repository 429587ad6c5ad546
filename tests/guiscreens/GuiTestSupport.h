#pragma once
// A real headless game with the GUI catalogue and one profile, the command sequencer
// held still so only the test builds screens.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "KSEngine.h"
#include "KSTestGame.h"
#include "game/KSGuiScreens.h"
#include "kit/Sprites.h"

class TGuiGame {
 public:
  explicit TGuiGame(const std::string& profileName = "Ada", TKSRunOptions options = TKSTestGame::DefaultOptions());

  TKSEngine& Engine() const { return Game->Engine(); }
  TKSGuiScreens& GUI() const { return Screens(Engine()); }

  void RunFrames(int count) { Game->RunFrames(count); }
  // Enough frames for freshly built controls to fade and pop in completely.
  void SettleIn() { RunFrames(30); }

  TSprite* Sprite(std::string_view name) const { return Engine().SpriteEngine->FindSprite(name); }
  template <typename T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(Sprite(name));
  }
  // The named control; a missing one fails the test by an exception, not a crash.
  template <typename T>
  T& Control(std::string_view name) const {
    T* control = Find<T>(name);
    if (control == nullptr) throw std::runtime_error("no control \"" + std::string(name) + "\" of the expected kind");
    return *control;
  }
  // The control names a screen's frame lists, in order; empty when there is no frame.
  std::vector<std::string> ChildrenOf(std::string_view screen) const;
  // Clicks the point: down and up in the same frame, outside any transition.
  void ClickAt(int x, int y);
  // Keys as the window hands them over (SDL key names; "Left Alt" held with Return is
  // Alt+Enter), each followed by one frame.
  void KeyDown(const std::string& name);
  void KeyUp(const std::string& name);
  TForm1& Form() const { return Game->Form(); }

 private:
  std::unique_ptr<TKSTestGame> Game;
};
