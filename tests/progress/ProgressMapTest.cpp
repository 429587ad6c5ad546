// The progress map on a real headless game: what it builds for a step of the journey,
// how the path grows and what marks it, the trophy coins, the continent text, and
// that it leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KSGameScreen.h"
#include "KSUtils.h"
#include "SceneTestGame.h"
#include "game/KSGameProgress.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "gui/KSGuiText.h"
#include "gui/KSMemo.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleSimple.h"

namespace {

// A game whose current profile stands at a step, the loading screen's pictures in place.
struct TMapGame {
  TSceneGame Game;
  TProfile* Profile = nullptr;

  // Progress has to be set before Open(), because the map takes its level, path and continent from
  // the profile.
  explicit TMapGame(int progress) {
    Game.LoadScreenPictures();
    Profile = &Game.AddProfile("Ann");
    Profile->Progress = progress;
  }
  TSpriteEngine* Sprites() const { return Game.Engine().SpriteEngine.get(); }
  // The map as command 77 makes it: created, named, fading in.
  TKSGameProgress& Open(bool bonus = false) {
    auto* map = new TKSGameProgress(Sprites());
    map->SetName("GameProgress");
    map->StartTransition(TKSGameFrame::ModeFadeIn, 66);
    if (bonus) map->SetBonusTitle(true);
    return *map;
  }
  template <typename T>
  T* Find(const std::string& name) const {
    return Game.Find<T>(name);
  }
  std::string DotImage(int n) const {
    auto* dot = Find<TFaderSprite>(TKSGameProgress::DotSpriteName(n));
    return dot ? dot->ImageName : "<absent>";
  }
  // Live particles or emitters of class T showing image.
  template <typename T>
  std::vector<T*> Particles(const std::string& image) const {
    // Dead particles can still be in the engine's list until it releases them, so IsDead() is
    // tested as well as the class and picture.
    std::vector<T*> found;
    const TSpriteEngine& sprites = *Sprites();
    for (int i = 0; i < sprites.Count(); ++i) {
      auto* particle = dynamic_cast<T*>(sprites.Items(i));
      if (particle && !particle->IsDead() && particle->ParticleImage == image) found.push_back(particle);
    }
    return found;
  }
  int SoundCount(const std::string& name) const {
    int count = 0;
    // Counts what was recorded since the last ClearSounds(), which is why the tests clear the list
    // right after opening the map.
    for (const std::string& sound : Game.Sounds()) count += sound == name ? 1 : 0;
    return count;
  }
  int LiveNamesStartingWith(const std::string& prefix) const {
    int count = 0;
    const TSpriteEngine& sprites = *Sprites();
    for (int i = 0; i < sprites.Count(); ++i) {
      const TSprite* sprite = sprites.Items(i);
      // rfind with position 0 tries a match only at the start of the name, which makes it a prefix
      // test.
      if (!sprite->IsDead() && sprite->Name.rfind(prefix, 0) == 0) ++count;
    }
    return count;
  }
};

}  // namespace

// ---- what the map builds for a step

struct THalfCase {
  // Progress is the input, the rest is expected. DotIndex is the value before the first move step:
  // 0 on the way out, 43 on the way back, which begins at step 50.
  int Progress;
  int Level;
  int DotIndex;
  const char* Path;
};

// GoogleTest finds this overload by argument type and uses it in failure messages, in place of the
// raw bytes of the struct.
void PrintTo(const THalfCase& c, std::ostream* os) { *os << "Progress " << c.Progress; }

class ProgressMapHalves : public ::testing::TestWithParam<THalfCase> {};

