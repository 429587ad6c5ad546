// The meta scenes on a real headless game: what each shows for the profile's state,
// its decorations, and that it leaves nothing behind so it can be built again.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "KSGameScreen.h"
#include "KSUtils.h"
#include "SceneTestGame.h"
#include "game/KSGameEnd.h"
#include "game/KSGameOver.h"
#include "game/KSGameStory.h"
#include "game/KSGameStory2.h"
#include "game/KSGameTutorial.h"
#include "game/KSGameTutorialBonus.h"
#include "game/KSProfiles.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "particles/KSButterfly.h"
#include "particles/KSParticleFireworks.h"

namespace {

// Entries beyond the given points stay value-initialised. The list must not be longer than
// HighScoreCount, since the index is not checked.
std::array<THighScore, TKSProfiles::HighScoreCount> Table(std::initializer_list<int> points) {
  std::array<THighScore, TKSProfiles::HighScoreCount> table{};
  int i = 0;
  for (int p : points) table[static_cast<std::size_t>(i++)] = {"Rival" + std::to_string(i), p};
  return table;
}

// A game with a profile, the loading screen's pictures in place and command c run
// until its scene named frame has faded in.
struct TMetaGame {
  TSceneGame Game;
  // Address of what AddProfile returned; it is not deleted here and is of use only together with
  // Game.
  TProfile* Profile;

  // setUp runs after the profile exists and before a scene is opened, so the scene is built from
  // the state it sets. An empty function is skipped, as calling one would throw.
  explicit TMetaGame(const std::function<void(TProfile&, TKSEngine&)>& setUp = {}) {
    Game.LoadScreenPictures();
    Profile = &Game.AddProfile("Ann");
    if (setUp) setUp(*Profile, Game.Engine());
  }
  // Starts the command and waits for the named scene to finish its transition. Returns nullptr
  // when that does not happen within the limit of 200 given to RunUntil, so callers test the
  // result before using it.
  TKSGameFrame* Open(int command, const std::string& frame) {
    Game.Start(command);
    const bool shown = Game.RunUntil(
        [&] {
          auto* scene = Game.Find<TKSGameFrame>(frame);
          // The scene may not exist yet during the first checks, hence the null test before
          // TransitionDone.
          return scene && scene->TransitionDone;
        },
        200);
    return shown ? Game.Find<TKSGameFrame>(frame) : nullptr;
  }
  bool Loaded(const std::string& image) const { return Game.Engine().Images->IndexOf(image) >= 0; }
  // Whether the sprite named first is drawn before the one named second.
  bool DrawnBefore(const std::string& first, const std::string& second) const {
    // Compares positions in the draw list, where a lower index is drawn first. Dead sprites are
    // passed over, so one left from an earlier scene cannot stand in for a live one. If either
    // name is missing its index stays -1 and the answer is false.
    const auto& list = Game.Engine().SpriteEngine->DrawList();
    int a = -1, b = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (list[static_cast<std::size_t>(i)]->IsDead()) continue;
      if (list[static_cast<std::size_t>(i)]->Name == first) a = i;
      if (list[static_cast<std::size_t>(i)]->Name == second) b = i;
    }
    return a >= 0 && b >= 0 && a < b;
  }
};

}  // namespace

// ---- the game-over score line

struct TScoreCase {
  // Becomes the end of the test's name, so it must differ from case to case.
  const char* Name;
  std::vector<int> Table;
  int Points;
  std::string Expected;
};

class GameOverScore : public ::testing::TestWithParam<TScoreCase> {};

