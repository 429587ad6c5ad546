/*
 * Draws the world map between levels and animates the player's progress on it. The constructor
 * takes progress and level from the profile, and these two choose the continent, path picture,
 * text and number of dots; they must therefore be set before the Create methods run. Sprites are
 * made up front, mostly hidden, and DoMove then reveals coins, grows the dotted path and finally
 * marks the current position. Sprites are found again by name rather than through stored pointers,
 * so creation, StartTransition and Kill must agree on the names.
 */
#include "game/KSGameProgress.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUtils.h"
#include "game/KSEffectParts.h"
#include "game/KSProfiles.h"
#include "game/KSProgressDots.h"
#include "gui/KSBasicGuiControl.h"
#include "gui/KSGuiText.h"
#include "gui/KSMemo.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"
#include "particles/KSParticleFireworks.h"
#include "particles/KSParticleSimple.h"

namespace {

using TContinent = TKSGameProgress::TContinent;
using TDot = TKSGameProgress::TDot;

// 98 steps are 42 on the way out, 14 in Australia and 42 on the way back.
constexpr int kLastMapProgress = 98;
constexpr int kStepsPerContinent = 7;

// The way out, in order; the way back visits them in reverse (Australia holds 43-56).
constexpr std::array<TContinent, 7> kContinents = {{
    {"europe.progress", "europe", 450.0f, 167.0f},
    {"northamerica.progress", "northamerica", 197.0f, 192.0f},
    {"southamerica.progress", "southamerica", 263.0f, 351.0f},
    {"antarctica.progress", "antarctica", 396.0f, 469.0f},
    {"africa.progress", "africa", 441.0f, 295.0f},
    {"asia.progress", "asia", 620.0f, 214.0f},
    {"australia.progress", "australia", 718.0f, 354.0f},
}};

// Where each continent's text goes on its first step (same order as kContinents).
constexpr std::array<TDot, 7> kMemoPositions = {{
    {250.0f, 400.0f},
    {550.0f, 400.0f},
    {550.0f, 275.0f},
    {400.0f, 320.0f},
    {250.0f, 275.0f},
    {250.0f, 400.0f},
    {250.0f, 275.0f},
}};

// Index into kContinents of a progress step: 1-42 seven to a continent on the way
// out, 43-56 Australia at the turning point, 57-98 seven to a continent back.
int ContinentIndex(int progress) {
  // Clamping keeps the result a valid index for both tables: progress 0 counts as 1 and gives
  // Europe, and anything above 98 counts as 98.
  const int step = std::clamp(progress, 1, kLastMapProgress);
  // Integer division groups the steps by seven: 7 gives 0, 8 gives 1 and 42 gives 5.
  if (step <= 42) return (step - 1) / kStepsPerContinent;
  if (step <= 56) return 6;
  // Counts down from Asia: 57 to 63 give 5, 64 gives 4, and 98 gives 5 - 41 / 7 = 0, Europe again.
  return 5 - (step - 57) / kStepsPerContinent;
}

// The ten lines of a continent's text, written out so every identifier stays a
// literal the catalogue checks can see.
std::array<std::string, 10> ContinentText(int continent) {
  switch (continent) {
    case 0:
      return {Tr("GameProgress europe 1"), Tr("GameProgress europe 2"), Tr("GameProgress europe 3"),
              Tr("GameProgress europe 4"), Tr("GameProgress europe 5"), Tr("GameProgress europe 6"),
              Tr("GameProgress europe 7"), Tr("GameProgress europe 8"), Tr("GameProgress europe 9"),
              Tr("GameProgress europe 10")};
    case 1:
      return {Tr("GameProgress northamerica 1"), Tr("GameProgress northamerica 2"),
              Tr("GameProgress northamerica 3"), Tr("GameProgress northamerica 4"),
              Tr("GameProgress northamerica 5"), Tr("GameProgress northamerica 6"),
              Tr("GameProgress northamerica 7"), Tr("GameProgress northamerica 8"),
              Tr("GameProgress northamerica 9"), Tr("GameProgress northamerica 10")};
    case 2:
      return {Tr("GameProgress southamerica 1"), Tr("GameProgress southamerica 2"),
              Tr("GameProgress southamerica 3"), Tr("GameProgress southamerica 4"),
              Tr("GameProgress southamerica 5"), Tr("GameProgress southamerica 6"),
              Tr("GameProgress southamerica 7"), Tr("GameProgress southamerica 8"),
              Tr("GameProgress southamerica 9"), Tr("GameProgress southamerica 10")};
    case 3:
      return {Tr("GameProgress antarctica 1"), Tr("GameProgress antarctica 2"), Tr("GameProgress antarctica 3"),
              Tr("GameProgress antarctica 4"), Tr("GameProgress antarctica 5"), Tr("GameProgress antarctica 6"),
              Tr("GameProgress antarctica 7"), Tr("GameProgress antarctica 8"), Tr("GameProgress antarctica 9"),
              Tr("GameProgress antarctica 10")};
    case 4:
      return {Tr("GameProgress africa 1"), Tr("GameProgress africa 2"), Tr("GameProgress africa 3"),
              Tr("GameProgress africa 4"), Tr("GameProgress africa 5"), Tr("GameProgress africa 6"),
              Tr("GameProgress africa 7"), Tr("GameProgress africa 8"), Tr("GameProgress africa 9"),
              Tr("GameProgress africa 10")};
    case 5:
      return {Tr("GameProgress asia 1"), Tr("GameProgress asia 2"), Tr("GameProgress asia 3"),
              Tr("GameProgress asia 4"), Tr("GameProgress asia 5"), Tr("GameProgress asia 6"),
              Tr("GameProgress asia 7"), Tr("GameProgress asia 8"), Tr("GameProgress asia 9"),
              Tr("GameProgress asia 10")};
    // Index 6, Australia; the default also gives the function a return value on every path.
    default:
      return {Tr("GameProgress australia 1"), Tr("GameProgress australia 2"), Tr("GameProgress australia 3"),
              Tr("GameProgress australia 4"), Tr("GameProgress australia 5"), Tr("GameProgress australia 6"),
              Tr("GameProgress australia 7"), Tr("GameProgress australia 8"), Tr("GameProgress australia 9"),
              Tr("GameProgress australia 10")};
  }
}

// A map sprite: a fader at the top of the sprite engine, invisible until faded in.
TFaderSprite* MakeMapSprite(TSpriteEngine* engine, const std::string& name, const std::string& image, float x,
                            float y, int z, int drawMode) {
  auto* sprite = MakeSceneSprite<TFaderSprite>(engine, name, image, x, y, z);
  sprite->SetDrawMode(drawMode);
  HideColour(*sprite);
  return sprite;
}

// Puts effects on whole pixels.
float RoundedCoord(float value) { return std::round(value); }

}  // namespace

