#pragma once
// INI text held in memory: parsed from a string, queried and edited, written back to a
// string. Used for every INI text the game keeps inside its packed-stream containers
// (configuration, splash list, saves, levels, animation sets).
//
// Lookup of sections and keys ignores ASCII letter case. Sections and keys keep the
// order in which they were first read or written.
//
// Text format, one item a line (LF or CRLF):
//   [Section]
//   Key=Value
//   ; comment      (also '#'; whole lines only, so ';' inside a value is plain text)
// Blanks around section names, keys and values are ignored. A value that cannot be
// written plainly (leading or trailing blanks, control characters such as a newline,
// or a leading double quote) is written in double quotes with backslash escapes:
//   \"  \\  \n  \r  \t  \xHH
// Everything else, including '=', ';', '[', ']', inner quotes and UTF-8 letters, is
// written as it stands, so hand-written files stay readable and any stored value reads
// back unchanged.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised by Parse for text that is not INI (an unclosed section header, a line that is
// neither a section, a key=value pair nor a comment, a broken quoted value).
class EIniFormat : public std::runtime_error {
 public:
  EIniFormat(int line, const std::string& what);
  int Line() const { return line_; }

 private:
  int line_;
};

class TKSIniFile {
 public:
  TKSIniFile() = default;

  // Replaces the contents with the parsed text; raises EIniFormat on damaged text
  // (the contents are then left empty). A UTF-8 byte-order mark is skipped.
  void Parse(std::string_view text);
  static TKSIniFile FromText(std::string_view text);
  // The whole contents as INI text, sections and keys in their stored order.
  std::string ToText() const;

  void Clear();

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // Decimal integer with an optional sign; anything else (or out of range) gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // An integer; non-zero is true. A value that is not a number gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
  // Decimal number with '.' as separator, whatever the locale.
  double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;

  // Section and key names must be non-empty, without line breaks, without surrounding
  // blanks; a key may not contain '=' nor start with '[', ';' or '#', a section may not
  // contain ']'. Anything else raises std::invalid_argument. Values may be anything.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // 1 or 0
  void WriteFloat(std::string_view section, std::string_view key, double value);  // shortest exact form

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Keys of the section in stored order (empty when the section does not exist).
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::string> ReadSections() const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  struct Entry {
    std::string Key;
    std::string Value;
  };
  struct Section {
    std::string Name;
    std::vector<Entry> Entries;
  };

  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  const std::string* FindValue(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
};
