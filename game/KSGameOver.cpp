/*
 * Builds the game-over scene once in its constructor: picture, texts, score line and four
 * decorations, which then fade in. The score line is fixed at that moment, so later changes to the
 * profile's points do not show. Decorations live on the sprite engine under DecorationNames, and
 * StartTransition and Kill reach them through those names.
 */
#include "game/KSGameOver.h"

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSGameTutorial.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"

namespace {

// One plant at the bottom of the scene; Mirrored flips its picture horizontally.
struct TDecoration {
  const char* Image;
  float X;
  float Y;
  int Z;
  bool Mirrored;
};

// Entry i belongs to DecorationNames[i], so both arrays must keep four entries in the same order.
// The right-hand pair is mirrored.
constexpr TDecoration kDecorations[4] = {
    {"chwast1.level", 70.0f, 520.0f, 5, false},
    {"chwast2.level", 730.0f, 520.0f, 5, true},
    {"kwiatek20.level", 70.0f, 550.0f, 6, false},
    {"kwiatek19.level", 740.0f, 550.0f, 6, true},
};

}  // namespace

// The table has to run from the highest points down for the rank to be right. The comparison is
// strict, so a tie ranks below the entry it equals: 300 points against 500, 300, 100 gives " (3.
// name 300)". When no entry is lower, the line ends after the points.
std::string TKSGameOver::MakeScoreText(const std::string& scoreLabel, int points, const std::string& name,
                                       const std::array<THighScore, TKSProfiles::HighScoreCount>& table) {
  std::string text = scoreLabel + " " + std::to_string(points);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].Points < points) {
      text += " (" + std::to_string(i + 1) + ". " + name + " " + std::to_string(points) + ")";
      break;
    }
  }
  return text;
}

TKSGameOver::TKSGameOver(TSprite* parent) : TKSGameFrame(parent) {
  if (::Engine->ImageArchive && ::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, Picture)) {
    SetImageName(Picture);
  }
  Headline = Tr("GameOver GAME OVER");
  Subline = Tr("GameOver Try again!");
  const TProfile* profile = CurrentProfile(*::Engine);
  const int points = profile ? profile->Points : 0;
  const std::string name = profile ? profile->Name : std::string();
  // Without a profile store the default table stands in, so a rank can still be worked out.
  const auto table = ::Engine->Profiles ? GameProfiles(*::Engine)->HighScores : TKSProfiles::DefaultHighScores();
  ScoreText = MakeScoreText(Tr("GameOver Score:"), points, name, table);
  CreateDecorations();
}

void TKSGameOver::CreateDecorations() {
  for (int i = 0; i < 4; ++i) {
    const TDecoration& setting = kDecorations[i];
    auto* sprite =
        MakeSceneSprite<TFaderSprite>(Engine(), DecorationNames[i], setting.Image, setting.X, setting.Y, setting.Z);
    sprite->SetDrawMode(1);
    // Hidden first, so that the fade-in below starts from nothing.
    HideColour(*sprite);
    sprite->MirrorX = setting.Mirrored;
    sprite->FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
  }
}

// Static and given its alpha, so a scene of another class can draw the same layout in step with
// its own fade.
void TKSGameOver::DrawHeadlines(const std::string& headline, const std::string& subline, int alpha) {
  DrawSceneText(::Engine->BigFont, headline, 400.0f, 400.0f, TKSTextAnchor::Centre, 1.0f, alpha);
  DrawSceneText(::Engine->SmallFont, subline, 400.0f, 430.0f, TKSTextAnchor::Centre, 1.0f, alpha);
}

void TKSGameOver::DoDraw() {
  TKSGameFrame::DoDraw();
  DrawHeadlines(Headline, Subline, Alpha);
  DrawSceneText(::Engine->BigFont, ScoreText, 400.0f, 30.0f, TKSTextAnchor::TopCentre, 1.0f, Alpha);
}

void TKSGameOver::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
  if (mode != ModeFadeOut) return;
  for (const char* name : DecorationNames) {
    if (auto* sprite = FindSpriteAs<TFaderSprite>(Engine(), name)) {
      sprite->FadeOut(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
    }
  }
}

void TKSGameOver::Kill() {
  // Releases the decorations and the picture before the base ends the scene; a repeated call stops
  // here.
  if (!Alive) return;
  for (const char* name : DecorationNames) {
    if (TSprite* sprite = FindSpriteAs<TSprite>(Engine(), name)) sprite->Dead();
  }
  ::Engine->Images->Remove(::Engine->Images->IndexOf(Picture));
  TKSGameFrame::Kill();
}