TEST_P(ProgressMapHalves, DotsPathAndStartOfTheGrowth) {
  const THalfCase& c = GetParam();
  TMapGame game(c.Progress);
  TKSGameProgress& map = game.Open();
  // Open() itself writes the level into the profile. At step 98 the 13 bonus steps are left out,
  // so Level is 85, the number of the last dot.
  EXPECT_EQ(game.Profile->Level, c.Level) << "the map counts the steps that are not bonus levels";
  EXPECT_EQ(map.DotIndex, c.DotIndex);
  EXPECT_EQ(map.ImageName, "game_progress.image");
  EXPECT_EQ(map.Title, Tr("GameProgress Level") + " " + std::to_string(c.Level));
  EXPECT_EQ(game.LiveNamesStartingWith(TKSGameProgress::DotPrefix), TKSGameProgress::DotCount);
  // Dot 0 and dot 86 do not exist; every dot sits on its table place, still empty.
  EXPECT_EQ(game.Find<TSprite>(TKSGameProgress::DotSpriteName(0)), nullptr);
  EXPECT_EQ(game.Find<TSprite>(TKSGameProgress::DotSpriteName(86)), nullptr);
  const auto* first = game.Find<TFaderSprite>(TKSGameProgress::DotSpriteName(1));
  const auto* last = game.Find<TFaderSprite>(TKSGameProgress::DotSpriteName(85));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(first->X, 392.0f);
  EXPECT_FLOAT_EQ(first->Y, 211.0f);
  EXPECT_FLOAT_EQ(last->X, 392.0f);
  EXPECT_FLOAT_EQ(last->Y, 210.0f);
  EXPECT_EQ(first->ImageName, "nil.engine");
  EXPECT_EQ(first->Alpha, 0);
  const auto* path = game.Find<TFaderSprite>(TKSGameProgress::PathName);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->ImageName, c.Path);
  EXPECT_EQ(path->DrawMode, 0);
}

INSTANTIATE_TEST_SUITE_P(ProgressMap, ProgressMapHalves,
                         ::testing::Values(THalfCase{1, 1, 0, "path.progress"}, THalfCase{49, 42, 0, "path.progress"},
                                           THalfCase{50, 43, 43, "path2.progress"},
                                           THalfCase{98, 85, 43, "path2.progress"}),
                         [](const ::testing::TestParamInfo<THalfCase>& param) {
                           // The parameter's Progress becomes part of the test name, so each case
                           // needs a different one.
                           return "Progress" + std::to_string(param.param.Progress);
                         });

struct TContinentCase {
  int Progress;
  const char* Image;
  float X, Y;
};

// The rows sit mostly on the edges of blocks of seven steps, such as 7 and 8 or 91 and 92.
// Australia has two blocks, 43 to 56, because the journey turns there between 49 and 50; after
// that the continents come again in reverse order.
TEST(ProgressMap, ContinentFollowsTheStepOutAndBack) {
  const TContinentCase cases[] = {
      {1, "europe.progress", 450, 167},       {7, "europe.progress", 450, 167},
      {8, "northamerica.progress", 197, 192}, {14, "northamerica.progress", 197, 192},
      {15, "southamerica.progress", 263, 351}, {22, "antarctica.progress", 396, 469},
      {29, "africa.progress", 441, 295},      {36, "asia.progress", 620, 214},
      {42, "asia.progress", 620, 214},        {43, "australia.progress", 718, 354},
      {56, "australia.progress", 718, 354},   {57, "asia.progress", 620, 214},
      {64, "africa.progress", 441, 295},      {70, "africa.progress", 441, 295},
      {71, "antarctica.progress", 396, 469},  {84, "southamerica.progress", 263, 351},
      {85, "northamerica.progress", 197, 192}, {91, "northamerica.progress", 197, 192},
      {92, "europe.progress", 450, 167},      {98, "europe.progress", 450, 167},
  };
  for (const TContinentCase& c : cases) {
    const TKSGameProgress::TContinent& continent = TKSGameProgress::ContinentFor(c.Progress);
    EXPECT_STREQ(continent.Image, c.Image) << "Progress " << c.Progress;
    EXPECT_FLOAT_EQ(continent.X, c.X) << "Progress " << c.Progress;
    EXPECT_FLOAT_EQ(continent.Y, c.Y) << "Progress " << c.Progress;
  }
  // The frame shows what the table says, as a lit sprite centred on the place.
  TMapGame game(57);
  // Step 57 is the first one of Asia on the way back, so a lookup that knew only the way out would
  // fail here.
  TKSGameProgress& map = game.Open();
  EXPECT_EQ(map.ContinentImage, "asia.progress");
  const auto* continent = game.Find<TFaderSprite>(TKSGameProgress::ContinentName);
  ASSERT_NE(continent, nullptr);
  EXPECT_EQ(continent->ImageName, "asia.progress");
  EXPECT_EQ(continent->DrawMode, 1);
  EXPECT_FLOAT_EQ(continent->X, 620.0f);
  EXPECT_FLOAT_EQ(continent->Y, 214.0f);
}

