#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KSTestGame.h"
#include "gui/KSBasicGUI.h"
#include "gui/KSButton.h"
#include "kit/Sprites.h"
#include "streams/KSPackedStreams.h"

namespace fs = std::filesystem;

namespace {

// A data folder like the built one whose configuration names another language.
fs::path DataFolderInLanguage(const std::string& language) {
  const fs::path built = fs::path(SENTINEL_GAME_DIR) / "data";
  const fs::path folder = fs::temp_directory_path() / ("sentinel-lang-" + language);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().filename() != "config.dat") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  }
  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  streams.LoadFromFile((built / "config.dat").string());
  std::string ini = streams.GetText("config.ini");
  const auto at = ini.find("Language=en");
  EXPECT_NE(at, std::string::npos) << "the shipped configuration names its language";
  if (at != std::string::npos) ini.replace(at, 11, "Language=" + language);
  TPackedStreams out;
  out.Key = DefaultContainerKey();
  out.Encrypted = true;
  out.Compressed = false;
  out.AddStream("config.ini", ini);
  out.SaveToFile((folder / "config.dat").string());
  return folder;
}

std::string MenuPlayCaption(const fs::path& dataFolder) {
  TKSRunOptions options = TKSTestGame::DefaultOptions();
  options.DataDir = dataFolder.string();
  TKSTestGame game(options);
  game.Engine().GUI->ShowGuiMenu();
  auto* play = dynamic_cast<TKSButton*>(game.Engine().SpriteEngine->FindSprite("GuiMenu_MenuPlay"));
  return play ? play->Caption : std::string("<no play button>");
}

}  // namespace

TEST(Language, TheConfiguredLanguageChangesTheMenuTexts) {
  const fs::path german = DataFolderInLanguage("de");
  const fs::path english = DataFolderInLanguage("en");
  EXPECT_EQ(MenuPlayCaption(german), "Spielen");
  EXPECT_EQ(MenuPlayCaption(english), "Play");
  fs::remove_all(german);
  fs::remove_all(english);
}
