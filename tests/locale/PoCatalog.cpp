/*
 * Turns gettext .po text into entries and finds translatable literals in C++ source, with the text
 * helpers both jobs need. ParsePo goes line by line, builds one entry at a time and stores it when
 * a comment, the next msgctxt or msgid, or the end of the text closes it. ReadQuoted reads the
 * strings of catalogues, identifier lists and source code alike and throws PoError on bad input;
 * the parsers let that pass to their caller, while FindTrLiterals catches it and moves on. No
 * state is kept between calls.
 */
#include "PoCatalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::string Where(const std::string& origin, int line) {
  return origin + ":" + std::to_string(line) + ": ";
}

// Reads one C-style quoted string starting at text[pos] == '"'; pos ends after it.
std::string ReadQuoted(std::string_view text, size_t& pos, const std::string& where) {
  std::string out;
  // Skips the opening quote without testing it, so the caller must have checked that it is there.
  ++pos;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '"') return out;
    // A raw line break ends in the error below. It can occur just for FindTrLiterals, as the two
    // parsers pass in single lines.
    if (c == '\n') break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= text.size()) break;
    const char e = text[pos++];
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      // Octal and hexadecimal escapes end here too: a catalogue with \x41 is rejected, and a Tr
      // literal with it is skipped.
      default: throw PoError(where + "unknown escape \\" + std::string(1, e));
    }
  }
  throw PoError(where + "unterminated string");
}

// Strips \r as well, so files with Windows line ends parse the same. The result points into the
// text passed in and must not outlive it.
std::string_view Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Windows-1250 characters outside Latin-1.
constexpr std::array<char32_t, 74> kCp1250Extra = {
    0x20AC, 0x201A, 0x201E, 0x2026, 0x2020, 0x2021, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164,
    0x017D, 0x0179, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x2122, 0x0161,
    0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x02C7, 0x02D8, 0x0141, 0x0104, 0x015E, 0x017B,
    0x02DB, 0x0142, 0x0105, 0x015F, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x0102, 0x0139,
    0x0106, 0x010C, 0x0118, 0x011A, 0x010E, 0x0110, 0x0143, 0x0147, 0x0150, 0x0158, 0x016E,
    0x0170, 0x0162, 0x0155, 0x0103, 0x013A, 0x0107, 0x010D, 0x0119, 0x011B, 0x010F, 0x0111,
    0x0144, 0x0148, 0x0151, 0x0159, 0x016F, 0x0171, 0x0163, 0x02D9,
};

}  // namespace

// Compares the whole identifier, trailing blanks included, and ignores Context. The pointer leads
// into Entries, so it is valid while the catalogue lives and its entries do not change.
const PoEntry* PoCatalog::Find(std::string_view id) const {
  for (const auto& e : Entries) {
    if (e.Id == id) return &e;
  }
  return nullptr;
}

PoCatalog ParsePo(std::string_view text, const std::string& origin) {
  PoCatalog cat;
  PoEntry cur;
  bool haveId = false;
  bool pendingFuzzy = false;
  std::string* target = nullptr;  // string the next continuation line extends
  bool headerSeen = false;

  // Closes the entry in progress and does nothing when no msgid has been read. An empty msgid
  // without a context is the header; with a context it is an ordinary entry.
  auto finish = [&]() {
    if (!haveId) return;
    if (cur.Id.empty() && cur.Context.empty()) {
      if (headerSeen) throw PoError(Where(origin, cur.Line) + "second header entry");
      headerSeen = true;
      cat.Header = cur.Text;
    } else {
      cat.Entries.push_back(cur);
    }
    cur = PoEntry{};
    haveId = false;
    // A string line after this point has no entry to extend and must raise an error instead of
    // writing into the fresh one.
    target = nullptr;
  };

  size_t pos = 0;
  int line = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    ++line;
    std::string_view raw = text.substr(pos, end - pos);
    const size_t next = end + 1;
    const std::string where = Where(origin, line);
    const std::string_view s = Trim(raw);

    if (s.empty()) {
      // A blank line ends the string but not the entry, so a msgstr after it still joins its
      // msgid.
      target = nullptr;
    } else if (s[0] == '#') {
      finish();
      if (s.rfind("#,", 0) == 0 && s.find("fuzzy") != std::string_view::npos) pendingFuzzy = true;
      // Without this, the flag of a fuzzy obsolete entry would pass to the next live msgid.
      if (s.rfind("#~", 0) == 0) pendingFuzzy = false;  // obsolete entries are not compiled
    } else if (s[0] == '"') {
      if (target == nullptr) throw PoError(where + "string without a keyword");
      size_t p = 0;
      *target += ReadQuoted(s, p, where);
      if (!Trim(s.substr(p)).empty()) throw PoError(where + "text after the string");
    } else {
      const size_t sp = s.find_first_of(" \t");
      if (sp == std::string_view::npos) throw PoError(where + "keyword without a string");
      const std::string_view keyword = s.substr(0, sp);
      std::string_view rest = Trim(s.substr(sp));
      if (rest.empty() || rest[0] != '"') throw PoError(where + "expected a quoted string");
      size_t p = 0;
      std::string value = ReadQuoted(rest, p, where);
      if (!Trim(rest.substr(p)).empty()) throw PoError(where + "text after the string");

      if (keyword == "msgctxt") {
        finish();
        cur.Context = value;
        cur.Line = line;
        target = &cur.Context;
      } else if (keyword == "msgid") {
        // After a msgctxt haveId is still false, so the context just stored survives.
        if (haveId) finish();
        cur.Id = value;
        // When a msgctxt opened the entry, its line number is kept.
        if (cur.Line == 0) cur.Line = line;
        cur.Fuzzy = pendingFuzzy;
        pendingFuzzy = false;
        haveId = true;
        target = &cur.Id;
      } else if (keyword == "msgid_plural") {
        if (!haveId) throw PoError(where + "msgid_plural without msgid");
        // The plural identifier is checked for syntax, but just this flag is kept.
        cur.Plural = true;
        target = nullptr;
      } else if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
        if (!haveId) throw PoError(where + "msgstr without msgid");
        if (keyword == "msgstr" || keyword == "msgstr[0]") {
          cur.Text = value;
          target = &cur.Text;
        } else {
          target = nullptr;
        }
      } else {
        throw PoError(where + "unknown keyword '" + std::string(keyword) + "'");
      }
    }
    pos = next;
  }
  // The last entry has no following line to close it.
  finish();
  return cat;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PoError("cannot open " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

PoCatalog LoadPo(const std::string& path) { return ParsePo(ReadFile(path), path); }

std::string HeaderField(const std::string& header, std::string_view field) {
  std::istringstream in(header);
  std::string line;
  // The colon keeps "Language" from matching "Language-Team:". The header holds real line breaks
  // by now, because ReadQuoted has turned each \n escape into one.
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::string(Trim(std::string_view(line).substr(prefix.size())));
  }
  return {};
}

bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      c = b0 & 0x07;
    } else {
      return false;
    }
    // Tested before the following bytes are read: for a lone C3, i is 0 and extra 1, and 0 + 1 >=
    // 1 ends the decoding.
    if (i + static_cast<size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: for ü, C3 BC, the lead gives 3, then 3 << 6 is 0xC0 and
      // 0x3C makes it 0xFC.
      c = (c << 6) | (b & 0x3F);
    }
    // Smallest character that needs extra following bytes; a lower value was written longer than
    // necessary.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

bool FontsCover(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xA0 && c <= 0xFF) return true;
  auto in = [c](const auto& table) { return std::find(table.begin(), table.end(), c) != table.end(); };
  return in(kCp1250Extra);
}

std::vector<TrLiteral> FindTrLiterals(std::string_view src) {
  std::vector<TrLiteral> found;
  int line = 1;
  // Goes on one character at a time even after a match, so line breaks inside a call are counted
  // and nested calls are found.
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      continue;
    }
    if (c != 'T' || i + 1 >= src.size() || src[i + 1] != 'r') continue;
    // Tr must be a whole name: not part of MyTr or Tree.
    if (i > 0) {
      // isalnum is undefined for negative values, which a plain char can hold in non-ASCII text.
      const auto p = static_cast<unsigned char>(src[i - 1]);
      if (std::isalnum(p) || p == '_') continue;
    }
    size_t j = i + 2;
    while (j < src.size() && (src[j] == ' ' || src[j] == '\t')) ++j;
    if (j >= src.size() || src[j] != '(') continue;
    ++j;
    while (j < src.size() && (src[j] == ' ' || src[j] == '\t' || src[j] == '\n' || src[j] == '\r')) ++j;
    if (j >= src.size() || src[j] != '"') continue;
    try {
      // The whole argument must be one literal (adjacent literals join); a call such
      // as Tr("GameProgress " + word) builds its id at run time and is not checked here.
      const std::string where = "line " + std::to_string(line) + ": ";
      size_t p = j;
      std::string id;
      while (true) {
        id += ReadQuoted(src, p, where);
        while (p < src.size() && std::isspace(static_cast<unsigned char>(src[p]))) ++p;
        if (p >= src.size() || src[p] != '"') break;
      }
      if (p < src.size() && src[p] == ')') found.push_back({std::move(id), line});
    } catch (const PoError&) {
      // Not a plain literal (raw string, broken code being edited): nothing to check.
    }
  }
  return found;
}

std::vector<std::string> ParseIdentifierList(std::string_view text, const std::string& origin) {
  std::vector<std::string> ids;
  size_t pos = 0;
  int line = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    ++line;
    const std::string_view s = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (s.empty() || s[0] == '#') continue;
    const std::string where = Where(origin, line);
    if (s[0] != '"') throw PoError(where + "expected a quoted identifier");
    size_t p = 0;
    // Blanks inside the quotes stay part of the identifier, and duplicates are kept for the caller
    // to find.
    ids.push_back(ReadQuoted(s, p, where));
    if (!Trim(s.substr(p)).empty()) throw PoError(where + "text after the identifier");
  }
  return ids;
}
