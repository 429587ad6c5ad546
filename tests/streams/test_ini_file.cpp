/*
 * Exercises TKSIniFile from text to values and back: FromText or Parse reads, the Read calls look
 * up values and fall back to the caller's default, the Write calls fill an object, and ToText
 * produces text that must parse to the same values. Names of sections and keys match without
 * regard to letter case, while the stored spelling is kept. Damaged text raises EIniFormat and
 * names that cannot be stored raise std::invalid_argument.
 */
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "streams/KSIniFile.h"

namespace {

TEST(IniFile, ReadsHandWrittenText) {
  const auto ini = TKSIniFile::FromText(
      "\xEF\xBB\xBF; comment\r\n"
      "[GENERAL]\r\n"
      "  Title = Sentinel of Marisol  \r\n"
      "gmUser=1\r\n"
      "R=255\n"
      "# another comment\n"
      "\n"
      "[ splashes ]\n"
      "Count=2\n"
      "Speed=0.25\n"
      "Bad=12abc\n"
      "Title=second occurrence\n"
      "[general]\n"
      "Extra=x\n");
  // The byte order mark, the CRLF endings and the spaces around the value are dropped, and the
  // Title in the other section does not interfere.
  EXPECT_EQ(ini.ReadString("general", "TITLE", "Game"), "Sentinel of Marisol");
  EXPECT_TRUE(ini.ReadBool("GENERAL", "gmUser", false));
  EXPECT_EQ(ini.ReadInteger("GENERAL", "r", 0), 255);
  EXPECT_EQ(ini.ReadInteger("SPLASHES", "Count", 0), 2);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("SPLASHES", "Speed", 1.0), 0.25);
  EXPECT_EQ(ini.ReadString("GENERAL", "Extra", ""), "x");  // a repeated section continues
  // The first spelling of a section name wins, so the later [general] adds no second entry, and "[
  // splashes ]" loses its inner spaces.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"GENERAL", "splashes"}));
  EXPECT_EQ(ini.ReadSection("splashes"), (std::vector<std::string>{"Count", "Speed", "Bad", "Title"}));
}

TEST(IniFile, NumbersAndDefaults) {
  const auto ini = TKSIniFile::FromText(
      "[S]\nA=-42\nB=+7\nC=12abc\nD=\nE=99999999999\nF=0x10\nG= 3 \nH=1.5e3\nI=,5\nJ=nan\nK=2\n");
  const struct {
    const char* Key;
    int Integer;
    double Float;
  } cases[] = {
      {"A", -42, -42.0}, {"B", 7, 7.0},   {"C", -1, -1.0}, {"D", -1, -1.0},    {"E", -1, 99999999999.0}, {"F", -1, -1.0},
      {"G", 3, 3.0},     {"H", -1, 1500}, {"I", -1, -1.0}, {"J", -1, -1.0},    {"missing", -1, -1.0},
  };
  // Both reads use -1 as the default, so -1 in the table means the text was refused. 99999999999
  // is too big for an int but fine as a double, and 1.5e3 gives 1500 through ReadFloat but the
  // default through ReadInteger.
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("S", c.Key, -1), c.Integer) << c.Key;
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", c.Key, -1.0), c.Float) << c.Key;
  }
  EXPECT_TRUE(ini.ReadBool("S", "K", false));    // non-zero is true
  EXPECT_FALSE(ini.ReadBool("S", "missing", false));
  EXPECT_TRUE(ini.ReadBool("S", "C", true));     // not a number: the default
  EXPECT_FALSE(TKSIniFile::FromText("[S]\nZ=0\n").ReadBool("S", "Z", true));
}

TEST(IniFile, WriterKeepsOrderAndReadsBack) {
  TKSIniFile ini;
  ini.WriteString("Profiles", "Count", "2");
  ini.WriteInteger("Profiles", "Actual", -1);
  ini.WriteBool("Settings", "Fullscreen", true);
  ini.WriteBool("Settings", "VSync", false);
  ini.WriteFloat("Settings", "Gamma", 0.1);
  ini.WriteInteger("profiles", "COUNT", 3);  // same key, other letter case: replaced in place
  // Each section ends with a blank line, and Count stays first although its new value was written
  // last.
  EXPECT_EQ(ini.ToText(), "[Profiles]\nCount=3\nActual=-1\n\n[Settings]\nFullscreen=1\nVSync=0\nGamma=0.1\n\n");
  const auto back = TKSIniFile::FromText(ini.ToText());
  EXPECT_DOUBLE_EQ(back.ReadFloat("Settings", "Gamma", 0), 0.1);
  EXPECT_EQ(back.ReadInteger("Profiles", "Actual", 0), -1);

  // Floats are written with '.' and in their shortest exact form.
  TKSIniFile floats;
  const double samples[] = {0.1, -2.5, 1e-300, 123456789.125, 3.4028234663852886e38, 0.0};
  for (std::size_t i = 0; i < std::size(samples); ++i) floats.WriteFloat("F", "V" + std::to_string(i), samples[i]);
  const auto floatsBack = TKSIniFile::FromText(floats.ToText());
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    // Compared exactly, not within a tolerance. The default -1.0 is not among the samples, so a
    // value that failed to read cannot pass.
    EXPECT_EQ(floatsBack.ReadFloat("F", "V" + std::to_string(i), -1.0), samples[i]);
  }
  EXPECT_EQ(floats.ReadString("F", "V1", ""), "-2.5");
}

