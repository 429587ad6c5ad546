/*
 * Checks that the language named in the configuration decides the menu texts. Each test makes a
 * data folder that links to the built one but has its own config.dat, starts a game on it and
 * reads the caption of the play button. A language without a catalogue falls back to English with
 * one message, and without the locale folder the bare identifiers appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KSTestGame.h"
#include "game/KSGuiScreens.h"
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
    // Links stand in for copies; config.dat is left out because a changed one is written in its
    // place below.
    if (entry.path().filename() != "config.dat") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  }
  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  streams.LoadFromFile((built / "config.dat").string());
  std::string ini = streams.GetText("config.ini");
  const auto at = ini.find("Language=en");
  EXPECT_NE(at, std::string::npos) << "the shipped configuration names its language";
  // The 11 characters replaced are exactly "Language=en", so for "de" the line becomes
  // "Language=de" and the rest of the text is kept.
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
  Screens(game.Engine()).ShowGuiMenu();
  auto* play = dynamic_cast<TKSButton*>(game.Engine().SpriteEngine->FindSprite("GuiMenu_MenuPlay"));
  // A missing button yields a text that matches no expected caption, so the test fails with a
  // readable message and not on a null pointer.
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

TEST(Language, AMissingCatalogueIsNamedOnceAndEnglishIsShown) {
  const fs::path unknown = DataFolderInLanguage("xx");
  testing::internal::CaptureStderr();
  const std::string english = MenuPlayCaption(unknown);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(english, "Play");
  EXPECT_NE(said.find("\"xx\""), std::string::npos) << said;
  // Equal first and last positions mean the word does not occur twice.
  EXPECT_EQ(said.find("catalogue"), said.rfind("catalogue")) << "said more than once: " << said;

  // Without the folder the identifiers are shown, and they are English.
  const fs::path bare = DataFolderInLanguage("de_AT");  // a folder of its own: tests run in parallel
  // Removes just the link in this folder; the built locale folder it points to stays for other
  // tests.
  fs::remove(bare / "locale");
  testing::internal::CaptureStderr();
  const std::string identifiers = MenuPlayCaption(bare);
  const std::string named = testing::internal::GetCapturedStderr();
  EXPECT_EQ(identifiers, "GUI_Menu Play");
  EXPECT_NE(named.find((bare / "locale").string() + " is missing"), std::string::npos) << named;
  fs::remove_all(unknown);
  fs::remove_all(bare);
}