// ---- the continent text

struct TMemoCase {
  // X and Y are the text's place before any raising; they are not read for rows without a word.
  int Progress;
  const char* Word;  // nullptr: no text
  float X, Y;
};

TEST(ProgressMap, ContinentTextOnlyOnAContinentsFirstLevel) {
  const TMemoCase cases[] = {
      {1, "europe", 250, 400},        {2, nullptr, 0, 0},          {7, nullptr, 0, 0},
      {8, "northamerica", 550, 400},  {43, "australia", 250, 275}, {44, nullptr, 0, 0},
      {49, nullptr, 0, 0},            {50, "australia", 250, 275}, {51, nullptr, 0, 0},
      {57, "asia", 250, 400},         {78, "southamerica", 550, 275}, {92, "europe", 250, 400},
      {98, nullptr, 0, 0},
  };
  for (const TMemoCase& c : cases) {
    TMapGame game(c.Progress);
    game.Open();
    auto* memo = game.Find<TKSMemo>(TKSGameProgress::MemoName);
    // The memo exists on every tested step. Without a text it has no lines and there is no card,
    // so code that looks for the card must expect null.
    ASSERT_NE(memo, nullptr) << "Progress " << c.Progress;
    EXPECT_EQ(memo->Z, 6);
    EXPECT_EQ(memo->ViewHeight, 500);
    EXPECT_FALSE(memo->Scrolling);
    auto* card = game.Find<TFaderSprite>(TKSGameProgress::MemoCardName);
    if (!c.Word) {
      EXPECT_EQ(memo->LineCount, 0) << "Progress " << c.Progress;
      EXPECT_EQ(card, nullptr) << "Progress " << c.Progress;
      continue;
    }
    // The ten lines come from keys that end in 1 to 10, for example "GameProgress europe 1". Steps
    // 43 and 50 share Australia's keys, one for each direction of the journey.
    ASSERT_EQ(memo->LineCount, 10) << "Progress " << c.Progress;
    const std::string prefix = std::string("GameProgress ") + c.Word + " ";
    EXPECT_EQ(memo->Line(0)->Text, Tr(prefix + "1")) << "Progress " << c.Progress;
    EXPECT_EQ(memo->Line(9)->Text, Tr(prefix + "10")) << "Progress " << c.Progress;
    // If Tr handed back the key for an unknown text, the two comparisons above would still hold;
    // this one would not.
    EXPECT_NE(memo->Line(9)->Text, prefix + "10") << "the text has a translation";
    EXPECT_EQ(memo->Line(0)->Color, game.Game.Engine().GUI->HoverColor);
    EXPECT_FLOAT_EQ(memo->X, c.X) << "Progress " << c.Progress;
    // At its place, or raised just enough to end above the label and the button bar.
    float textHeight = 0.0f;
    float widest = 0.0f;
    // Each line is measured in its own font: the heights add up to the block, the widest line
    // gives its width.
    for (const TLines& line : memo->Lines) {
      textHeight += GuiTextHeight(line.Font, line.Text, 1.0f);
      widest = std::max(widest, GuiTextWidth(line.Font, line.Text, 1.0f));
    }
    ASSERT_GT(textHeight, 0.0f);
    // The padding is the total for both sides, so half of it goes below the text.
    const float bottom = memo->TopY + textHeight + TKSGameProgress::MemoCardPaddingY / 2.0f;
    // The block is centred on X. For a memo at 550 the right edge passes 620 when the widest line
    // and the padding together exceed 140, and the lower limit of 450 applies; at 250 they would
    // have to exceed 740.
    const float right = memo->X + (widest + TKSGameProgress::MemoCardPaddingX) / 2.0f;
    // Clear of the button bar everywhere, and of the journey label in its column.
    const float limit = right > 620.0f ? 450.0f : 500.0f;
    EXPECT_LE(bottom, limit + 0.01f) << "Progress " << c.Progress;
    // A memo that left its table place may only have moved up, and its card must then end right at
    // the limit, so it is raised no further than needed.
    if (memo->Y != c.Y) {
      EXPECT_LT(memo->Y, c.Y) << "Progress " << c.Progress;
      EXPECT_NEAR(bottom, limit, 0.01f) << "Progress " << c.Progress;
    }
    // The card lies under the whole text block.
    ASSERT_NE(card, nullptr) << "Progress " << c.Progress;
    // The memo has Z 6, so the card at 5 is drawn behind the text.
    EXPECT_EQ(card->Z, 5);
    EXPECT_FLOAT_EQ(card->X, memo->X);
    EXPECT_NEAR(card->Y, memo->TopY + textHeight / 2.0f, 0.01f);
    // The card's picture is stretched, so its covered size is the picture size times the scale.
    EXPECT_GE(card->Width * card->ScaleX, widest);
    EXPECT_GE(card->Height * card->ScaleY, textHeight);
  }
}

