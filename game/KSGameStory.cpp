/*
 * Builds a story scene out of sprites that the sprite engine holds under fixed names; the scene
 * keeps no pointers to them. The constructor creates them once from the cast, and from then on
 * DoMove and finally Kill look each one up by name and pass over any that is gone. The scene
 * itself draws just the title over the frame, at the frame's alpha, so text and pictures fade
 * together.
 */
#include "game/KSGameStory.h"

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSGameTutorial.h"

#include <string_view>
#include <utility>

namespace {

// A decoration of the story: created invisible, it takes the frame's alpha as it moves.
template <typename T>
T* MakeDecoration(TSpriteEngine* engine, const char* name, const std::string& image, float x, float y, int z) {
  auto* sprite = MakeSceneSprite<T>(engine, name, image, x, y, z);
  sprite->SetDrawMode(1);
  return sprite;
}

}  // namespace

TKSStoryScene::TKSStoryScene(TSprite* parent, const TKSStoryCast& cast) : TKSGameFrame(parent) {
  Title = Tr("GameStory Title");
  CreateDecorations(cast);
  // The sky shares the frame's Z and, created later, would be drawn over it; a Z
  // change puts the frame after its equals again.
  const int z = Z;
  SetZ(z + 1);
  SetZ(z);
}

void TKSStoryScene::CreateDecorations(const TKSStoryCast& cast) {
  TSpriteEngine* engine = Engine();
  MakeDecoration<TSpriteEx>(engine, BackSprite, "sky.sky", 400.0f, 300.0f, 0);

  auto* player = MakeDecoration<TAnimatedSprite>(engine, PlayerSprite, cast.PlayerImage, 600.0f, 340.0f, 4);
  player->ScaleX = 1.25f;
  player->ScaleY = 1.25f;
  player->SetAnim(cast.PlayerImage, 0, cast.PlayerPatterns, 0.5f, true, true, true, AnimForward);

  auto* catapult = MakeDecoration<TSpriteEx>(engine, CatapultSprite, "catapult_body.player", 640.0f, 330.0f, 2);
  catapult->SetPatternIndex(0);
  catapult->MirrorX = true;

  // The wheels sit 44 to either side of the catapult's x of 640, at Z 3: over its body (2) and
  // under the hero (4).
  for (const auto& [name, x] : {std::pair{WheelLeftSprite, 596.0f}, std::pair{WheelRightSprite, 684.0f}}) {
    auto* wheel = MakeDecoration<TSpriteEx>(engine, name, "catapult_wheel.player", x, 390.0f, 3);
    wheel->SetPatternIndex(0);
    wheel->MirrorX = true;
  }
}

void TKSStoryScene::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  for (const char* name : DecorationNames) {
    auto* sprite = FindSpriteAs<TSpriteEx>(Engine(), name);
    if (!sprite) continue;
    sprite->SetAlpha(Alpha);
    const std::string_view which = name;
    // Comparing as string_view compares the characters; two const char pointers would compare
    // addresses.
    if (which == WheelLeftSprite || which == WheelRightSprite) sprite->Angle -= WheelTurn;
  }
}

void TKSStoryScene::DoDraw() {
  TKSGameFrame::DoDraw();
  DrawSceneText(::Engine->BigFont, Title, 400.0f, 30.0f, TKSTextAnchor::TopCentre, 1.0f, Alpha);
}

void TKSStoryScene::Kill() {
  // Both story scenes use the same sprite names, so a late second call could otherwise reach
  // another scene's sprites.
  if (!Alive) return;
  TKSGameFrame::Kill();
  for (const char* name : DecorationNames) {
    if (TSprite* sprite = FindSpriteAs<TSprite>(Engine(), name)) sprite->Dead();
  }
}

TKSGameStory::TKSGameStory(TSprite* parent) : TKSStoryScene(parent, Cast) {}