TEST(IniFile, HostileValuesRoundTrip) {
  const std::vector<std::string> values = {
      "",
      " leading",
      "trailing ",
      "  ",
      "\t tab",
      "a=b=c",
      "; not a comment",
      "# not a comment",
      "[Section]",
      "]",
      "\"quoted\"",
      "\"",
      "in \"the\" middle",
      "ends with quote\"",
      "back\\slash\\",
      "\\n literally",
      "line\nbreak",
      "cr\rlf\r\n",
      std::string("nul\0byte", 8),
      "\x01\x1F\x7F",
      "Żółć gęślą jaźń",
      "Ärger über Öl",
      "日本語",
      "\"\\x41\"",
  };
  TKSIniFile ini;
  for (std::size_t i = 0; i < values.size(); ++i) ini.WriteString("Profiles", "Name" + std::to_string(i), values[i]);
  const std::string text = ini.ToText();
  const auto back = TKSIniFile::FromText(text);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The first value is an empty string, so the default has to be a text that none of the values
    // uses; otherwise a lost key would look the same.
    EXPECT_EQ(back.ReadString("Profiles", "Name" + std::to_string(i), "<missing>"), values[i]) << "value " << i;
  }
  // Plain values stay plain for people reading the file.
  EXPECT_NE(text.find("Name5=a=b=c\n"), std::string::npos);
  EXPECT_NE(text.find("Name20=Żółć gęślą jaźń\n"), std::string::npos);
  EXPECT_NE(text.find("Name12=in \"the\" middle\n"), std::string::npos);
}

TEST(IniFile, SectionsAndKeys) {
  auto ini = TKSIniFile::FromText("[A]\nx=1\ny=2\n[B]\nz=3\n");
  EXPECT_TRUE(ini.SectionExists("a"));
  EXPECT_FALSE(ini.SectionExists("C"));
  EXPECT_TRUE(ini.ValueExists("A", "Y"));
  EXPECT_FALSE(ini.ValueExists("A", "z"));
  EXPECT_TRUE(ini.ReadSection("C").empty());
  ini.DeleteKey("A", "X");
  EXPECT_EQ(ini.ReadSection("A"), std::vector<std::string>{"y"});
  ini.EraseSection("a");
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(ini.ToText(), "[B]\nz=3\n\n");
  ini.Clear();
  EXPECT_EQ(ini.ToText(), "");
}

TEST(IniFile, DamagedTextRaises) {
  const char* const damaged[] = {
      "[GENERAL\nTitle=x\n",
      "[GENERAL]\njust words\n",
      "[GENERAL]\n=value\n",
      "Title=before any section\n",
      "[GENERAL]\nTitle=\"unterminated\n",
      "[GENERAL]\nTitle=\"bad \\q escape\"\n",
      "[GENERAL]\nTitle=\"inner \" quote\"\n",
      "[GENERAL]\nTitle=\"\\x4\"\n",
  };
  for (const char* text : damaged) {
    TKSIniFile ini;
    EXPECT_THROW(ini.Parse(text), EIniFormat) << text;
    // Several of these texts have a good [GENERAL] line before the bad one, yet a failed Parse
    // must leave no sections behind.
    EXPECT_TRUE(ini.ReadSections().empty());
  }
  try {
    TKSIniFile().Parse("[A]\nok=1\nbroken\n");
  } catch (const EIniFormat& error) {
    // Lines count from 1: "[A]" is 1, "ok=1" is 2 and "broken" is 3.
    EXPECT_EQ(error.Line(), 3);
  }
}

TEST(IniFile, WriterRefusesNamesItCannotStore) {
  TKSIniFile ini;
  // Written as they stand, these would not read back as the same key: "a=b" would split at the
  // first '=', " padded" would lose its space and ";c" would become a comment.
  for (const char* key : {"", "a=b", " padded", "line\nbreak", "[x", ";c", "#c"}) {
    EXPECT_THROW(ini.WriteString("S", key, "v"), std::invalid_argument) << key;
  }
  for (const char* section : {"", "a]b", "x\n", " s"}) {
    EXPECT_THROW(ini.WriteString(section, "k", "v"), std::invalid_argument) << section;
  }
  EXPECT_NO_THROW(ini.WriteString("Box 1", "Name 0", "ok"));
}

}  // namespace
