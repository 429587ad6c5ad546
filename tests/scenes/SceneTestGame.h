#pragma once
// A real headless game on the built data with every service the scenes and commands
// use, the sounds it asks for recorded, and the start-up command held still unless a
// test lets it run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KSEngine.h"
#include "KSTestGame.h"
#include "kit/Sprites.h"

struct TProfile;

class TSceneGame {
 public:
  // keepStartCommand: let the first command of start-up run (start-up chain tests).
  explicit TSceneGame(bool keepStartCommand = false, std::string saveDir = {});

  TKSEngine& Engine() const { return Game->Engine(); }
  TKSTestGame& TestGame() const { return *Game; }
  void RunFrames(int count) { Game->RunFrames(count); }
  template <typename Pred>
  bool RunUntil(Pred pred, int limit) {
    return Game->RunUntil(pred, limit);
  }

  // Starts command c now: its first tick runs in the next frame.
  void Start(int command);
  // The pictures the loading screen would have brought in.
  void LoadScreenPictures();
  // Whether the image archive holds a record of that key.
  bool HasImageRecord(const std::string& key) const;
  // A profile, created and selected.
  TProfile& AddProfile(const std::string& name);

  TSprite* Sprite(std::string_view name) const;
  template <typename T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(Sprite(name));
  }
  // Live top-level sprites of that name.
  int Count(std::string_view name) const;
  // Live top-level sprites of that class name.
  int CountClass(std::string_view className) const;

  // Sounds and music asked for since the last ClearSounds, lower case, in order.
  const std::vector<std::string>& Sounds() const { return *Played; }
  bool AskedFor(std::string_view name) const;
  void ClearSounds() { Played->clear(); }

 private:
  std::unique_ptr<TKSTestGame> Game;
  std::shared_ptr<std::vector<std::string>> Played = std::make_shared<std::vector<std::string>>();
};
