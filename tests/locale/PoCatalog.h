#pragma once
// A small reader of gettext .po sources and helpers the catalogue tests share.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct PoEntry {
  std::string Context;  // msgctxt, empty when absent
  std::string Id;
  std::string Text;     // msgstr (or msgstr[0])
  bool Fuzzy = false;
  bool Plural = false;
  int Line = 0;         // line of the msgid
};

struct PoCatalog {
  std::string Header;           // msgstr of the empty msgid
  std::vector<PoEntry> Entries;  // every entry but the header, in file order

  // Text for an id (first entry with that id), or nullptr.
  const PoEntry* Find(std::string_view id) const;
};

class PoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses .po text; `origin` names the source in error messages ("de.po:12: ...").
PoCatalog ParsePo(std::string_view text, const std::string& origin);
PoCatalog LoadPo(const std::string& path);

// The value of one header field ("Content-Type"), or empty.
std::string HeaderField(const std::string& header, std::string_view field);

// Decodes UTF-8; false on a malformed, overlong or surrogate sequence.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

// True for characters the game's bitmap fonts carry: printable ASCII, Latin-1 and
// the letters and signs of Windows-1250.
bool FontsCover(char32_t c);

// Literal arguments of Tr("...") calls in C++ source text, with their line numbers.
struct TrLiteral {
  std::string Id;
  int Line = 0;
};
std::vector<TrLiteral> FindTrLiterals(std::string_view source);

// Quoted identifiers of a list file: one "..." per line, '#' comments and blank lines.
std::vector<std::string> ParseIdentifierList(std::string_view text, const std::string& origin);

std::string ReadFile(const std::string& path);
