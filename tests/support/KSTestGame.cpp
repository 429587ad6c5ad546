/*
 * Runs the whole game for a test, from start-up to shutdown, in a save folder that it deletes if
 * it made it. Input is injected as script events, and the game moves on only when frames are run.
 */
#include "KSTestGame.h"

#include <unistd.h>

#include <atomic>

#include "game/KSCommands.h"

namespace {
std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("sentinel-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a folder left by an earlier run is emptied first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TKSRunOptions TKSTestGame::DefaultOptions() {
  TKSRunOptions o;
  o.Headless = true;
  o.Fast = true;
  // Tests read the screen at any frame.
  o.PaintEveryFrame = true;
  o.Seed = 1;
  o.DataDir = std::string(SENTINEL_GAME_DIR) + "/data";
  return o;
}

TKSTestGame::TKSTestGame(TKSRunOptions options, std::string saveDir) {
  // Options without a data folder are replaced as a whole, so a seed or step set in them is lost;
  // start from DefaultOptions to change one.
  if (options.DataDir.empty()) options = DefaultOptions();
  if (saveDir.empty()) {
    SaveFolder = FreshFolder();
    OwnsSaveFolder = true;
  } else {
    SaveFolder = saveDir;
  }
  options.SaveDir = SaveFolder.string();
  FormObject = std::make_unique<TForm1>(options, InstallGame);
  FormObject->FormCreate();
}

TKSTestGame::~TKSTestGame() {
  Finish();
  // The form goes before the folder it saves into.
  FormObject.reset();
  if (OwnsSaveFolder) {
    // The error code form keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(SaveFolder, ec);
  }
}

void TKSTestGame::Finish() {
  if (Finished) return;
  Finished = true;
  FormObject->FormDestroy();
}

TKSEngine& TKSTestGame::Engine() const { return *FormObject->EngineObject(); }

int TKSTestGame::RunFrames(int count) {
  int ran = 0;
  for (; ran < count; ++ran) {
    if (Finished || !FormObject->Step()) break;
  }
  return ran;
}

void TKSTestGame::Move(int x, int y) { FormObject->Inject({0, TKSScriptAction::Move, x, y, {}}); }

void TKSTestGame::Click(int x, int y) {
  Move(x, y);
  FormObject->Inject({0, TKSScriptAction::Down, 0, 0, {}});
  RunFrames(1);
  FormObject->Inject({0, TKSScriptAction::Up, 0, 0, {}});
  RunFrames(1);
}

void TKSTestGame::Key(const std::string& name) {
  FormObject->Inject({0, TKSScriptAction::KeyDown, 0, 0, name});
  RunFrames(1);
  // Unlike Click, no frame is run after the release.
  FormObject->Inject({0, TKSScriptAction::KeyUp, 0, 0, name});
}

void TKSTestGame::Type(const std::string& text) { FormObject->Inject({0, TKSScriptAction::Text, 0, 0, text}); }
