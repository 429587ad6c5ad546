/*
 * Shows a picture of controls over a sky, with or without text labels, and holds the text drawing
 * that the scenes share. A derived class fills a TSetup before the base constructor runs; the base
 * then loads the picture, creates the sky sprite under the given name and copies the labels. From
 * then on DoMove passes the frame's Alpha to the sky, DoDraw puts the labels at the listed places,
 * and Kill takes picture and sky away again.
 */
#include "game/KSGameTutorial.h"

#include <iterator>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "gui/KSGuiText.h"
#include "kit/KitArchive.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"

namespace {

// Five places serve four labels: label 0 is drawn twice, at x 86 and x 488. The first number is an
// index into the Labels of ControlSetup, so the two must keep the same order.
constexpr TKSLabelPlace kControlPlaces[] = {
    {0, 86.0f, 258.0f, TKSTextAnchor::Centre},   {0, 488.0f, 258.0f, TKSTextAnchor::Centre},
    {1, 314.0f, 72.0f, TKSTextAnchor::Centre},   {2, 314.0f, 314.0f, TKSTextAnchor::Centre},
    {3, 775.0f, 258.0f, TKSTextAnchor::RightEdge},
};

bool KeyboardUnlocked() {
  // Without a current profile the keyboard counts as locked.
  const TProfile* profile = CurrentProfile(*::Engine);
  return profile && profile->UnKey;
}

// Loads the picture into the image list; a game type without its own picture falls
// back to the first one's, and nothing loaded leaves the name empty.
std::string LoadPicture(const std::string& wanted, const std::string& fallback) {
  for (const std::string& name : {wanted, fallback}) {
    if (::Engine->ImageArchive && ::Engine->Images->LoadFromArchive(*::Engine->ImageArchive, name)) return name;
  }
  return {};
}

}  // namespace

void DrawSceneText(int fontIndex, std::string_view text, float x, float y, TKSTextAnchor anchor, float scale,
                   int alpha) {
  const float width = GuiTextWidth(fontIndex, text, scale);
  const float height = GuiTextHeight(fontIndex, text, scale);
  float left = x - width / 2.0f;
  float top = y - height / 2.0f;
  // With a text 100 wide at x 775, RightEdge gives left = 675, where centring would give 725.
  // Vertically it stays centred, as only TopCentre changes top.
  if (anchor == TKSTextAnchor::RightEdge) left = x - width;
  if (anchor == TKSTextAnchor::TopCentre) top = y;
  static const TKSColorPair kCream = TKSGuiStyle{}.NormalColor;
  GuiDrawText(fontIndex, text, left, top, scale, kCream, static_cast<float>(alpha) / 255.0f);
}

int TKSTutorialScene::PictureGameType(int gameType) { return gameType >= 1 && gameType <= 3 ? gameType : 1; }

int TKSTutorialScene::CurrentGameType() { return ::Engine->Profiles ? GameProfiles(*::Engine)->GameType : 1; }

// The place table is kept by pointer, so it must outlive the scene, as the constant tables do;
// names and label texts are copied.
TKSTutorialScene::TKSTutorialScene(TSprite* parent, const TSetup& setup)
    : TKSGameFrame(parent), FBackSprite(setup.BackSprite), FShowLabels(setup.ShowLabels), FPlaces(setup.Places),
      FPlaceCount(setup.PlaceCount) {
  FPicture = LoadPicture(setup.Picture, setup.FallbackPicture);
  if (!FPicture.empty()) SetImageName(FPicture);
  auto* back = new TSpriteEx(Engine());
  back->SetName(FBackSprite);
  back->SetAlpha(0);
  back->SetImageName("sky.sky");
  back->SetDrawMode(1);
  back->SetX(400.0f);
  back->SetY(300.0f);
  back->SetZ(0);
  // The sky shares the frame's Z and, created later, would be drawn over it; a Z
  // change puts the frame after its equals again.
  const int z = Z;
  SetZ(z + 1);
  SetZ(z);
  Label1 = setup.Labels[0];
  Label2 = setup.Labels[1];
  Label3 = setup.Labels[2];
  Label4 = setup.Labels[3];
}

const std::string& TKSTutorialScene::LabelText(int label) const {
  switch (label) {
    case 0: return Label1;
    case 1: return Label2;
    case 2: return Label3;
    default: return Label4;
  }
}

void TKSTutorialScene::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  if (auto* back = FindSpriteAs<TSpriteEx>(Engine(), FBackSprite)) back->SetAlpha(Alpha);
}

void TKSTutorialScene::DoDraw() {
  TKSGameFrame::DoDraw();
  if (!FShowLabels) return;
  const int font = ::Engine->SmallFont;
  const TKitFont* small = ::Engine->Fonts ? ::Engine->Fonts->Font(font) : nullptr;
  const float scale = small ? small->Scale : 1.0f;
  for (int i = 0; i < FPlaceCount; ++i) {
    const TKSLabelPlace& place = FPlaces[i];
    DrawSceneText(font, LabelText(place.Label), place.X, place.Y, place.Anchor, scale, Alpha);
  }
}

void TKSTutorialScene::Kill() {
  if (!Alive) return;
  // An empty name means that no picture was loaded, so there is nothing to remove from the image
  // list.
  if (!FPicture.empty()) ::Engine->Images->Remove(::Engine->Images->IndexOf(FPicture));
  if (TSprite* back = FindSpriteAs<TSprite>(Engine(), FBackSprite)) back->Dead();
  TKSGameFrame::Kill();
}

std::string TKSGameTutorial::PictureFor(bool keyboard, int gameType) {
  return std::string(keyboard ? "game_keytutorial" : "game_tutorial") + std::to_string(PictureGameType(gameType)) +
         ".image";
}

namespace {

TKSTutorialScene::TSetup ControlSetup() {
  // One flag decides both the picture and whether labels are drawn. The fallback keeps the same
  // kind of control and only drops to game type 1.
  const bool keyboard = KeyboardUnlocked();
  return {TKSGameTutorial::PictureFor(keyboard, TKSTutorialScene::CurrentGameType()),
          TKSGameTutorial::PictureFor(keyboard, 1),
          TKSGameTutorial::BackSprite,
          !keyboard,
          {Tr("MouseSteering WALK"), Tr("MouseSteering JUMP"), Tr("MouseSteering CROUCH"),
           Tr("MouseSteering ATTACK")},
          kControlPlaces,
          static_cast<int>(std::size(kControlPlaces))};
}

}  // namespace

TKSGameTutorial::TKSGameTutorial(TSprite* parent) : TKSTutorialScene(parent, ControlSetup()) {}
