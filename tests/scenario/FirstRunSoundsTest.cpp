// The first run's input replayed inside the test process, where the sound engine's play
// hook shows what the player hears, and the controls show what the dumps cannot.
#include <gtest/gtest.h>

#include <algorithm>

#include "FirstRun.h"
#include "KSScript.h"
#include "KSTestGame.h"
#include "KSUtils.h"
#include "gui/KSButton.h"
#include "gui/KSProfilePanel.h"
#include "kit/Sprites.h"
#include "sound/KSSoundEngine.h"

namespace {

struct TPlayed {
  std::int64_t Frame;
  std::string Name;
};

template <typename T>
T* Find(TKSTestGame& game, const char* name) {
  return dynamic_cast<T*>(game.Engine().SpriteEngine->FindSprite(name));
}

bool FirstProfileReady(TKSTestGame& game) {
  const TKSEngine& e = game.Engine();
  auto* edit = dynamic_cast<TSpriteEx*>(e.SpriteEngine->FindSprite("GuiStartProfileEdit_StartProfileEditEdit"));
  auto* ok = dynamic_cast<TSpriteEx*>(e.SpriteEngine->FindSprite("GuiStartProfileEdit_StartProfileEditOK"));
  return e.Command == 70 && e.CommandDone && edit && ok && edit->Alpha == 255 && ok->Alpha == 255;
}

// Index of the first sound named name at or after frame from; -1 when there is none.
long FindSound(const std::vector<TPlayed>& played, const std::string& name, std::int64_t from = 0) {
  const auto it = std::find_if(played.begin(), played.end(),
                               [&](const TPlayed& p) { return p.Frame >= from && p.Name == name; });
  return it == played.end() ? -1 : static_cast<long>(it - played.begin());
}

}  // namespace

TEST(FirstRunInProcess, SoundsMusicGreetingAndTheInactiveContinueButton) {
  TKSTestGame game;
  TKSEngine& engine = game.Engine();
  auto played = std::make_shared<std::vector<TPlayed>>();
  engine.SoundEngine->OnPlay = [played, &engine](const TSound& sound) {
    played->push_back({engine.FrameCount, sound.Name});
  };
  ASSERT_TRUE(game.RunUntil([&] { return FirstProfileReady(game); }, 1500));
  const std::int64_t ready = engine.FrameCount;

  std::string text;
  for (const std::string& line : FirstRunScript(ready)) text += line + "\n";
  std::vector<TKSScriptEvent> events = ParseScript(text);
  std::size_t next = 0;
  std::string greeting;
  bool continueInactive = false;
  while (engine.FrameCount < ready + kFirstRunEndOffset && !game.Closed()) {
    for (; next < events.size() && events[next].Frame <= engine.FrameCount + 1; ++next) game.Form().Inject(events[next]);
    if (game.RunFrames(1) == 0) break;
    if (engine.FrameCount == ready + 225)
      if (auto* panel = Find<TKSProfilePanel>(game, "GuiProfiles_ProfilesPanel")) greeting = panel->Caption;
    if (engine.FrameCount == ready + 629)
      if (auto* button = Find<TKSButton>(game, "GuiPlay_PlayContinue")) continueInactive = !button->Active;
  }
  const std::vector<TPlayed>& sounds = *played;

  EXPECT_EQ(greeting, Tr("GUI_Menu Welcome") + " " + kPlayerName + "!");
  EXPECT_TRUE(continueInactive) << "Continue is active for a profile without a game";

  // What is heard, in this order: the first-profile screen's sound and music, Done's
  // click, the magic burst, the curtains opening, the menu's theme, the volume test
  // sound on releasing the knob, the curtains closing on New Game, the story's music.
  const long start = FindSound(sounds, "start.ogg", ready - 40);
  const long startMusic = FindSound(sounds, "gamestart.ogg", ready - 40);
  const long done = FindSound(sounds, "gui_button.wav", ready + 16);
  const long magic = FindSound(sounds, "magic.ogg", ready + 16);
  const long curtainsOpen = FindSound(sounds, "curtain_open.wav", ready + 16);
  const long theme = FindSound(sounds, "maintheme.ogg", ready + 16);
  const long knob = FindSound(sounds, "gui_soundtest.wav", ready + 270);
  const long curtainsClose = FindSound(sounds, "curtain_close.wav", ready + 640);
  const long story = FindSound(sounds, "gametutorial.ogg", ready + 640);
  for (long index : {start, startMusic, done, magic, curtainsOpen, theme, knob, curtainsClose, story}) EXPECT_GE(index, 0);
  EXPECT_LT(startMusic, done);
  EXPECT_LT(done, magic);
  EXPECT_LT(magic, curtainsOpen);
  EXPECT_LE(curtainsOpen, theme + 1);
  EXPECT_LT(theme, knob);
  EXPECT_LT(knob, curtainsClose);
  EXPECT_LT(curtainsClose, story);

  // Every button click is heard, except the inactive Continue's.
  int clicksOnContinue = 0;
  for (const TPlayed& p : sounds)
    if (p.Name == "gui_button.wav" && p.Frame > ready + 630 && p.Frame <= ready + 639) ++clicksOnContinue;
  EXPECT_EQ(clicksOnContinue, 0);
  EXPECT_GE(FindSound(sounds, "gui_button.wav", ready + 641), 0) << "New Game's click";
}