// ---- the trophy coins

TEST(ProgressMap, CoinsAppearOnlyForTrophiesWon) {
  TMapGame game(20);
  game.Profile->Trophy[2] = true;
  game.Profile->Trophy[5] = true;
  game.Open();
  // The coins are revealed by a move step and not by opening the map, so one frame must run first.
  game.Game.RunFrames(1);
  for (int k = 1; k <= TKSGameProgress::CoinCount; ++k) {
    auto* coin = game.Find<TFaderSprite>(TKSGameProgress::CoinSpriteName(k));
    ASSERT_NE(coin, nullptr) << k;
    EXPECT_FLOAT_EQ(coin->Y, 65.0f);
    // Each coin has its sprite from the start. One not won keeps the empty picture "nil.engine"
    // and does not fade, so the sprite's presence says nothing about the trophy.
    const bool won = k == 2 || k == 5;
    EXPECT_EQ(coin->ImageName, won ? "coin" + std::to_string(k) + ".trophy" : std::string("nil.engine")) << k;
    EXPECT_EQ(coin->FadeActive, won) << k;
  }
  EXPECT_FLOAT_EQ(game.Find<TSprite>(TKSGameProgress::CoinSpriteName(2))->X, 133.0f);
  EXPECT_FLOAT_EQ(game.Find<TSprite>(TKSGameProgress::CoinSpriteName(5))->X, 523.0f);
  const auto bursts = game.Particles<TKSParticleFireworks>("points.particle");
  ASSERT_EQ(bursts.size(), 2u) << "one burst per coin revealed";
  // A trophy the sequencer records later is revealed by the next move step, once.
  game.Profile->Trophy[8] = true;
  // The total must go from two to three. If a move step revealed coins 2 and 5 again, there would
  // be more bursts.
  game.Game.RunFrames(2);
  EXPECT_EQ(game.Find<TSprite>(TKSGameProgress::CoinSpriteName(8))->ImageName, "coin8.trophy");
  EXPECT_EQ(game.Particles<TKSParticleFireworks>("points.particle").size(), 3u);
}

// ---- the growing path and what marks it

