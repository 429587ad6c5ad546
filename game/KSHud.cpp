/*
 * Shows the state of the running game through named picture sprites and centred text. The
 * constructor creates the pictures transparent; DoMove then copies the gameplay frame's alpha to
 * them, sizes the two bars and counts a bonus level's time, while DoDraw writes the numbers. The
 * shown energy and score are separate counters that approach the real values by one per call.
 * Frame and player are looked up anew on each call, and without either of them the moving and
 * drawing here stop early.
 */
#include "game/KSHud.h"

#include <algorithm>
#include <cmath>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "game/KSGameplay.h"
#include "game/KSMyPlayer.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGUI.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/KitStateHash.h"

namespace {

constexpr const char* kEnergyDown = "GameplayHud_HudEnergyDown";
constexpr const char* kEnergyUp = "GameplayHud_HudEnergyUp";
constexpr const char* kEnergyBar = "GameplayHud_HudEnergy";
constexpr const char* kRoadBar = "GameplayHud_HudRoad";
constexpr const char* kHorseshoe = "GameplayHud_HudHorseshoe";
// DoMove's fading and Kill both walk this list, so a child left out of it would neither take the
// frame's alpha nor be released.
constexpr const char* kChildren[] = {kEnergyDown, kEnergyUp, kEnergyBar, kRoadBar, kHorseshoe};

constexpr int kDrawScaled = 2;  // scaled, not turned, top-left at (X, Y)
constexpr float kBarTop = 74.0f;
constexpr float kRoadRight = 790.0f;
constexpr int kHorseshoeTicksPerUnit = 10;
constexpr TKitColor kTimerColor = KitColor(255, 255, 0);

TKSGameplay* Frame() { return FindSpriteAs<TKSGameplay>(::Engine->SpriteEngine.get(), GameplayFrameName); }

// Moves value by one towards target and stops on it, so it cannot swing around the target: 5
// towards 9 gives 6, 9 towards 9 stays 9.
int StepTowards(int value, int target) { return value < target ? value + 1 : value > target ? value - 1 : value; }

void DrawCentred(TKitFont& font, const std::string& text, float x, float y, TKitColor top, TKitColor bottom,
                 float opacity) {
  font.Draw(text, x - font.TextWidth(text) / 2.0f, y, top, bottom, opacity);
}

}  // namespace

THud::THud(TSprite* parent) : TSpriteEx(parent) {
  SetAlpha(0);
  // Starting from 0 makes the energy bar fill up from empty, one unit per DoMove.
  ShownEnergy = 0;
  SetImageName("nil.engine");
  SetX(0.0f);
  SetY(0.0f);
  SetZ(54);
  MakeChild(kEnergyDown, "hud_down.hud", 0.0f, 0.0f, 51);
  MakeChild(kEnergyUp, "hud_up.hud", 0.0f, 0.0f, 53);
  MakeChild(kEnergyBar, "hud_energy.hud", 10.0f, kBarTop, 52);
  MakeChild(kRoadBar, "hud_road.hud", 0.0f, kBarTop, 52);
  // Aligns the picture's right edge with kRoadRight: a width of 30 gives X 760. The child has to
  // exist with its image by now, as its width is used.
  if (TSpriteEx* road = Child(kRoadBar)) road->SetX(kRoadRight - static_cast<float>(road->Width));
  MakeChild(kHorseshoe, "horseshoe.level", 50.0f, 90.0f, 52);
  for (const char* name : {kEnergyBar, kRoadBar}) {
    if (TSpriteEx* bar = Child(name)) bar->SetDrawMode(kDrawScaled);
  }
  RoadTicks = 0;
  RoadDuration = BonusLevelTicks;
  const TProfile* profile = CurrentProfile(*::Engine);
  // Begins at the points already earned, so the counter does not run up from 0 in every level.
  ShownScore = profile ? profile->Points : 0;
}

THud::~THud() = default;

// The child is parented to the engine, not to this HUD, and no pointer is kept. Child finds it
// again by its name, which must therefore be unique among the engine's sprites.
void THud::MakeChild(const char* name, const char* image, float x, float y, int z) {
  auto* child = new TSpriteEx(Engine());
  child->SetName(name);
  try {
    child->SetImageName(image);
  } catch (const ESpriteError&) {
    // Art not drawn yet: the HUD goes on without that picture.
    child->SetImageName("nil.engine");
  }
  child->SetAlpha(0);
  child->SetX(x);
  child->SetY(y);
  child->SetZ(z);
}

TSpriteEx* THud::Child(const char* name) const { return FindSpriteAs<TSpriteEx>(Engine(), name); }

void THud::Kill() {
  // A repeated call ends here, before the children are looked up again.
  if (!Alive) return;
  for (const char* name : kChildren) {
    if (TSpriteEx* child = Child(name)) child->Dead();
  }
  TSprite::Kill();
}

