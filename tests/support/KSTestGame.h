#pragma once
// A real game, headless, on the built data, with its own empty save folder: scenario
// tests drive it frame by frame and look at what a player would see.
#include <filesystem>
#include <string>

#include "KSEngine.h"
#include "KSRunOptions.h"
#include "KSScript.h"
#include "KSUnit1.h"

class TKSTestGame {
 public:
  // Starts the engine (start-up runs). The save folder is fresh unless saveDir is given.
  explicit TKSTestGame(TKSRunOptions options = {}, std::string saveDir = {});
  ~TKSTestGame();
  TKSTestGame(const TKSTestGame&) = delete;
  TKSTestGame& operator=(const TKSTestGame&) = delete;

  static TKSRunOptions DefaultOptions();  // headless, fast, seed 1, the built data folder

  // Runs frames; stops early when the game closes. Returns the frames run.
  int RunFrames(int count);
  // Runs until pred() holds or limit frames have passed; returns whether it held.
  template <typename Pred>
  bool RunUntil(Pred pred, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      if (RunFrames(1) == 0) return pred();
    }
    return pred();
  }

  void Move(int x, int y);
  void Click(int x, int y);  // move, press, one frame, release, one frame
  void Key(const std::string& sdlKeyName);  // press, one frame, release
  void Type(const std::string& text);
  // Shuts the engine down (saves the profiles) as closing the window does.
  void Finish();

  TKSEngine& Engine() const;
  TForm1& Form() { return *FormObject; }
  const std::filesystem::path& SaveDir() const { return SaveFolder; }
  bool Closed() const { return FormObject->Closing(); }

 private:
  std::filesystem::path SaveFolder;
  bool OwnsSaveFolder = false;
  std::unique_ptr<TForm1> FormObject;
  bool Finished = false;
};