// ---------------------------------------------------------------- tables

const TContinent& TKSGameProgress::ContinentFor(int progress) {
  return kContinents[static_cast<std::size_t>(ContinentIndex(progress))];
}

// Decides whether the continent's text appears. True for 1, 8, 15 and so on up to 43, for
// SecondHalfProgress, and for 57, 64 and so on up to 92. Unlike ContinentIndex it does not clamp,
// so a progress outside 1 to 98 shows no text.
bool TKSGameProgress::IsContinentFirstStep(int progress) {
  if (progress < 1 || progress > kLastMapProgress) return false;
  // 43 is included because Australia's first step continues the same rhythm: 42 % 7 is 0.
  if (progress <= 43) return (progress - 1) % kStepsPerContinent == 0;
  if (progress == SecondHalfProgress) return true;
  return progress >= 57 && (progress - 57) % kStepsPerContinent == 0;
}

TDot TKSGameProgress::MemoPosition(int progress) {
  return kMemoPositions[static_cast<std::size_t>(ContinentIndex(progress))];
}

// Dots are numbered from 1 and the table from 0. A number out of range gives the nearest end of
// the path instead of reading past the table, so callers that must not draw there check the range
// themselves.
TDot TKSGameProgress::DotPosition(int n) {
  const TKSMapPoint& dot = KSProgressDots[static_cast<std::size_t>(std::clamp(n, 1, DotCount) - 1)];
  return TDot{static_cast<float>(dot.X), static_cast<float>(dot.Y)};
}