float THud::RoadScale() const {
  const TKSGameplay* frame = Frame();
  const TKSMyPlayer* player = FindPlayer();
  if (!frame || !player) return 0.0f;
  float scale = 1.0f;
  if (frame->RainMode) {
    // The cast comes before the division, as whole numbers would give 0 until the time is up. 500
    // of 2000 ticks gives 0.25.
    scale = RoadDuration > 0 ? static_cast<float>(RoadTicks) / static_cast<float>(RoadDuration) : 1.0f;
  } else if (frame->RoadLength > 0) {
    const float dx = player->WorldX - static_cast<float>(frame->EndPoint.X);
    const float dy = player->WorldY - static_cast<float>(frame->EndPoint.Y);
    // The straight distance left, as a share of the road: 500 left of 2000 gives 0.75. The test
    // above keeps a RoadLength of 0 out of the division.
    scale = 1.0f - std::sqrt(dx * dx + dy * dy) / static_cast<float>(frame->RoadLength);
  }
  // A hero farther from the finish than the start is shows an empty bar, not a flipped one.
  return std::clamp(scale, 0.0f, 1.0f);
}

void THud::DoMove(float delta) {
  TSpriteEx::DoMove(delta);
  TKSGameplay* frame = Frame();
  TKSMyPlayer* player = FindPlayer();
  if (!frame || !player) return;
  for (const char* name : kChildren) {
    if (TSpriteEx* child = Child(name)) child->SetAlpha(frame->Alpha);
  }
  SetAlpha(frame->Alpha);
  if (TSpriteEx* horseshoe = Child(kHorseshoe)) horseshoe->Visible = player->HorseshoeActive && !TKSMyPlayer::OnFoot();

  ShownEnergy = StepTowards(ShownEnergy, player->Energy);
  if (TSpriteEx* bar = Child(kEnergyBar)) {
    bar->ScaleY = static_cast<float>(ShownEnergy) / static_cast<float>(MaxEnergy);
    // Scaling works from the top-left corner, so Y moves down as the bar shrinks, which keeps its
    // lower edge on BarBottom. A picture 400 high at scale 0.5 gets Y 588 - 200 = 388.
    bar->SetY(BarBottom - static_cast<float>(bar->Height) * bar->ScaleY);
  }
  if (frame->RainMode) {
    if (!::Engine->Paused) ++RoadTicks;
    // The bonus level's time is up; a hero whose level already ended is left alone.
    if (RoadTicks == RoadDuration && !IsFinalState(player->State)) player->Win();
  }
  if (TSpriteEx* road = Child(kRoadBar)) {
    road->ScaleY = RoadScale();
    road->SetY(BarBottom - static_cast<float>(road->Height) * road->ScaleY);
  }
}

void THud::DoDraw() {
  TSpriteEx::DoDraw();
  const TKSMyPlayer* player = FindPlayer();
  if (!Frame() || !player || !::Engine->Fonts) return;
  const float opacity = static_cast<float>(Alpha) / 255.0f;
  TKitFont* big = ::Engine->Fonts->Font(::Engine->BigFont);
  TKitFont* small = ::Engine->Fonts->Font(::Engine->SmallFont);
  const TKSColorPair colors = ::Engine->GUI ? ::Engine->GUI->NormalColor : TKSGuiStyle{}.NormalColor;
  if (player->HorseshoeActive && small) {
    // Whole-number division drops the rest: 255 ticks left show as 25, and the last 9 show as 0.
    const int left = (player->HorseshoeDuration - player->HorseshoeTicks) / kHorseshoeTicksPerUnit;
    DrawCentred(*small, std::to_string(left), 75.0f, 103.0f, kTimerColor, kTimerColor, opacity);
  }
  const TProfile* profile = CurrentProfile(*::Engine);
  const int points = profile ? profile->Points : 0;
  // The target adds this level's score to the profile's points. The counter advances once per draw
  // that gets this far, not per move.
  ShownScore = StepTowards(ShownScore, points + player->Score);
  if (big) {
    // The font belongs to the engine and keeps its Scale between uses, so a value set elsewhere
    // would carry over into this text.
    big->Scale = 1.0f;
    DrawCentred(*big, Text + " " + std::to_string(ShownScore), 400.0f, 24.0f, colors.First, colors.Second, opacity);
  }
  // Lives and stones add what the player has collected to what the profile holds: 3 lives and 1
  // collected show as 4.
  if (small && profile) {
    small->Scale = 1.0f;
    DrawCentred(*small, std::to_string(profile->Level), 594.0f, 29.0f, colors.First, colors.Second, opacity);
    DrawCentred(*small, std::to_string(profile->Lifes + player->LivesCollected), 127.0f, 29.0f, colors.First,
                colors.Second, opacity);
    DrawCentred(*small, std::to_string(profile->BonusAddons + player->StonesCollected), 207.0f, 29.0f, colors.First,
                colors.Second, opacity);
  }
}

void THud::HashState(TKitStateHash& hash) const {
  TSpriteEx::HashState(hash);
  hash.AddAll(Text, RoadTicks, RoadDuration, ShownScore, ShownEnergy);
}
