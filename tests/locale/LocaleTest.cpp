// Checks the translation catalogues: both languages complete and alike, every text the
// code asks for present, texts short enough for their controls and drawable by the
// fonts, and the compiled catalogues selectable at run time without installed locales.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PoCatalog.h"

namespace fs = std::filesystem;

namespace {

const std::string kLocaleSources = std::string(SENTINEL_SOURCE_DIR) + "/assets/locale";
const std::string kLocaleBuilt = std::string(SENTINEL_GAME_DIR) + "/data/locale";
// The looping tests take their languages from here, but the identifier comparison and the run-time
// switch spell out en and de themselves, so a third language has to be added there too.
const std::vector<std::string> kLanguages = {"en", "de"};

// Parses a language's file on first use and keeps the result for the rest of the run. The
// reference stays valid because a std::map does not move its elements when others are added. If
// LoadPo throws, nothing is stored and the next call tries again.
const PoCatalog& Catalogue(const std::string& lang) {
  static std::map<std::string, PoCatalog> loaded;
  auto it = loaded.find(lang);
  if (it == loaded.end()) it = loaded.emplace(lang, LoadPo(kLocaleSources + "/" + lang + ".po")).first;
  return it->second;
}

// A set drops order and duplicates, so two catalogues may list their entries differently and still
// agree; repeated identifiers are left to the uniqueness test.
std::set<std::string> Ids(const PoCatalog& cat) {
  std::set<std::string> ids;
  for (const auto& e : cat.Entries) ids.insert(e.Id);
  return ids;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Counts characters, not bytes: "Grüße" takes 7 bytes but gives 5. Text that is not UTF-8 falls
// back to its byte count.
size_t CodePoints(const std::string& s) {
  std::vector<char32_t> cps;
  return DecodeUtf8(s, cps) ? cps.size() : s.size();
}

// ---------------------------------------------------------------- the reader itself

TEST(LocalePoReader, ReadsEntriesContinuationsEscapesAndFlags) {
  const PoCatalog cat = ParsePo(
      "# comment\n"
      "msgid \"\"\n"
      "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
      "\n"
      "#. where it is shown\n"
      "msgid \"GUI_Trophy1 Text1 \"\n"
      "msgstr \"\"\n"
      "\"Say \\\"hi\\\" \"\n"
      "\"twice\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"B\"\n"
      "msgstr \"b\"\n"
      "msgid \"C\"\n"
      "msgstr \"\"\n",
      "t.po");
  EXPECT_EQ(HeaderField(cat.Header, "Plural-Forms"), "nplurals=2; plural=(n != 1);");
  ASSERT_EQ(cat.Entries.size(), 3u);
  EXPECT_EQ(cat.Entries[0].Id, "GUI_Trophy1 Text1 ");  // trailing blank kept
  EXPECT_EQ(cat.Entries[0].Text, "Say \"hi\" twice");
  EXPECT_FALSE(cat.Entries[0].Fuzzy);
  // The fuzzy flag belongs to the next msgid alone: B takes it and C, right behind, must not
  // inherit it.
  EXPECT_TRUE(cat.Entries[1].Fuzzy);
  EXPECT_FALSE(cat.Entries[2].Fuzzy);
  EXPECT_EQ(cat.Entries[2].Line, 15);
  EXPECT_TRUE(cat.Entries[2].Text.empty());
}

TEST(LocalePoReader, RejectsBrokenSourcesWithTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"msgid \"a\nmsgstr \"b\"\n", "x.po:1: unterminated string"},
      {"msgid \"a\"\n\"b\"\nfoo \"c\"\n", "x.po:3: unknown keyword 'foo'"},
      {"msgstr \"b\"\n", "x.po:1: msgstr without msgid"},
      {"msgid \"a\\q\"\n", "x.po:1: unknown escape \\q"},
      {"\"b\"\n", "x.po:1: string without a keyword"},
      {"msgid \"a\" x\n", "x.po:1: text after the string"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParsePo(text, "x.po");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const PoError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(LocaleSourceScan, FindsOnlyLiteralTrCalls) {
  // Passed over are MyTr and Tree, where Tr is part of a longer name, Tr(name) with no literal,
  // and the GameProgress call, where + follows the literal instead of a closing parenthesis.
  const auto found = FindTrLiterals(
      "auto a = Tr(\"GUI_Menu Play\");\n"
      "auto b = Tr( \"GUI_Trophy1 Text1 \" ) + Tr(\n   \"Say \\\"x\\\"\");\n"
      "auto c = MyTr(\"no\"); auto d = Tr(name); Tree(\"no\");\n"
      "x = Tr(\"GameStory Text1\") + \" \" + name;\n"
      "y = Tr(\"GameProgress \" + word); z = Tr(\"GUI_Menu \"\n \"Exit\");\n");
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[0].Id, "GUI_Menu Play");
  EXPECT_EQ(found[1].Id, "GUI_Trophy1 Text1 ");
  EXPECT_EQ(found[2].Id, "Say \"x\"");
  EXPECT_EQ(found[2].Line, 2);
  EXPECT_EQ(found[3].Id, "GameStory Text1");
  EXPECT_EQ(found[3].Line, 5);
  EXPECT_EQ(found[4].Id, "GUI_Menu Exit");  // adjacent literals join
}

TEST(LocaleFontRepertoire, CoversLatin1AndWindows1250Only) {
  for (char32_t c : {U'a', U'~', U'ä', U'ß', U'°', U'Á', U'č', U'Ł', U'ő', U'…', U'€'}) {
    EXPECT_TRUE(FontsCover(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'\t', U'\n', char32_t{0x7F}, char32_t{0x85}, U'ẞ', U'ğ', U'→', U'✓'}) {
    EXPECT_FALSE(FontsCover(c)) << static_cast<unsigned>(c);
  }
  // DecodeUtf8 clears its output first, so one vector serves all four calls. C0 AF would decode to
  // 0x2F, which fits in one byte, and ED A0 80 to 0xD800.
  std::vector<char32_t> cps;
  EXPECT_FALSE(DecodeUtf8("\xC3", cps));          // cut short
  EXPECT_FALSE(DecodeUtf8("\xC0\xAF", cps));      // overlong
  EXPECT_FALSE(DecodeUtf8("\xED\xA0\x80", cps));  // surrogate
  ASSERT_TRUE(DecodeUtf8("Grüße", cps));
  EXPECT_EQ(cps.size(), 5u);
}

// ---------------------------------------------------------------- the catalogues

TEST(LocaleCatalogues, HaveHeadersForUtf8AndPluralForms) {
  for (const auto& lang : kLanguages) {
    const PoCatalog& cat = Catalogue(lang);
    // gettext reads the charset from this field to convert texts for output, so a wrong value
    // would garble umlauts even in a file that is valid UTF-8.
    EXPECT_EQ(HeaderField(cat.Header, "Content-Type"), "text/plain; charset=UTF-8") << lang;
    EXPECT_EQ(HeaderField(cat.Header, "Language"), lang);
    EXPECT_EQ(HeaderField(cat.Header, "Plural-Forms"), "nplurals=2; plural=(n != 1);") << lang;
  }
}

TEST(LocaleCatalogues, TranslateExactlyTheSameIdentifiers) {
  const auto en = Ids(Catalogue("en"));
  const auto de = Ids(Catalogue("de"));
  for (const auto& id : en) EXPECT_TRUE(de.count(id)) << "only in en.po: " << Quoted(id);
  for (const auto& id : de) EXPECT_TRUE(en.count(id)) << "only in de.po: " << Quoted(id);
}

TEST(LocaleCatalogues, EveryEntryIsUniqueFinishedAndClean) {
  for (const auto& lang : kLanguages) {
    std::set<std::string> seen;
    for (const auto& e : Catalogue(lang).Entries) {
      const std::string where = lang + ".po:" + std::to_string(e.Line) + " " + Quoted(e.Id);
      EXPECT_TRUE(seen.insert(e.Id).second) << where << " appears twice";
      // msgfmt leaves out untranslated entries, and gettext would then return the identifier
      // itself.
      EXPECT_FALSE(e.Text.empty()) << where << " has no translation";
      EXPECT_FALSE(e.Fuzzy) << where << " is fuzzy (msgfmt would drop it)";
      // A context becomes part of the key in the compiled file, so a plain dgettext with the
      // identifier would not find such an entry.
      EXPECT_TRUE(e.Context.empty()) << where << " has a context the game never asks for";
      // The game puts blanks, names and numbers around the texts itself.
      if (!e.Text.empty()) {
        // front() and back() are undefined on an empty string, hence the check above.
        EXPECT_NE(e.Text.front(), ' ') << where << " starts with a blank";
        EXPECT_NE(e.Text.back(), ' ') << where << " ends with a blank";
        EXPECT_EQ(e.Text.find_first_of("\t\n\r"), std::string::npos) << where << " holds a control character";
      }
    }
  }
}

TEST(LocaleCatalogues, TextsUseOnlyCharactersTheFontsDraw) {
  for (const auto& lang : kLanguages) {
    for (const auto& e : Catalogue(lang).Entries) {
      std::vector<char32_t> cps;
      ASSERT_TRUE(DecodeUtf8(e.Text, cps)) << lang << ".po:" << e.Line << " is not UTF-8";
      for (char32_t c : cps) {
        EXPECT_TRUE(FontsCover(c)) << lang << ".po:" << e.Line << " " << Quoted(e.Id) << ": U+"
                                   << std::hex << static_cast<unsigned>(c) << " is not in the fonts";
      }
    }
  }
}

// Widths in characters, measured for the small font at about 9 pixels a letter and the
// big font at about 16: a button caption must stay inside its 150-pixel button, a
// dialog line inside its panel, a story line inside the screen.
struct WidthRule {
  const char* Pattern;  // regular expression on the identifier
  size_t MaxChars;
};
// The first matching rule wins, so special cases must stand before general ones. "GUI_Menu Play"
// matches both the button rule with 12 and "GUI_.*" with 46, and gets 12 because that rule comes
// earlier; "GUI_Play Play" is caught sooner still by the list with 20. "GameOver GAME OVER" gets
// 24, while "GameOver Try again!", having lower-case letters, goes on to 40.
const std::vector<WidthRule> kWidthRules = {
    {"GUI_Gameplay Menu", 8},  // small in-game button
    {"GUI_Menu Credits", 14},  // text-only small button
    {"GUI_Menu Welcome", 14},  // a name follows
    {"GUI_(Options Options|Exit Exit|Restart Restart|OptionsCredits Credits|HighScores HighScores|"
     "MyProfiles Profiles|NewProfile New Profile|NewProfile Welcome|NewProfile_WrongName Conflict|"
     "DeleteProfile Delete|Play Play|NewGame New Game|Tutorial Tutorial|GameplayReady Pause|"
     "BackToMainMenu BackToMainMenu|Hint1 Hint|Trophy Hint)",
     20},
    {"GUI_Options (FullScreen|Widescreen|CustomCursors)|GUI_Tutorial Don't Show Again", 18},
    {"GUI_Options (Music|Sound):", 15},
    {"GUI_.*(Yes|No|OK|Done|Delete|Create|Continue|New Game|Next|Go|Play|Exit|Options|"
     "Back To Main Menu|Back To Game|Back To Menu|HighScores)",
     12},
    {"GUI_(Hint\\d|Trophy\\d|Play|GameplayReady Pause|NewProfile ).*", 40},
    {"GUI_.*", 46},
    {"GameStory Title", 26},
    {"GameStory2? Text1", 40},  // a name follows
    {"GameStory2? Text\\d", 64},
    {"GameProgress \\w+ \\d+", 44},
    {"GameProgress.*", 16},
    {"Credits .*", 40},
    {"MouseSteering .*", 14},
    {"HIGHSCORE .*", 16},
    {"GamePlay (points|energy|stone|life)", 10},
    {"GamePlay SCORE:", 10},
    {"GameplayStatistics (Points|BonusAddons|BonusForEnergy|Total Points|Total BonusAddons|Stones):", 16},
    {"GameplayStatistics .*", 40},
    {"Game(Play|play|Catapult) .*", 24},
    {"Game(Over|End2?) [A-Z ]+", 24},
    {"Game(Over|End2?) .*", 40},
    {"Loading\\.\\.\\.", 18},
};

TEST(LocaleCatalogues, TextsFitTheirControls) {
  for (const auto& lang : kLanguages) {
    for (const auto& e : Catalogue(lang).Entries) {
      const WidthRule* rule = nullptr;
      for (const auto& r : kWidthRules) {
        if (std::regex_match(e.Id, std::regex(r.Pattern))) {
          rule = &r;
          break;
        }
      }
      // ASSERT and not EXPECT, since rule is read on the next line. It also forces each new group
      // of identifiers to get a limit.
      ASSERT_NE(rule, nullptr) << Quoted(e.Id) << " has no width rule; add one for its control";
      EXPECT_LE(CodePoints(e.Text), rule->MaxChars)
          << lang << ".po:" << e.Line << " " << Quoted(e.Text) << " is too wide for its control";
    }
  }
}

// ---------------------------------------------------------------- coverage

TEST(LocaleCoverage, EveryIdentifierTheGameShowsIsTranslated) {
  const std::string listPath = kLocaleSources + "/identifiers.txt";
  const auto ids = ParseIdentifierList(ReadFile(listPath), listPath);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(ids.empty());
  std::set<std::string> unique;
  for (const auto& id : ids) {
    EXPECT_TRUE(unique.insert(id).second) << Quoted(id) << " listed twice";
    for (const auto& lang : kLanguages) {
      // Presence is enough here; an empty text still counts as found and is caught by the test of
      // finished entries.
      EXPECT_NE(Catalogue(lang).Find(id), nullptr) << Quoted(id) << " has no " << lang << " text";
    }
  }
  // The patterns the game builds at run time are all listed.
  for (const char* continent :
       {"europe", "northamerica", "southamerica", "antarctica", "africa", "asia", "australia"}) {
    // Seven continents with ten lines each make 70 identifiers, from "GameProgress europe 1" to
    // "GameProgress australia 10".
    for (int line = 1; line <= 10; ++line) {
      const std::string id = std::string("GameProgress ") + continent + " " + std::to_string(line);
      EXPECT_TRUE(unique.count(id)) << Quoted(id) << " missing from the list";
    }
  }
  // Sixteen identifiers, each with a blank at its end that belongs to the key: without it the
  // exact comparison would fail.
  for (int k = 1; k <= 8; ++k) {
    for (int line = 1; line <= 2; ++line) {
      const std::string id = "GUI_Trophy" + std::to_string(k) + " Text" + std::to_string(line) + " ";
      EXPECT_TRUE(unique.count(id)) << Quoted(id) << " missing from the list";
    }
  }
}

TEST(LocaleCoverage, EveryTrLiteralInTheSourcesIsTranslated) {
  size_t files = 0;
  for (const char* top : {"engine", "game"}) {
    const fs::path root = fs::path(SENTINEL_SOURCE_DIR) / top;
    // The iterator throws on a missing directory; skipping it here leaves the file count at the
    // end to notice when neither tree yields a source.
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
      ++files;
      // The scan does not parse C++, so a Tr call with a literal inside a comment needs a
      // translation too.
      for (const auto& lit : FindTrLiterals(ReadFile(entry.path().string()))) {
        for (const auto& lang : kLanguages) {
          EXPECT_NE(Catalogue(lang).Find(lit.Id), nullptr)
              << fs::relative(entry.path(), SENTINEL_SOURCE_DIR).string() << ":" << lit.Line << " Tr("
              << Quoted(lit.Id) << ") has no " << lang << " text";
        }
      }
    }
  }
  EXPECT_GT(files, 0u) << "no sources found under " << SENTINEL_SOURCE_DIR;
}

// ---------------------------------------------------------------- run time

// The game selects its language itself, on machines that may have only the C locales:
// LC_MESSAGES must not be plain "C" (glibc then ignores LANGUAGE), C.UTF-8 always exists;
// the output codeset is fixed to UTF-8 because LC_CTYPE may still be "C".
void SelectCatalogue(const std::string& lang) {
  // A failed ASSERT leaves this function but not its caller, which goes on with the lookups and
  // reports those as well.
  ASSERT_NE(std::setlocale(LC_MESSAGES, "C.UTF-8"), nullptr) << "no C.UTF-8 locale";
  // The last argument 1 overwrites an existing value; with 0 the switch from "de" to "en" would
  // keep "de".
  setenv("LANGUAGE", lang.c_str(), 1);
  ASSERT_NE(bindtextdomain("sentinel", kLocaleBuilt.c_str()), nullptr);
  ASSERT_NE(bind_textdomain_codeset("sentinel", "UTF-8"), nullptr);
  textdomain("sentinel");  // also drops texts cached for the previous language
}

TEST(LocaleRuntime, BuiltCataloguesAnswerEveryIdentifierInBothLanguages) {
  for (const auto& lang : kLanguages) {
    // bindtextdomain does not complain about a missing file and lookups would just return
    // identifiers, so this check names the real cause first.
    ASSERT_TRUE(fs::exists(kLocaleBuilt + "/" + lang + "/LC_MESSAGES/sentinel.mo")) << "catalogue not built";
  }
  // Switch back and forth: a language change at run time must take effect at once.
  for (const auto& lang : {"de", "en", "de"}) {
    // German comes twice so that going back to a catalogue loaded earlier is tested, not just
    // first loading.
    SelectCatalogue(lang);
    for (const auto& e : Catalogue(lang).Entries) {
      // Compares the compiled catalogue with the parsed source, so an outdated .mo file shows up
      // as differing texts.
      EXPECT_EQ(std::string(dgettext("sentinel", e.Id.c_str())), e.Text) << lang << " " << Quoted(e.Id);
    }
  }
  SelectCatalogue("de");
  EXPECT_STREQ(dgettext("sentinel", "GUI_Menu Play"), "Spielen");
  EXPECT_STREQ(dgettext("sentinel", "GameStory Title"), "Der W\u00e4chter von Marisol");
  EXPECT_STREQ(dgettext("sentinel", "No such identifier"), "No such identifier");
}

}  // namespace
