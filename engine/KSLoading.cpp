/*
 * Shows a progress screen while the image archive is read in slices, one slice per move, so that
 * frames can be drawn in between. DoMove is a small state machine: a finished fade-in starts the
 * load, LoadNextRecords runs until the archive is used up, FinishLoading starts the fade-out, and
 * its end releases the screen and issues the next command. The Loading and Loaded flags tell these
 * phases apart, and the bar itself lives in the engine's window form, not in this sprite.
 */
#include "KSLoading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "KSCommandIds.h"
#include "KSEngine.h"
#include "KSGameScreen.h"
#include "KSUnit1.h"
#include "KSUtils.h"
#include "kit/KitArchive.h"
#include "kit/KitDevice.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"
#include "kit/KitTimer.h"

namespace {

constexpr std::array<std::string_view, 7> kLoadedKinds = {".player", ".hud",    ".sky",  ".menu",
                                                           ".progress", ".trophy", ".level"};
constexpr int kFullBarWidth = 698;  // in virtual-screen pixels

}  // namespace

bool TKSLoading::IsLoadedKind(const std::string& key) {
  // The kind may stand anywhere in the key, so "Big.HUD2" matches ".hud". A key such as
  // "logo.image" matches none and must be loaded by its user.
  const std::string lower = LowerCase(key);
  for (std::string_view kind : kLoadedKinds) {
    if (lower.find(kind) != std::string::npos) return true;
  }
  return false;
}

TKSLoading::TKSLoading(TSprite* parent) : TFaderSprite(parent) {
  SetAlpha(0);
  const auto frameSpeed = static_cast<float>(::Engine->FrameFadeSpeed);
  if (auto* border = FindSpriteAs<TFaderSprite>(Engine(), "GameBorder")) {
    // The border stays for the rest of the game.
    border->FadeIn(255, 255, 255, frameSpeed);
    border->Move(1.0f);
    border->Visible = true;
  }
  SetName("GameLoading");
  SetImageName("screen_loading.engine");
  // Width is read after the image name is set, so the picture is centred on 400, 300.
  SetX(400.0f - static_cast<float>(Width) / 2.0f);
  SetY(300.0f - static_cast<float>(Height) / 2.0f);
  SetZ(1);
  FadeIn(255, 255, 255, frameSpeed);
  Text = Tr("Loading...");

  const TKSPanel& panel = ::Engine->Form.Panel1;
  const double deviceWidth = ::Engine->Device->Width;
  const double deviceHeight = ::Engine->Device->Height;
  // The device sizes are held as doubles so that this does not divide as integers. A panel 1600
  // wide on an 800 device gives 1600 / 800 * 698 = 1396.
  BarWidth = static_cast<int>(panel.Width / deviceWidth * kFullBarWidth);
  TKSWindowBar& bar = ::Engine->Form.LoadingBar;
  bar.Visible = false;
  bar.Width = 0;
  bar.Height = static_cast<int>(std::lround(panel.Height / deviceHeight * 4.0));
  bar.Left = panel.Width / 2 - BarWidth / 2;
  bar.Top = static_cast<int>(std::lround(572.0 / deviceHeight * panel.Height));
}

TKSLoading::~TKSLoading() {
  // The bar belongs to this screen: it goes with it however the screen ends.
  if (::Engine) ::Engine->Form.LoadingBar = TKSWindowBar{};
}

void TKSLoading::DoDraw() {
  TFaderSprite::DoDraw();
  if (Alpha <= 0 || !::Engine->Fonts) return;
  TKitFont* font = ::Engine->Fonts->Font(::Engine->BigFont);
  if (!font) return;
  font->Scale = 1.0f;
  font->Draw(Text, 400.0f - font->TextWidth(Text) / 2.0f, 545.0f - font->TextHeight(Text) / 2.0f,
             KitColor(255, 245, 230), KitColor(185, 175, 160), static_cast<float>(Alpha) / 255.0f);
}

void TKSLoading::DoMove(float delta) {
  TFaderSprite::DoMove(delta);
  if (!Alive) return;
  // While records remain, the fade tests below are skipped.
  if (Loading) {
    LoadNextRecords();
    return;
  }
  if (!FadeFinished) return;
  if (Alpha == 255 && !Loaded) {
    StartLoading();
    LoadNextRecords();
  } else if (Alpha == 0 && Loaded) {
    ::Engine->Form.LoadingBar = TKSWindowBar{};
    Kill();
    ::Engine->SetCommand(CmdFirstStart);
    ::Engine->InTransition = false;
  }
}

void TKSLoading::StartLoading() {
  Loading = true;
  NextRecord = 0;
  ::Engine->Form.LoadingBar.Visible = true;
}

void TKSLoading::LoadNextRecords() {
  TKitArchive& archive = *::Engine->ImageArchive;
  TKSWindowBar& bar = ::Engine->Form.LoadingBar;
  const int count = archive.RecordCount();
  // Rounded up so that the bar is full by the last record: 698 pixels over 100 records gives 7
  // each, and the min below cuts 700 back to 698.
  const int step = count > 0 ? (BarWidth + count - 1) / count : BarWidth;
  if (NextRecord >= count) {
    // The step after the last share: the full bar has been on screen for a frame.
    FinishLoading();
    return;
  }
  // Also rounded up: 100 records make shares of 4, so 25 moves load them and the next one
  // finishes.
  const int share = std::max(1, (count + LoadSteps - 1) / LoadSteps);
  for (int loaded = 0; loaded < share && NextRecord < count; ++loaded, ++NextRecord) {
    const std::string key = archive.RecordKey(NextRecord);
    // Records that are skipped still widen the bar, because it counts the whole archive.
    if (archive.RecordKind(NextRecord) == 1 && IsLoadedKind(key)) ::Engine->Images->LoadFromArchive(archive, key);
    bar.Width = std::min(bar.Width + step, BarWidth);
  }
}

void TKSLoading::FinishLoading() {
  TKSWindowBar& bar = ::Engine->Form.LoadingBar;
  // An archive without records still ends with a full bar.
  bar.Width = BarWidth;
  Loading = false;
  // Must be set before the fade-out ends, as DoMove leaves only when alpha is 0 and Loaded is
  // true.
  Loaded = true;
  FadeOut(255, 255, 255, static_cast<float>(::Engine->FrameFadeSpeed));
  // The load must not count as elapsed frame time.
  if (::Engine->Timer) {
    ::Engine->Timer->Enabled = true;
    ::Engine->Timer->Reset();
  }
  bar.Visible = false;
}
