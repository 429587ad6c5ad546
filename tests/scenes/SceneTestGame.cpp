/*
 * Sets up a whole game for scene tests and answers questions about what is on screen and what has
 * been heard. The constructor starts the game, fills in the GUI, cursor and game screen where
 * start-up left them empty, and hooks the sound engine so that played names land in a shared list.
 * Tests then set a command, run frames, and look up or count sprites; those lookups skip dead
 * sprites still held by the sprite engine.
 */
#include "SceneTestGame.h"

#include <algorithm>

#include "KSCursor.h"
#include "KSGameScreen.h"
#include "KSLoading.h"
#include "KSUtils.h"
#include "game/KSProfiles.h"
#include "game/KSGuiScreens.h"
#include "kit/KitArchive.h"
#include "kit/KitImages.h"
#include "sound/KSSoundEngine.h"

TSceneGame::TSceneGame(bool keepStartCommand, std::string saveDir)
    : Game(std::make_unique<TKSTestGame>(TKSTestGame::DefaultOptions(), std::move(saveDir))) {
  TKSEngine& engine = Engine();
  // Marking the command as done keeps start-up's own command from running, so a test begins with
  // whatever command it passes to Start.
  if (!keepStartCommand) engine.CommandDone = true;
  // Services start-up may not create yet.
  if (!engine.GUI) {
    engine.GUI = MakeGuiScreens();
    engine.GUI->FadeSpeed = 4;
    engine.GUI->FrameDelay = 24;
  }
  if (!engine.Cursor) {
    engine.Cursor = MakeOwned<TKSCursor>(engine.Images.get());
    engine.Cursor->DrawCursor = false;
  }
  if (!engine.GameScreen) engine.GameScreen = MakeOwned<TKSGameScreen>();
  // Played is declared after Game and so is destroyed before it; the callback's own share keeps
  // the list alive for as long as the engine can still call it.
  auto played = Played;
  engine.SoundEngine->OnPlay = [played](const TSound& sound) { played->push_back(sound.Name); };
}

void TSceneGame::Start(int command) { Engine().SetCommand(static_cast<std::uint8_t>(command)); }

void TSceneGame::LoadScreenPictures() {
  TKSEngine& engine = Engine();
  TKitArchive& archive = *engine.ImageArchive;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string key = archive.RecordKey(i);
    if (archive.RecordKind(i) == 1 && TKSLoading::IsLoadedKind(key)) {
      engine.Images->LoadFromArchive(archive, key);
    }
  }
}

bool TSceneGame::HasImageRecord(const std::string& key) const {
  const TKitArchive& archive = *Engine().ImageArchive;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKey(i) == key) return true;
  }
  return false;
}

TProfile& TSceneGame::AddProfile(const std::string& name) {
  TKSProfiles& store = *GameProfiles(Engine());
  store.CreateProfile(name);
  return *store.Current();
}

TSprite* TSceneGame::Sprite(std::string_view name) const {
  TSprite* sprite = Engine().SpriteEngine->FindSprite(name);
  return sprite && !sprite->IsDead() ? sprite : nullptr;
}

int TSceneGame::Count(std::string_view name) const {
  const TSpriteEngine& sprites = *Engine().SpriteEngine;
  int count = 0;
  for (int i = 0; i < sprites.Count(); ++i) {
    const TSprite* sprite = sprites.Items(i);
    if (!sprite->IsDead() && sprite->Name == name) ++count;
  }
  return count;
}

int TSceneGame::CountClass(std::string_view className) const {
  const TSpriteEngine& sprites = *Engine().SpriteEngine;
  int count = 0;
  for (int i = 0; i < sprites.Count(); ++i) {
    const TSprite* sprite = sprites.Items(i);
    if (!sprite->IsDead() && className == sprite->ClassName()) ++count;
  }
  return count;
}

bool TSceneGame::AskedFor(std::string_view name) const {
  const std::string lower = LowerCase(name);
  // Only the wanted name is lower-cased here, so the match relies on recorded names being lower
  // case already.
  return std::find(Played->begin(), Played->end(), lower) != Played->end();
}