// Coins stand 70 apart in two groups, with a gap in the middle where the title and score are
// drawn: coin 1 is at 63, coin 4 at 273, coin 5 at 523.
float TKSGameProgress::CoinX(int k) {
  return k <= 4 ? 63.0f + 70.0f * static_cast<float>(k - 1) : 523.0f + 70.0f * static_cast<float>(k - 5);
}

std::string TKSGameProgress::CoinSpriteName(int k) { return CoinPrefix + std::to_string(k); }

std::string TKSGameProgress::DotSpriteName(int n) { return DotPrefix + std::to_string(n); }

// ---------------------------------------------------------------- construction

TKSGameProgress::TKSGameProgress(TSprite* parent) : TKSGameFrame(parent) {
  TKSEngine& engine = *::Engine;
  TProfile* profile = CurrentProfile(engine);
  if (profile) {
    // Opening the map also writes to the profile: its Level is recomputed from Progress here, and
    // the scene keeps copies of both values.
    profile->Level = CountLevels(profile->Progress);
    FProgress = profile->Progress;
    FLevel = profile->Level;
  }
  if (engine.ImageArchive && engine.Images->LoadFromArchive(*engine.ImageArchive, Picture)) SetImageName(Picture);
  BonusStep = false;
  Title = LevelTitle();
  ScoreLine = Tr("GamePlay SCORE:") + " " + std::to_string(profile ? profile->Points : 0);
  StepCounter = 0;
  // On the way back the growth starts at the second half's first index, so the dots of the way out
  // are not replayed.
  DotIndex = FProgress > 49 ? SecondHalfDotIndex : 0;
  Ticker = 0;
  MarkCurrent = true;
  const TContinent& continent = ContinentFor(FProgress);
  ContinentImage = continent.Image;
  ContinentX = continent.X;
  ContinentY = continent.Y;
  CreateCoins();
  CreateContinent();
  CreatePath();
  CreateDots();
  CreateMemo();
}

std::string TKSGameProgress::LevelTitle() const { return Tr("GameProgress Level") + " " + std::to_string(FLevel); }

void TKSGameProgress::CreateCoins() {
  for (int k = 1; k <= CoinCount; ++k) {
    // Each coin gets a sprite with the empty image, won or not; RevealTrophies supplies the
    // picture later.
    MakeMapSprite(Engine(), CoinSpriteName(k), "nil.engine", CoinX(k), 65.0f, 4, 1);
    FCoinRevealed[static_cast<std::size_t>(k - 1)] = false;
  }
}

void TKSGameProgress::CreateContinent() {
  TFaderSprite* continent = MakeMapSprite(Engine(), ContinentName, ContinentImage, ContinentX, ContinentY, 2, 1);
  continent->FadeIn(255, 255, 255, 3.0f);
}

void TKSGameProgress::CreatePath() {
  const char* image = FProgress <= 49 ? "path.progress" : "path2.progress";
  TFaderSprite* path = MakeMapSprite(Engine(), PathName, image, 0.0f, 0.0f, 3, 0);
  path->FadeIn(255, 255, 255, 2.0f);
}

void TKSGameProgress::CreateDots() {
  for (int n = 1; n <= DotCount; ++n) {
    const TDot dot = DotPosition(n);
    // Dots start hidden with the empty image, and GrowPath turns them on one after another.
    MakeMapSprite(Engine(), DotSpriteName(n), "nil.engine", dot.X, dot.Y, 4, 1);
  }
}