TEST_P(GameOverScore, RankFollowsTheFirstEntryTheScoreBeats) {
  const TScoreCase& c = GetParam();
  std::array<THighScore, TKSProfiles::HighScoreCount> table{};
  // The remaining places keep 0 points. A case may list at most HighScoreCount values, because the
  // index is not checked.
  for (std::size_t i = 0; i < c.Table.size(); ++i) table[i] = {"Rival", c.Table[i]};
  // Needs no scene, as the table and the name are passed in. With 5000 points the first entry
  // beaten is 4000 at index 2, which gives rank 3. 1000 points equal the last entry without
  // beating it, so the text has no rank.
  EXPECT_EQ(TKSGameOver::MakeScoreText("Score:", c.Points, "Ann", table), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    MetaFrames, GameOverScore,
    ::testing::Values(TScoreCase{"third", {9000, 7000, 4000, 3000, 2000, 1000}, 5000, "Score: 5000 (3. Ann 5000)"},
                      TScoreCase{"first", {9000, 7000, 4000, 3000, 2000, 1000}, 9001, "Score: 9001 (1. Ann 9001)"},
                      TScoreCase{"last", {9000, 7000, 4000, 3000, 2000, 1000}, 1500, "Score: 1500 (6. Ann 1500)"},
                      TScoreCase{"equal beats nothing", {9000, 7000, 4000, 3000, 2000, 1000}, 1000, "Score: 1000"},
                      TScoreCase{"below all", {9000, 7000, 4000, 3000, 2000, 1000}, 10, "Score: 10"}),
    [](const ::testing::TestParamInfo<TScoreCase>& param) {
      std::string name = param.param.Name;
      // GoogleTest does not accept blanks in test names: "equal beats nothing" becomes
      // "equal_beats_nothing".
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST(MetaFrames, GameOverSceneShowsTheProfilesRankAndItsDecorations) {
  TMetaGame meta([](TProfile& p, TKSEngine& engine) {
    p.Points = 5000;
    // 5000 points fall between the second and third entry of this table, so the scene has to show
    // rank 3.
    GameProfiles(engine)->HighScores = Table({9000, 7000, 4000, 3000, 2000, 1000});
  });
  // Open may return nullptr, and dynamic_cast passes that on, so the one check below covers both a
  // scene that did not appear and one of the wrong type.
  auto* over = dynamic_cast<TKSGameOver*>(meta.Open(81, "GameOver"));
  ASSERT_NE(over, nullptr);
  // Expected texts go through Tr as well, so the test does not depend on the language in use.
  EXPECT_EQ(over->ScoreText, Tr("GameOver Score:") + " 5000 (3. Ann 5000)");
  EXPECT_EQ(over->Headline, Tr("GameOver GAME OVER"));
  EXPECT_EQ(over->Subline, Tr("GameOver Try again!"));
  EXPECT_EQ(over->ImageName, "game_over.image");
  // The table is left for the high-score screen to change.
  EXPECT_EQ(GameProfiles(meta.Game.Engine())->HighScores[2].Points, 4000);
  // Same order as DecorationNames, as the loop pairs the two by index.
  const char* images[] = {"chwast1.level", "chwast2.level", "kwiatek20.level", "kwiatek19.level"};
  for (int i = 0; i < 4; ++i) {
    auto* decoration = meta.Game.Find<TFaderSprite>(TKSGameOver::DecorationNames[i]);
    ASSERT_NE(decoration, nullptr) << i;
    EXPECT_EQ(decoration->ImageName, images[i]);
    // The decorations at index 1 and 3 are mirrored, those at 0 and 2 are not.
    EXPECT_EQ(decoration->MirrorX, i % 2 == 1) << i;
    EXPECT_EQ(decoration->Alpha, 255) << i;
  }
  // Checks that the picture can be written, not what it shows.
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot("metaframes_gameover.png"));
}

// ---- the tutorials

TEST(MetaFrames, ControlTutorialShowsTheMousePictureWithItsLabels) {
  TMetaGame meta([](TProfile& p, TKSEngine& engine) {
    // With UnKey false the mouse picture is expected, and game type 1 supplies the number in its
    // name.
    p.UnKey = false;
    GameProfiles(engine)->GameType = 1;
  });
  auto* tutorial = dynamic_cast<TKSGameTutorial*>(meta.Open(75, "GameTutorial"));
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->Picture(), "game_tutorial1.image");
  EXPECT_EQ(tutorial->ImageName, "game_tutorial1.image");
  EXPECT_TRUE(tutorial->ShowLabels());
  EXPECT_EQ(tutorial->Label1, Tr("MouseSteering WALK"));
  EXPECT_EQ(tutorial->Label4, Tr("MouseSteering ATTACK"));
  auto* back = meta.Game.Find<TSpriteEx>(TKSGameTutorial::BackSprite);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ImageName, "sky.sky");
  // The sky is a sprite of its own and has to carry the same transparency as the scene.
  EXPECT_EQ(back->Alpha, tutorial->Alpha);
  EXPECT_TRUE(meta.DrawnBefore(TKSGameTutorial::BackSprite, "GameTutorial"));  // the sky behind the picture
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot("metaframes_tutorial.png"));
}

