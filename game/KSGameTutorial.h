#pragma once
// The control tutorials: a picture of the controls over the sky, with four labels
// pointing at its areas. "GameTutorial" explains the hero's steering (the keyboard
// picture, without labels, once keyboard control is unlocked); "GameTutorialBonus"
// (KSGameTutorialBonus.h) explains the catapult.
#include "KSGameFrame.h"

#include <string>
#include <string_view>

// Which point of a text (x, y) names, for the meta scenes' texts.
enum class TKSTextAnchor {
  Centre,     // the text's centre
  RightEdge,  // the middle of its right edge
  TopCentre,  // the middle of its top edge
};

// Draws text with the engine's font fontIndex at scale in the scenes' cream colour pair,
// alpha 0..255. A missing font draws nothing.
void DrawSceneText(int fontIndex, std::string_view text, float x, float y, TKSTextAnchor anchor, float scale,
                   int alpha);

// Where a tutorial label goes.
struct TKSLabelPlace {
  int Label;  // 0 .. 3: Label1 .. Label4
  float X;
  float Y;
  TKSTextAnchor Anchor;
};

// The common scene; the two tutorial classes choose picture, labels and places.
class TKSTutorialScene : public TKSGameFrame {
 public:
  void DoMove(float delta) override;
  void DoDraw() override;
  void Kill() override;

  // The picture this scene loaded (and removes again on Kill).
  const std::string& Picture() const { return FPicture; }
  // Whether the labels are drawn over the picture.
  bool ShowLabels() const { return FShowLabels; }

  std::string Label1, Label2, Label3, Label4;

  // The game types that have pictures are 1 .. 3; any other value (the store's 0
  // before a game was chosen) shows the first.
  static int PictureGameType(int gameType);
  // The profile store's game type (1 without a store).
  static int CurrentGameType();

  // What a tutorial scene shows.
  struct TSetup {
    std::string Picture;
    std::string FallbackPicture;  // shown when Picture is not in the archive
    const char* BackSprite;
    bool ShowLabels;
    std::string Labels[4];
    const TKSLabelPlace* Places;
    int PlaceCount;
  };

 protected:
  TKSTutorialScene(TSprite* parent, const TSetup& setup);

 private:
  const std::string& LabelText(int label) const;

  std::string FPicture;
  std::string FBackSprite;
  bool FShowLabels = true;
  const TKSLabelPlace* FPlaces = nullptr;
  int FPlaceCount = 0;
};

class TKSGameTutorial : public TKSTutorialScene {
 public:
  static constexpr const char* BackSprite = "game_tutorialback";

  explicit TKSGameTutorial(TSprite* parent);
  const char* ClassName() const override { return "TKSGameTutorial"; }

  // "game_keytutorial<GameType>.image" with keyboard control unlocked, else
  // "game_tutorial<GameType>.image".
  static std::string PictureFor(bool keyboard, int gameType);
};
