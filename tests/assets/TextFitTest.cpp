// Every text the GUI draws on one of our pictures, in every shipped language, must
// fit inside that picture in the font it is drawn with: button captions inside the
// button, body lines inside their form, check box captions beside the box.
#include "kit/KitArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string ArchivePath = std::string(SENTINEL_GAME_DIR) + "/data/images.ksdb";
const std::string LocaleDir = std::string(SENTINEL_SOURCE_DIR) + "/assets/locale";

// msgid -> msgstr of a catalogue source; continuation lines are joined.
std::map<std::string, std::string> ReadCatalogue(const std::string& file) {
  std::ifstream in(file);
  std::map<std::string, std::string> texts;
  // current points at whichever of id and str was started last, so that a continuation line is
  // added to the right one. It is null until the first msgid, and quoted lines before that are
  // ignored.
  std::string line, id, str, *current = nullptr;
  const auto unquote = [](const std::string& s) {
    std::string out;
    // Taking the first and the last quote of the line keeps escaped quotes inside the text. Fewer
    // than two quotes give an empty string.
    const auto first = s.find('"'), last = s.rfind('"');
    if (first == std::string::npos || last <= first) return out;
    for (std::size_t i = first + 1; i < last; ++i) {
      // A backslash followed by n becomes a line break; before another character the backslash is
      // dropped and the character kept, so \" gives a quote. The bound keeps the closing quote
      // from being read as the escaped character.
      if (s[i] == '\\' && i + 1 < last) {
        ++i;
        out += s[i] == 'n' ? '\n' : s[i];
      } else {
        out += s[i];
      }
    }
    return out;
  };
  const auto flush = [&] {
    // Entries with an empty msgid, such as a catalogue's header, are not stored. If an id occurs
    // twice, the later text wins.
    if (!id.empty()) texts[id] = str;
    id.clear();
    str.clear();
    current = nullptr;
  };
  while (std::getline(in, line)) {
    // The space after the keyword keeps msgid_plural from matching. A new msgid completes the
    // entry before it, hence the flush first. For example msgid "A", msgstr "", then the lines
    // "one " and "two" store "one two" under A.
    if (line.rfind("msgid ", 0) == 0) {
      flush();
      id = unquote(line);
      current = &id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      str = unquote(line);
      current = &str;
    } else if (!line.empty() && line[0] == '"' && current) {
      *current += unquote(line);
    }
  }
  // No msgid follows the last entry, so without this call its text would be lost.
  flush();
  return texts;
}

struct TFontWidths {
  std::map<char32_t, int> Advance;
  // Adds up the advances of the characters, decoding UTF-8 by hand. The text is measured as a
  // single line: a line break is looked up like any other character and does not start a new
  // count.
  int Width(const std::string& utf8) const {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      // The first byte tells the length of the sequence: below 0x80 one byte, below 0xE0 two,
      // below 0xF0 three, otherwise four.
      const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four. For ü, the bytes C3 BC, this gives 3, and the next line makes 3 << 6 | 0x3C
      // = 0xFC. That line also stops at the end of the string if a sequence is cut short.
      char32_t code = n == 1 ? c : c & (0x3F >> (n - 1));
      for (int k = 1; k < n && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3F);
      i += n;
      auto it = Advance.find(code);
      // A character the font lacks is counted with the width of '?'. If that is missing too, it
      // adds nothing.
      if (it == Advance.end()) it = Advance.find(U'?');
      if (it != Advance.end()) width += it->second;
    }
    return width;
  }
};

class TextFit : public ::testing::Test {
protected:
  void SetUp() override {
    Archive.FileName = ArchivePath;
    Archive.OpenMode = TKitArchiveMode::ReadOnly;
    ASSERT_TRUE(Archive.Open()) << Archive.LastError();
    Big = LoadFont("GUI_Big_EastEurope.xml");
    Small = LoadFont("GUI_Small_EastEurope.xml");
    // With an empty table every text would measure 0 and fit everywhere, so both fonts must have
    // loaded before a test may run.
    ASSERT_FALSE(Big.Advance.empty());
    ASSERT_FALSE(Small.Advance.empty());
  }