TEST(ProgressMap, WayOutFillsTheDotsBeforeTheCurrentOneWhichTheFireworksMark) {
  // Step 8 after the bonus step 7: Level 7.
  TMapGame game(8);
  TKSGameProgress& map = game.Open();
  game.Game.ClearSounds();
  // The path grows by one dot every ten move steps: at step 69 six increments are done, and the
  // seventh comes at step 70.
  game.Game.RunFrames(69);
  EXPECT_EQ(map.DotIndex, 6);
  EXPECT_EQ(game.SoundCount("progress.wav"), 6);
  game.Game.RunFrames(1);
  EXPECT_EQ(map.DotIndex, 7);
  EXPECT_EQ(game.SoundCount("progress.wav"), 6) << "the increment to the current dot is silent on the way out";
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(game.DotImage(n), "dot.progress") << n;
  // The current dot stays empty even though DotIndex has reached it, because the fireworks are
  // what mark it.
  EXPECT_EQ(game.DotImage(7), "nil.engine");
  EXPECT_EQ(game.DotImage(8), "nil.engine");
  // The sparkles at move step 54 ran over dots 1..7 (the frame had faded in).
  game.Game.RunFrames(34);
  // 70 + 34 makes 104 move steps. The path has been complete since step 70, but a mark waits for
  // the Ticker to come round to 1.
  EXPECT_TRUE(game.Particles<TKSParticleFireworks>("progress.particle").empty());
  game.Game.RunFrames(1);  // move step 105: Ticker back at 1 with the path complete
  const auto marks = game.Particles<TKSParticleFireworks>("progress.particle");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_FLOAT_EQ(marks[0]->X, 256.0f);
  EXPECT_FLOAT_EQ(marks[0]->Y, 194.0f);
  // At ten steps a dot, 400 more frames would be enough for forty further increments if the growth
  // had no bound.
  game.Game.RunFrames(400);
  EXPECT_EQ(map.DotIndex, 7) << "the growth stops at the current position";
  EXPECT_EQ(game.DotImage(7), "nil.engine");
}

TEST(ProgressMap, SparklesRunFromTheStartOfTheHalfToTheCurrentDot) {
  TMapGame game(51);  // Level 44
  TKSGameProgress& map = game.Open();
  game.Game.ClearSounds();
  // On the way back the growth starts at DotIndex 43, and dot 43 is already behind the current
  // one, so the first move step fills it.
  game.Game.RunFrames(1);
  EXPECT_EQ(game.DotImage(43), "dot.progress") << "the way back starts filled";
  // 1 + 9 makes ten move steps, the time of one increment. It takes DotIndex to 44, the current
  // dot, and does sound, unlike the last increment on the way out.
  game.Game.RunFrames(9);
  EXPECT_EQ(map.DotIndex, 44);
  EXPECT_EQ(game.SoundCount("progress.wav"), 1) << "every dot of the way back sounds";
  EXPECT_EQ(game.DotImage(44), "nil.engine");
  // 10 + 43 makes 53 move steps, the last one before the sparkles.
  game.Game.RunFrames(43);  // move step 53: the frame has faded in
  EXPECT_TRUE(game.Particles<TKSParticleSimple>("progress2.particle").empty());
  game.Game.RunFrames(1);  // move step 54: Ticker was 1
  const auto sparkles = game.Particles<TKSParticleSimple>("progress2.particle");
  // The run begins at the first dot of the half, 43, and not at dot 1; otherwise there would be 44
  // sparkles.
  ASSERT_EQ(sparkles.size(), 2u) << "dots 43 and 44";
}

