/*
 * Builds a game whose screens are opened by the test alone, and drives it with clicks and keys.
 * The constructor loads the level and trophy pictures, then makes the GUI and the profile store if
 * start-up has not. Clicks go straight to the sprite engine's dispatch and run no frame, while
 * each key is injected into the form and followed by one.
 */
#include "GuiTestSupport.h"

#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "gui/KSBasicGuiFrame.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"

namespace {

// The pictures the loading screen brings in before any menu is shown.
void LoadScreenPictures(TKSEngine& engine) {
  TKitArchive& archive = *engine.ImageArchive;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != 1) continue;
    const std::string key = archive.RecordKey(i);
    const std::string lower = LowerCase(key);
    // Only the comparison uses the lower-case copy; the picture is loaded by the key as the
    // archive has it.
    if (lower.find(".level") != std::string::npos || lower.find(".trophy") != std::string::npos) {
      engine.Images->LoadFromArchive(archive, key);
    }
  }
}

}  // namespace

TGuiGame::TGuiGame(const std::string& profileName, TKSRunOptions options)
    : Game(std::make_unique<TKSTestGame>(std::move(options))) {
  TKSEngine& engine = Engine();
  // Only the test builds screens: the first command of start-up is held still.
  engine.CommandDone = true;
  LoadScreenPictures(engine);
  if (!engine.GUI) {
    engine.GUI = MakeGuiScreens();
    engine.GUI->FadeSpeed = 4;
    engine.GUI->FrameDelay = 24;
  }
  if (!engine.Profiles) {
    engine.Profiles = MakeOwnedAs<TKSProfileStore, TKSProfiles>(engine.SavePath, *engine.Streams, engine.DefaultSettings());
  }
  // An empty name leaves the game without a new profile.
  if (!profileName.empty()) GameProfiles(engine)->CreateProfile(profileName);
}

std::vector<std::string> TGuiGame::ChildrenOf(std::string_view screen) const {
  std::vector<std::string> names;
  auto* frame = Find<TKSBasicGuiFrame>(screen);
  if (!frame) return names;
  for (int i = 0; i < frame->ChildCount; ++i) names.push_back(frame->ChildName(i));
  return names;
}

void TGuiGame::ClickAt(int x, int y) {
  TKSEngine& engine = Engine();
  engine.InTransition = false;
  engine.SpriteEngine->MouseX = x;
  engine.SpriteEngine->MouseY = y;
  // The dispatch calls take no position, so MouseX and MouseY must be set first.
  engine.SpriteEngine->DispatchMouseMove();
  engine.SpriteEngine->DispatchMouseDown();
  engine.SpriteEngine->DispatchMouseUp();
}

void TGuiGame::KeyDown(const std::string& name) {
  Game->Form().Inject({0, TKSScriptAction::KeyDown, 0, 0, name});
  // Gives the form a frame to take the key.
  RunFrames(1);
}

void TGuiGame::KeyUp(const std::string& name) {
  Game->Form().Inject({0, TKSScriptAction::KeyUp, 0, 0, name});
  RunFrames(1);
}