  // Reads only the code and advance of each glyph, since fitting depends on widths alone. A
  // missing record gives an empty table, which SetUp turns into a failure.
  TFontWidths LoadFont(const std::string& key) {
    std::vector<std::uint8_t> bytes;
    TFontWidths font;
    if (!Archive.ReadRecord(key, bytes)) return font;
    const std::string xml(bytes.begin(), bytes.end());
    for (auto at = xml.find("<glyph "); at != std::string::npos; at = xml.find("<glyph ", at + 1)) {
      const std::string tag = xml.substr(at, xml.find("/>", at) - at);
      const auto value = [&tag](const char* name) {
        const std::string k = std::string(" ") + name + "=\"";
        return std::stoi(tag.substr(tag.find(k) + k.size()));
      };
      font.Advance[static_cast<char32_t>(value("code"))] = value("adv");
    }
    return font;
  }

  // This is the width of one pattern, not of the whole stored picture, because a caption has to
  // fit the single pattern that is drawn. 0 stands for a picture that is not in the archive.
  int PictureWidth(const std::string& key) {
    int w = 0, h = 0;
    return Archive.PatternSize(key, w, h) ? w : 0;
  }

  TKitArchive Archive;
  TFontWidths Big, Small;
};

// One group of texts that share a picture, a font and a margin. A picture that shows both a big
// title and small body lines therefore appears twice in the table.
struct TPlacement {
  const char* Picture;
  bool BigFont;
  int Margin;  // pixels of the picture's width the text must leave free (both sides together)
  std::vector<std::string> Ids;
};

// The ids must match the catalogue's msgids character for character, odd wording included. A text
// newly drawn on one of these pictures is checked only once its id is added here.
std::vector<TPlacement> Placements() {
  std::vector<std::string> smallFormLines = {"GUI_NewProfile Please enter Your name:"};
  for (int k = 1; k <= 4; ++k) smallFormLines.push_back("GUI_Play Text" + std::to_string(k));
  for (int k = 1; k <= 5; ++k) smallFormLines.push_back("GUI_GameplayReady Pause Text" + std::to_string(k));
  // Entry hint - 1 is the number of text lines of that hint, so the first gives "GUI_Hint1 Text1"
  // to "GUI_Hint1 Text3". A hint that gains or loses a line needs its number changed here, and a
  // ninth needs a new entry as well as a higher loop limit.
  const int hintLines[] = {3, 1, 4, 1, 1, 2, 4, 3};
  for (int hint = 1; hint <= 8; ++hint)
    for (int k = 1; k <= hintLines[hint - 1]; ++k)
      smallFormLines.push_back("GUI_Hint" + std::to_string(hint) + " Text" + std::to_string(k));
  // The space at the end belongs to these ids; without it the lookup would find no text. The loops
  // add 8 * 2 = 16 ids.
  for (int trophy = 1; trophy <= 8; ++trophy)
    for (int k = 1; k <= 2; ++k)
      smallFormLines.push_back("GUI_Trophy" + std::to_string(trophy) + " Text" + std::to_string(k) + " ");
  return {
      {"GUI_button.engine", true, 32,
       {"GUI_Menu Exit", "GUI_Menu Play", "GUI_Menu Options", "GUI_Exit Yes", "GUI_Exit No", "GUI_Options Done",
        "GUI_Restart Yes", "GUI_Restart No", "GUI_OptionsCredits OK", "GUI_Credits OK", "GUI_HighScores OK",
        "GUI_MyProfiles Done", "GUI_MyProfiles Delete", "GUI_MyProfiles Create", "GUI_NewProfile Done",
        "GUI_NewProfile_WrongName OK", "GUI_DeleteProfile Yes", "GUI_DeleteProfile No", "GUI_Play Continue",
        "GUI_Play New Game", "GUI_NewGame Yes", "GUI_NewGame No", "GUI_GameStory Next", "GUI_Tutorial OK",
        "GUI_GameProgress Back To Main Menu", "GUI_GameProgress Continue", "GUI_GameProgress HighScores",
        "GUI_GameplayReady Go", "GUI_GameplayMenu Back To Main Menu", "GUI_GameplayMenu Back To Game",
        "GUI_BackToMainMenu Yes", "GUI_BackToMainMenu No", "GUI_Lose Continue", "GUI_GameOver Back To Menu",
        "GUI_Win Continue", "GUI_GameEnd Continue", "GUI_Hint1 OK"}},
      {"GUI_gameplaybutton.engine", false, 20, {"GUI_Gameplay Menu"}},
      // The caption is centred 10 pixels right of the box's middle; the box takes
      // the left 24 pixels.
      {"GUI_checkboxfalse.engine", false, 36,
       {"GUI_Options FullScreen", "GUI_Options Widescreen", "GUI_Options CustomCursors",
        "GUI_Tutorial Don't Show Again"}},
      {"GUI_edit.engine", true, 40, {"GUI_NewProfile Example name"}},
      {"GUI_panel.engine", true, 60,
       {"GUI_Exit Exit", "GUI_Restart Restart", "GUI_NewProfile_WrongName Conflict", "GUI_DeleteProfile Delete",
        "GUI_NewGame New Game", "GUI_Tutorial Tutorial", "GUI_BackToMainMenu BackToMainMenu"}},
      {"GUI_panel.engine", false, 60,
       {"GUI_Exit Question1", "GUI_Exit Question2", "GUI_Restart Do You want to start the game again?",
        "GUI_Restart (The game must be restarted to take effect.)", "GUI_NewProfile_WrongName Conflict text1",
        "GUI_NewProfile_WrongName Conflict text2", "GUI_DeleteProfile from the player rooster! ",
        "GUI_NewGame Text1", "GUI_NewGame Text2", "GUI_Tutorial Text1", "GUI_Tutorial Text2",
        "GUI_BackToMainMenu Text1", "GUI_BackToMainMenu Text2"}},
      {"GUI_smallform.engine", true, 60,
       {"GUI_NewProfile New Profile", "GUI_NewProfile Welcome", "GUI_Play Play", "GUI_GameplayReady Pause",
        "GUI_Hint1 Hint", "GUI_Trophy Hint"}},
      {"GUI_smallform.engine", false, 60, smallFormLines},
      {"GUI_form.engine", true, 60,
       {"GUI_Options Options", "GUI_OptionsCredits Credits", "GUI_HighScores HighScores", "GUI_MyProfiles Profiles",
        "GUI_Gameplay Menu"}},
      {"GUI_form.engine", false, 60,
       {"GUI_GameplayMenu Memo1", "GUI_GameplayMenu Memo2", "Credits GameDesign&Programming",
        "Credits GameDesignAuthor", "Credits Graphics", "Credits GraphicsAuthor", "Credits Music",
        "Credits MusicsAuthor", "Credits Asphyre", "Credits AsphyreAuthor", "Credits Beta Testers",
        "Credits Tester1", "Credits Tester2", "Credits ThanksTo", "Credits Thanks1", "Credits Brightwell",
        "Credits Rights", "Credits Site"}},
  };
}