// The memo is created on every step, but gets lines only on the first step of a continent. Its
// position depends on the measured text, so it is laid out, measured, moved up if needed and laid
// out again before the card is built around it.
void TKSGameProgress::CreateMemo() {
  auto* memo = new TKSMemo(Engine());
  memo->SetName(MemoName);
  memo->SetZ(6);
  memo->LineSpacing = 0;
  memo->ViewHeight = 500;
  memo->Scrolling = false;
  memo->PopIn = false;
  if (IsContinentFirstStep(FProgress)) {
    const TDot place = MemoPosition(FProgress);
    memo->SetX(place.X);
    memo->SetY(place.Y);
    const TKSColorPair color = GuiStyle().HoverColor;
    for (const std::string& line : ContinentText(ContinentIndex(FProgress))) {
      memo->AddLine(line, color, ::Engine->SmallFont);
    }
  }
  memo->Layout();
  // No text, no card; StartTransition and Kill cope with the missing card because they test each
  // lookup.
  if (memo->LineCount == 0) return;
  // Ten lines of the small font are taller than the room below some of the places.
  const float cardRight = memo->X + (MemoTextWidth(*memo) + MemoCardPaddingX) / 2.0f;
  // Positive when the card's lower edge would pass the limit, which depends on how far right the
  // card reaches. Half the vertical padding counts, since the card extends that far below the
  // text. If the edge came to 610 with a limit of 590, the memo would move up by 20.
  const float overflow =
      memo->TopY + MemoTextHeight(*memo) + MemoCardPaddingY / 2.0f - MemoBottomLimitFor(cardRight);
  if (overflow > 0.0f) {
    memo->SetY(memo->Y - overflow);
    // TopY still holds the old place until the layout runs again, and CreateMemoCard reads it.
    memo->Layout();
  }
  CreateMemoCard(*memo);
}

float TKSGameProgress::MemoTextHeight(const TKSMemo& memo) {
  float height = 0.0f;
  for (const TLines& line : memo.Lines) {
    // Spacing is added after the last line too, which makes no difference while CreateMemo sets it
    // to 0.
    height += GuiTextHeight(line.Font, line.Text, 1.0f) + static_cast<float>(memo.LineSpacing);
  }
  return height;
}

float TKSGameProgress::MemoTextWidth(const TKSMemo& memo) {
  float widest = 0.0f;
  for (const TLines& line : memo.Lines) widest = std::max(widest, GuiTextWidth(line.Font, line.Text, 1.0f));
  return widest;
}

void TKSGameProgress::CreateMemoCard(const TKSMemo& memo) {
  // The card's picture is stretched to the text block: the lines' widest width and
  // their stacked heights (lines are laid out from TopY, one text height apart).
  const float widest = MemoTextWidth(memo);
  // Must match the measure used for the overflow in CreateMemo, or the card would not end where
  // that check assumed.
  const float height = MemoTextHeight(memo);
  TFaderSprite* card = MakeMapSprite(Engine(), MemoCardName, MemoCardImage, memo.X, memo.TopY + height / 2.0f, 5, 1);
  // A picture without a size would mean dividing by zero, so the scale is then left alone.
  // Otherwise, a 200 wide picture for 300 of text and padding gets a ScaleX of 1.5.
  if (card->Width > 0 && card->Height > 0) {
    card->ScaleX = (widest + MemoCardPaddingX) / static_cast<float>(card->Width);
    card->ScaleY = (height + MemoCardPaddingY) / static_cast<float>(card->Height);
  }
  card->FadeIn(255, 255, 255, 3.0f);
}

// A bonus step has no level position of its own to show, so the title changes and DoMove stops
// marking the current dot; passing false restores both.
void TKSGameProgress::SetBonusTitle(bool bonus) {
  BonusStep = bonus;
  MarkCurrent = !bonus;
  Title = bonus ? Tr("GameProgress Bonus") : LevelTitle();
}