TEST(MetaFrames, ControlTutorialWithKeyboardUnlockedShowsTheKeysAndNoLabels) {
  TMetaGame meta([](TProfile& p, TKSEngine& engine) {
    // The one difference from the test before: UnKey alone switches to the key picture and turns
    // the labels off.
    p.UnKey = true;
    GameProfiles(engine)->GameType = 1;
  });
  auto* tutorial = dynamic_cast<TKSGameTutorial*>(meta.Open(75, "GameTutorial"));
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->Picture(), "game_keytutorial1.image");
  EXPECT_EQ(tutorial->ImageName, "game_keytutorial1.image");
  EXPECT_FALSE(tutorial->ShowLabels());
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot("metaframes_keytutorial.png"));
}

TEST(MetaFrames, TutorialOfAGameTypeWithoutPicturesShowsTheFirst) {
  // The store's game type is 0 until the play dialog sets it.
  TMetaGame meta([](TProfile&, TKSEngine& engine) { GameProfiles(engine)->GameType = 0; });
  auto* bonus = dynamic_cast<TKSGameTutorialBonus*>(meta.Open(76, "GameTutorialBonus"));
  ASSERT_NE(bonus, nullptr);
  // Game type 0 has no picture of its own and must fall back to number 1.
  EXPECT_EQ(bonus->Picture(), "game_tutorialbonus1.image");
  EXPECT_TRUE(bonus->ShowLabels());
  EXPECT_EQ(bonus->Label2, Tr("MouseSteering POWER UP"));
  EXPECT_NE(meta.Game.Find<TSpriteEx>(TKSGameTutorialBonus::BackSprite), nullptr);
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot("metaframes_tutorialbonus.png"));
}

// ---- the end scene

struct TEndCase {
  int Progress;
  const char* Picture;
  const char* Headline;
  const char* Subline;
};

class GameEndPicture : public ::testing::TestWithParam<TEndCase> {};

TEST_P(GameEndPicture, HalfWayShowsTheFirstPictureAndTextsAnyOtherStepTheSecond) {
  const TEndCase& c = GetParam();
  // The lambda may capture by reference, because the constructor calls it at once and does not
  // keep it.
  TMetaGame meta([&](TProfile& p, TKSEngine&) { p.Progress = c.Progress; });
  auto* end = dynamic_cast<TKSGameEnd*>(meta.Open(83, "GameEnd"));
  ASSERT_NE(end, nullptr);
  // Picture() is what the scene chooses and ImageName what its sprite really uses; both have to
  // agree with the case.
  EXPECT_EQ(end->Picture(), c.Picture);
  EXPECT_EQ(end->ImageName, c.Picture);
  EXPECT_EQ(end->Headline, Tr(c.Headline));
  EXPECT_EQ(end->Subline, Tr(c.Subline));
  for (const char* name : TKSGameEnd::ButterflyNames) {
    auto* butterfly = meta.Game.Find<TKSButterfly>(name);
    ASSERT_NE(butterfly, nullptr) << name;
    // Comparing the name holds the sprite to this exact class, where a typed pointer could also
    // lead to a derived one.
    EXPECT_STREQ(butterfly->ClassName(), "TKSButterfly") << name;  // no sparkles
  }
  // The progress value in the file name keeps the cases from overwriting each other's picture.
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot("metaframes_end" + std::to_string(c.Progress) + ".png"));
}