TEST(ProgressMap, FirstStepAndTurningPointMarkTheirDotWithoutGrowth) {
  {
    TMapGame game(1);
    TKSGameProgress& map = game.Open();
    game.Game.ClearSounds();
    // Dot 1 is reached at step 10, so the path is complete when the Ticker first comes to 1, at
    // step 53. The Ticker's round is 52 steps: step 8 of the journey completes its path only at
    // move step 70 and so gets its first mark at 53 + 52 = 105.
    game.Game.RunFrames(52);
    EXPECT_EQ(map.DotIndex, 1);
    EXPECT_EQ(game.SoundCount("progress.wav"), 0) << "the only increment is silent";
    EXPECT_EQ(game.DotImage(1), "nil.engine");
    EXPECT_TRUE(game.Particles<TKSParticleFireworks>("progress.particle").empty());
    game.Game.RunFrames(1);
    EXPECT_EQ(game.Particles<TKSParticleFireworks>("progress.particle").size(), 1u) << "first mark at move step 53";
  }
  {
    // Level 43 equals the starting DotIndex, so there is nothing to grow and no sound. The dot
    // stays empty because it is the current one; at step 51 the same dot is filled.
    TMapGame game(50);
    TKSGameProgress& map = game.Open();
    game.Game.ClearSounds();
    game.Game.RunFrames(200);
    EXPECT_EQ(map.DotIndex, 43);
    EXPECT_EQ(game.SoundCount("progress.wav"), 0);
    EXPECT_EQ(game.DotImage(43), "nil.engine");
  }
}

TEST(ProgressMap, BonusStepHasItsOwnTitleAndNoFireworks) {
  TMapGame game(7);  // the first bonus level: Level 6
  TKSGameProgress& map = game.Open(true);
  EXPECT_TRUE(map.BonusStep);
  EXPECT_FALSE(map.MarkCurrent);
  EXPECT_EQ(map.Title, Tr("GameProgress Bonus"));
  // The frames are run one by one so that a burst which comes and goes between two checks is not
  // missed. 220 steps cover four rounds of the Ticker, where marks would begin at 53, 105, 157 and
  // 209.
  for (int i = 0; i < 220; ++i) {
    game.Game.RunFrames(1);
    ASSERT_TRUE(game.Particles<TKSParticleFireworks>("progress.particle").empty()) << "move step " << i + 1;
  }
  // The growth still runs on a bonus step and ends at dot 6, the last normal level before it.
  EXPECT_EQ(map.DotIndex, 6);
  // SetBonusTitle switches the title and the marking together, so turning it off brings back both
  // the level number and the fireworks.
  map.SetBonusTitle(false);
  EXPECT_EQ(map.Title, Tr("GameProgress Level") + " 6");
  EXPECT_TRUE(map.MarkCurrent);
}

// ---- release

TEST(ProgressMap, FadeOutReleasesEverySpriteAndThePicture) {
  TMapGame game(29);  // a first step: the continent text and its card too
  game.Profile->Trophy[1] = true;
  // One frame runs before counting, so the number to return to is taken from a game already
  // running.
  game.Game.RunFrames(1);
  const int before = game.Sprites()->SpriteCount();
  TKSGameProgress& map = game.Open();
  // The terms are the map, the eight coins, the 85 dots, and one each for the path, continent,
  // memo and card: 98 sprites. It is a lower bound.
  EXPECT_GE(game.Sprites()->SpriteCount(), before + 1 + 8 + 1 + 1 + 85 + 1 + 1);
  ASSERT_NE(game.Find<TSprite>(TKSGameProgress::MemoCardName), nullptr);
  // 120 move steps make twelve increments, so the fade out meets a path that is still growing.
  game.Game.RunFrames(120);
  map.StartTransition(TKSGameFrame::ModeFadeOut, 66);
  auto* continent = game.Find<TFaderSprite>(TKSGameProgress::ContinentName);
  ASSERT_NE(continent, nullptr);
  // This is checked before another frame runs: StartTransition on the map must hand the fade on to
  // its sprites at once.
  EXPECT_EQ(continent->FadeEnd.A, 0) << "the map's sprites fade out with the frame";
  // After this the map is gone from the engine, so the reference map must not be used any more.
  const bool released = game.Game.RunUntil([&] { return game.Find<TSprite>("GameProgress") == nullptr; }, 200);
  ASSERT_TRUE(released);
  // The prefix matches the map and the names built on its own, so a part left behind is found even
  // though the map has gone.
  EXPECT_EQ(game.LiveNamesStartingWith("GameProgress"), 0);
  // A negative index means that the picture is no longer in the image list.
  EXPECT_LT(game.Game.Engine().Images->IndexOf(TKSGameProgress::Picture), 0);
  // Particles release themselves; then nothing of the map is left.
  game.Game.RunFrames(300);
  EXPECT_EQ(game.Sprites()->SpriteCount(), before);
}