TEST_F(TextFit, EveryCaptionAndLineFitsItsPictureInEveryLanguage) {
  int checked = 0;
  for (const char* language : {"en", "de"}) {
    const auto catalogue = ReadCatalogue(LocaleDir + "/" + language + ".po");
    // ReadCatalogue returns an empty map for a file it cannot open, so this catches a wrong path
    // once instead of reporting each id as missing.
    ASSERT_FALSE(catalogue.empty()) << language;
    for (const auto& place : Placements()) {
      const int width = PictureWidth(place.Picture);
      ASSERT_GT(width, 0) << place.Picture;
      const TFontWidths& font = place.BigFont ? Big : Small;
      for (const auto& id : place.Ids) {
        const auto it = catalogue.find(id);
        // An id without a translation is recorded as a failure and the loop goes on, so one run
        // lists all the gaps. An empty text has to be caught here, since its width of 0 would fit
        // any picture.
        if (it == catalogue.end() || it->second.empty()) {
          ADD_FAILURE() << language << ".po has no text for \"" << id << "\"";
          continue;
        }
        ++checked;
        // The margin covers both sides together: a button 200 pixels wide with a margin of 32
        // would leave 168 for the caption, and a text of exactly 168 still fits.
        EXPECT_LE(font.Width(it->second), width - place.Margin)
            << language << ": \"" << it->second << "\" (" << id << ") is too wide for " << place.Picture << " in the "
            << (place.BigFont ? "big" : "small") << " font";
      }
    }
  }
  // The table yields 137 ids, so two complete catalogues give 274 checks. One language alone could
  // not get past 200.
  EXPECT_GT(checked, 200);
}

}  // namespace