// 49 and 99 lie on both sides of 50 and expect the same second picture, which shows that the
// choice is an exact match and not a threshold.
INSTANTIATE_TEST_SUITE_P(
    MetaFrames, GameEndPicture,
    ::testing::Values(
        TEndCase{50, "game_end.image", "GameEnd CONGRATULATIONS", "GameEnd You can back to home!"},
        TEndCase{99, "game_end2.image", "GameEnd2 CONGRATULATIONS", "GameEnd2 You have pass the game!"},
        TEndCase{49, "game_end2.image", "GameEnd2 CONGRATULATIONS", "GameEnd2 You have pass the game!"}),
    [](const ::testing::TestParamInfo<TEndCase>& param) { return "Progress" + std::to_string(param.param.Progress); });

TEST(MetaFrames, EndSceneSetsOffFireworksWithTheirSound) {
  TMetaGame meta([](TProfile& p, TKSEngine&) { p.Progress = 99; });
  // Cleared before the scene opens, so a request for the sound found later comes from this scene.
  meta.Game.ClearSounds();
  ASSERT_NE(meta.Open(83, "GameEnd"), nullptr);
  const bool burst = meta.Game.RunUntil([&] { return meta.Game.CountClass("TKSParticleFireworks") > 0; }, 600);
  // Without a burst the checks below would mean nothing, so the test stops here.
  ASSERT_TRUE(burst);
  EXPECT_TRUE(meta.Game.AskedFor("firework.wav"));
  meta.Game.RunFrames(20);
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot("metaframes_end_fireworks.png"));
}

// ---- the stories

struct TStoryCase {
  int Command;
  const char* Frame;
  const char* Player;
  // Number of walking pictures; it is compared both with the animation's length and with the image
  // strip.
  int Patterns;
};

class StoryScene : public ::testing::TestWithParam<TStoryCase> {};

TEST_P(StoryScene, DecorationsFollowTheFrameAndTheWheelsTurn) {
  const TStoryCase& c = GetParam();
  TMetaGame meta;
  auto* story = dynamic_cast<TKSStoryScene*>(meta.Open(c.Command, c.Frame));
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->Title, Tr("GameStory Title"));
  EXPECT_TRUE(meta.DrawnBefore(TKSStoryScene::BackSprite, c.Frame));  // the sky behind the title
  auto* player = meta.Game.Find<TAnimatedSprite>(TKSStoryScene::PlayerSprite);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->ImageName, c.Player);
  // An animation longer than its strip would ask for pictures that are not there, so this count
  // and the strip's own are both held to the case.
  EXPECT_EQ(player->AnimCount, c.Patterns);
  ASSERT_NE(player->Image(), nullptr);
  EXPECT_EQ(player->Image()->PatternCount(), c.Patterns);  // the strip holds every frame played
  EXPECT_TRUE(player->MirrorX);
  auto* wheel = meta.Game.Find<TSpriteEx>(TKSStoryScene::WheelLeftSprite);
  ASSERT_NE(wheel, nullptr);
  // Read after the fade-in as the starting point, because the wheel may have turned by then.
  const float angle = wheel->Angle;
  meta.Game.RunFrames(10);
  // The wheel turns by WheelTurn in each frame towards smaller angles; the tolerance takes up the
  // rounding of ten float subtractions.
  EXPECT_NEAR(wheel->Angle, angle - 10 * TKSStoryScene::WheelTurn, 1e-4);
  for (const char* name : TKSStoryScene::DecorationNames) {
    auto* sprite = meta.Game.Find<TSpriteEx>(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->Alpha, 255) << name;
  }
  auto* catapult = meta.Game.Find<TSpriteEx>(TKSStoryScene::CatapultSprite);
  ASSERT_NE(catapult, nullptr);
  ASSERT_NE(catapult->Image(), nullptr);
  EXPECT_EQ(catapult->Image()->PatternCount(), 9);  // the catapult stage plays all nine
  ASSERT_TRUE(meta.Game.Engine().Device->SaveScreenshot(std::string("metaframes_") + c.Frame + ".png"));
  // Fading out, the decorations go down with the frame.
  story->StartTransition(TKSGameFrame::ModeFadeOut, 66);
  // Must be long enough for the fade to show and short enough for it not to end: a scene that has
  // faded out is removed, and story is still read below.
  meta.Game.RunFrames(20);
  auto* back = meta.Game.Find<TSpriteEx>(TKSStoryScene::BackSprite);
  ASSERT_NE(back, nullptr);
  EXPECT_LT(back->Alpha, 255);
  // Equal values at a point in the middle of the fade show that the decorations follow the frame
  // and do not run a fade of their own.
  EXPECT_EQ(back->Alpha, story->Alpha);
}