TEST(ProgressMap, KillTwiceReleasesOnce) {
  TMapGame game(43);
  const int before = game.Sprites()->SpriteCount();
  TKSGameProgress& map = game.Open();
  game.Game.RunFrames(5);
  map.Kill();
  // The second call comes before a frame has run. The exact count below would show parts left
  // behind as well as sprites released that were not the map's.
  map.Kill();
  game.Game.RunFrames(300);
  EXPECT_EQ(game.Sprites()->SpriteCount(), before);
}

// ---- a look at the map

TEST(ProgressMap, ScreenshotsOfTheMapMidJourney) {
  struct TShot {
    int Progress;
    const char* File;
  };
  // Step 30 (way out, Africa), step 64 (way back, first step of Africa, its text),
  // with trophies won on the way back.
  for (const TShot& shot : {TShot{30, "progress_map.png"}, TShot{64, "progress_map_back.png"}}) {
    TMapGame game(shot.Progress);
    game.Profile->Points = 12345;
    // Steps above 49 are on the way back, so only the second picture shows coins.
    if (shot.Progress > 49) game.Profile->Trophy[1] = game.Profile->Trophy[2] = game.Profile->Trophy[3] = true;
    // This adds the screen's labels and buttons, which the map does not create itself.
    Screens(game.Game.Engine()).ShowGuiGameProgress();
    game.Open();
    // The longest way out has 42 dots and needs 420 move steps at ten a dot, so 430 frames
    // complete the path from any step.
    game.Game.RunFrames(430);  // the path complete, the sparkles and a mark running
    // The pictures are for looking at: the test fails when one cannot be saved, not when its
    // content changes.
    ASSERT_TRUE(game.Game.Engine().Device->SaveScreenshot(shot.File)) << shot.File;
  }
}

// ---- through the sequencer

TEST(ProgressMap, SequencerShowsTheBonusMapAndTakesItDownForTheMenu) {
  TMapGame game(14);  // a bonus level: Level 12
  // Command 77 makes the sequencer build the map, so BonusStep below comes from the game and not
  // from Open(true).
  game.Game.Start(77);
  ASSERT_TRUE(game.Game.RunUntil(
      [&] {
        auto* map = game.Find<TKSGameProgress>("GameProgress");
        // Waiting for TransitionDone, and not just for the map to exist, lets the change to the
        // menu start from a fully shown map.
        return map && map->TransitionDone;
      },
      200));
  auto* map = game.Find<TKSGameProgress>("GameProgress");
  EXPECT_TRUE(map->BonusStep);
  EXPECT_EQ(map->Title, Tr("GameProgress Bonus"));
  EXPECT_EQ(map->ContinentImage, "northamerica.progress");
  EXPECT_NE(game.Find<TSprite>("GuiGameProgress_GameProgressContinue"), nullptr);
  // Back to the main menu: the map fades out and leaves nothing of itself.
  game.Game.Start(36);
  ASSERT_TRUE(game.Game.RunUntil([&] { return game.Find<TSprite>("GameProgress") == nullptr; }, 200));
  // The map's parts get two more frames after the map itself has gone before their names are
  // counted.
  game.Game.RunFrames(2);
  EXPECT_EQ(game.LiveNamesStartingWith("GameProgress_"), 0);
  EXPECT_NE(game.Find<TSprite>("GameMenu"), nullptr);
}