// ---------------------------------------------------------------- drawing

void TKSGameProgress::DoDraw() {
  TKSGameFrame::DoDraw();
  // The frame's own cream pair (not the style's, which a GUI may retint).
  const TKSColorPair cream = KSColorPair(KitColor(255, 245, 230), KitColor(185, 175, 160));
  // The text drawing takes 0 to 1, the frame's Alpha runs to 255; using it lets the texts fade
  // with the scene.
  const float alpha = static_cast<float>(Alpha) / 255.0f;
  const int big = ::Engine->BigFont;
  const int small = ::Engine->SmallFont;
  GuiDrawText(big, Title, 400.0f - GuiTextWidth(big, Title, 1.0f) / 2.0f, 30.0f, 1.0f, cream, alpha);
  GuiDrawText(small, ScoreLine, 400.0f - GuiTextWidth(small, ScoreLine, 1.0f) / 2.0f, 65.0f, 1.0f, cream, alpha);
}

// ---------------------------------------------------------------- moving

void TKSGameProgress::DoMove(float delta) {
  TKSGameFrame::DoMove(delta);
  if (!Alive) return;
  RevealTrophies();
  GrowPath();
  // Sparkles wait until the scene has fully faded in; a round that reaches this point earlier goes
  // without them.
  if (Ticker == 1 && Alpha == 255) SparkleAlongPath();
  Ticker = Ticker <= TickerPeriodEnd ? Ticker + 1 : 0;
  // The mark waits until the growing path has arrived at the current level.
  if (MarkCurrent && DotIndex >= FLevel && Ticker == 1) MarkCurrentPosition();
}