INSTANTIATE_TEST_SUITE_P(MetaFrames, StoryScene,
                         ::testing::Values(TStoryCase{72, "GameStory", "velmor_walk.player", 32},
                                           TStoryCase{73, "GameStory2", "velmorhorse_walk.player", 18}),
                         [](const ::testing::TestParamInfo<TStoryCase>& param) { return std::string(param.param.Frame); });

// ---- leaving and coming back

struct TReleaseCase {
  int Command;
  const char* Frame;
  // Written out by name, so renaming a decoration in a scene has to be repeated here.
  std::vector<const char*> Decorations;
  const char* Picture;  // loaded by the scene, nullptr when it loads none
};

class SceneRelease : public ::testing::TestWithParam<TReleaseCase> {};

TEST_P(SceneRelease, FadingOutReleasesEverythingAndASecondBuildWorks) {
  const TReleaseCase& c = GetParam();
  // One setup serves all the scenes: progress 50 makes the end scene load game_end.image, and game
  // type 1 gives the tutorials their first pictures.
  TMetaGame meta([](TProfile& p, TKSEngine& engine) {
    p.Progress = 50;
    GameProfiles(engine)->GameType = 1;
  });
  // Both rounds use the same game, so anything left by the first is still there when the second
  // builds the scene again.
  for (int round = 0; round < 2; ++round) {
    TKSGameFrame* frame = meta.Open(c.Command, c.Frame);
    ASSERT_NE(frame, nullptr) << "round " << round;
    // Exactly one: a sprite that survived the first round would make it two.
    EXPECT_EQ(meta.Game.Count(c.Frame), 1);
    for (const char* name : c.Decorations) EXPECT_EQ(meta.Game.Count(name), 1) << name << " round " << round;
    if (c.Picture) {
      EXPECT_TRUE(meta.Loaded(c.Picture)) << c.Picture;
    }
    frame->StartTransition(TKSGameFrame::ModeFadeOut, 66);
    // From here on frame may point to a removed sprite, so the rest goes by name.
    ASSERT_TRUE(meta.Game.RunUntil([&] { return meta.Game.Count(c.Frame) == 0; }, 200));
    // One more frame runs before the counts, so decorations and pictures may be released a frame
    // later than the scene itself.
    meta.Game.RunFrames(1);
    for (const char* name : c.Decorations) EXPECT_EQ(meta.Game.Count(name), 0) << name;
    if (c.Picture) {
      // The picture has to leave the image list too, not just the sprite that showed it.
      EXPECT_FALSE(meta.Loaded(c.Picture)) << c.Picture;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    MetaFrames, SceneRelease,
    ::testing::Values(
        TReleaseCase{72,
                     "GameStory",
                     {"game_storyback", "game_player", "game_catapult", "game_catapultwheelleft",
                      "game_catapultwheelright"},
                     nullptr},
        TReleaseCase{73,
                     "GameStory2",
                     {"game_storyback", "game_player", "game_catapult", "game_catapultwheelleft",
                      "game_catapultwheelright"},
                     nullptr},
        TReleaseCase{75, "GameTutorial", {"game_tutorialback"}, "game_tutorial1.image"},
        TReleaseCase{76, "GameTutorialBonus", {"game_tutorialbonusback"}, "game_tutorialbonus1.image"},
        TReleaseCase{81, "GameOver", {"GameOver_1", "GameOver_2", "GameOver_3", "GameOver_4"}, "game_over.image"},
        TReleaseCase{83,
                     "GameEnd",
                     {"GameEnd_Butterfly1", "GameEnd_Butterfly2", "GameEnd_Butterfly3"},
                     "game_end.image"}),
    [](const ::testing::TestParamInfo<TReleaseCase>& param) { return std::string(param.param.Frame); });