// Runs on each move and reads the profile afresh, so a trophy gained while the map is open appears
// too. FCoinRevealed limits each coin to one fade-in and one burst.
void TKSGameProgress::RevealTrophies() {
  const TProfile* profile = CurrentProfile(*::Engine);
  if (!profile) return;
  for (int k = 1; k <= CoinCount; ++k) {
    bool& revealed = FCoinRevealed[static_cast<std::size_t>(k - 1)];
    // Trophy is indexed from 1 like the coin names, FCoinRevealed from 0.
    if (revealed || !profile->Trophy[k]) continue;
    auto* coin = FindSpriteAs<TFaderSprite>(Engine(), CoinSpriteName(k));
    // The coin is not yet flagged as revealed, so the next move tries again.
    if (!coin) continue;
    coin->SetImageName("coin" + std::to_string(k) + ".trophy");
    coin->FadeIn(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
    revealed = true;
    auto* fireworks = new TKSParticleFireworks(Engine());
    fireworks->UseLook(KSBurstLook::CoinReveal);
    // A draw of 0 gives -0.01 and a draw of 5 gives 0.04, so the burst can turn either way.
    fireworks->Spin = static_cast<float>(::Engine->Random(10)) / 100.0f - 0.01f;
    fireworks->Burst(coin->X, coin->Y, 6.0f);
  }
}

void TKSGameProgress::GrowPath() {
  // Counting before the test keeps the starting value 0, itself a multiple of 10, from adding a
  // dot on the first move.
  if (StepCounter < StepCounterLimit) ++StepCounter;
  if (StepCounter % 10 == 0 && DotIndex < FLevel) {
    ++DotIndex;
    // On the way out the dot the growth stops at (the current position) is silent.
    if (FProgress > 49 || DotIndex < FLevel) PlayGameSound("progress.wav");
  }
  // The dot of the current level is not filled in; MarkCurrentPosition shows it instead. With
  // level 3 on the way out, step 10 turns on dot 1, step 20 turns on dot 2, and step 30 only ends
  // the growth.
  if (DotIndex >= FLevel) return;
  // At index 0 there is no such sprite, as dots are numbered from 1, and the lookup simply finds
  // nothing.
  if (auto* dot = FindSpriteAs<TFaderSprite>(Engine(), DotSpriteName(DotIndex))) {
    dot->SetImageName("dot.progress");
    dot->FadeIn(255, 255, 255, 10.0f);
  }
}

void TKSGameProgress::SparkleAlongPath() {
  const int first = FProgress >= SecondHalfProgress ? SecondHalfDotIndex : 1;
  // Without this cap, levels beyond the last dot would pile their sparkles on it, because
  // DotPosition clamps. At level 0 on the way out the loop does not run.
  const int last = std::min(FLevel, DotCount);
  for (int n = first; n <= last; ++n) {
    const TDot dot = DotPosition(n);
    auto* sparkle = new TKSParticleSimple(Engine());
    sparkle->SetImage("progress2.particle");
    sparkle->BlendingEffect = 1;
    sparkle->SetX(RoundedCoord(dot.X));
    sparkle->SetY(RoundedCoord(dot.Y));
    sparkle->SetZ(3);
    sparkle->Life = 5;
    sparkle->FadeSpeed = 5;
    // With no speed and no gravity the sparkle stays on its dot and just spins.
    sparkle->Speed = 0.0f;
    sparkle->Direction = 192;
    sparkle->Spin = static_cast<float>(::Engine->Random(10)) / 100.0f + 0.01f;
    sparkle->Gravity = 0.0f;
  }
}

void TKSGameProgress::MarkCurrentPosition() {
  // DotPosition would turn level 0 into dot 1 and mark a place the player has not reached.
  if (FLevel < 1 || FLevel > DotCount) return;
  const TDot dot = DotPosition(FLevel);
  SpawnBurst<TKSParticleFireworks>(Engine(), KSBurstLook::MapMark, RoundedCoord(dot.X), RoundedCoord(dot.Y), 5.0f);
}

// ---------------------------------------------------------------- transitions and release

void TKSGameProgress::StartTransition(std::uint8_t mode, std::uint8_t nextCommand) {
  TKSGameFrame::StartTransition(mode, nextCommand);
  // Only leaving needs work here; the fade-ins were started at creation or on reveal.
  if (mode != ModeFadeOut) return;
  const auto speed = static_cast<float>(::Engine->FrameFadeSpeed);
  // Looks the sprite up at the time of the call and skips a name that is absent, such as the card
  // on a step without text.
  auto fadeOut = [&](const std::string& name) {
    if (auto* sprite = FindSpriteAs<TFaderSprite>(Engine(), name)) sprite->FadeOut(255, 255, 255, speed);
  };
  fadeOut(ContinentName);
  fadeOut(PathName);
  for (int k = 1; k <= CoinCount; ++k) {
    // Unrevealed coins still carry the empty image, so there is nothing to fade.
    if (FCoinRevealed[static_cast<std::size_t>(k - 1)]) fadeOut(CoinSpriteName(k));
  }
  for (int n = 1; n <= DotCount; ++n) fadeOut(DotSpriteName(n));
  fadeOut(MemoName);
  fadeOut(MemoCardName);
}

void TKSGameProgress::Kill() {
  // A second call must not release the sprites and the picture again.
  if (!Alive) return;
  auto release = [this](const std::string& name) {
    if (TSprite* sprite = FindSpriteAs<TSprite>(Engine(), name)) sprite->Dead();
  };
  for (int k = 1; k <= CoinCount; ++k) release(CoinSpriteName(k));
  release(ContinentName);
  release(PathName);
  for (int n = 1; n <= DotCount; ++n) release(DotSpriteName(n));
  // The memo is ended through its own Kill, unlike the plain sprites, which get Dead.
  if (auto* memo = FindSpriteAs<TKSMemo>(Engine(), MemoName)) memo->Kill();
  release(MemoCardName);
  ::Engine->Images->Remove(::Engine->Images->IndexOf(Picture));
  TKSGameFrame::Kill();
}
