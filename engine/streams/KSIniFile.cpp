/*
 * Reads INI text into an ordered list of sections with their key and value entries, answers typed
 * lookups on it and writes it back as text. Parsing and the write methods fill the same list; the
 * typed readers go through FindValue and the typed writers through WriteString, so name matching,
 * name checks and defaults are each settled in one place. Names match without regard to ASCII
 * case. Values that plain text could not carry are quoted and escaped on output and decoded again
 * by the parser, so the quoting and unquoting helpers must change together.
 */
#include "KSIniFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The number a whole value spells (blanks around it and one leading '+' allowed);
// nothing when any of the text is left over or the number does not fit.
template <typename TNumber, typename... TFormat>
std::optional<TNumber> ParseNumber(std::string_view value, TFormat... format) {
  // std::from_chars takes neither leading blanks nor a '+', so both are removed first.
  std::string_view text = TrimBlanks(value);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  TNumber result{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result, format...);
  // Parsing stops at the first character that does not fit, so "12px" yields 12 with end at the
  // 'p' and is refused here; a number out of range arrives as an error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return result;
}

// Folds A to Z without consulting the locale; bytes of non-ASCII letters pass unchanged and so
// must match exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal is given no end for b and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool IsControl(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20, so
  // UTF-8 text would count as control characters without this cast.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool NeedsQuotes(std::string_view value) {
  // An empty value stays bare: "key=" reads back as empty.
  if (value.empty()) return false;
  // The parser trims outer blanks and takes a leading quote as the start of a quoted value, so
  // such values would come back changed or be refused if written bare.
  if (IsBlank(value.front()) || IsBlank(value.back()) || value.front() == '"') return true;
  return std::any_of(value.begin(), value.end(), IsControl);
}

std::string QuoteValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : value) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (IsControl(c)) {
          const auto u = static_cast<unsigned char>(c);
          // Two digits are written even for small codes, byte 7 giving \x07, because the decoder
          // consumes exactly two and leaves what follows as text.
          out += "\\x";
          out += kHex[u >> 4];
          out += kHex[u & 0x0F];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = FoldCase(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes a quoted value (text holds the quotes); false for a broken one.
bool UnquoteValue(std::string_view text, std::string& out) {
  // The size test refuses a lone quote, which would otherwise serve as both the opening and the
  // closing one.
  if (text.size() < 2 || text.back() != '"') return false;
  text = text.substr(1, text.size() - 2);
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return false;  // an inner quote must be escaped
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it means the closing quote was itself escaped, as in "abc\".
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // i stands on the 'x', so both digits must lie at i + 1 and i + 2 within the text.
        if (i + 2 >= text.size()) return false;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>((high << 4) | low);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void CheckName(std::string_view name, bool isKey) {
  // Names are written without quoting, so whatever the parser would trim, split or take for a
  // header or comment is refused. The empty test comes first because front() needs a character.
  const bool bad = name.empty() || HasLineBreak(name) || TrimBlanks(name).size() != name.size() ||
                   (isKey ? (name.find('=') != std::string_view::npos || name.front() == '[' || name.front() == ';' || name.front() == '#')
                          : name.find(']') != std::string_view::npos);
  if (bad) {
    throw std::invalid_argument(std::string(isKey ? "Invalid INI key: " : "Invalid INI section: ") + std::string(name));
  }
}

}  // namespace

EIniFormat::EIniFormat(int line, const std::string& what)
    : std::runtime_error("INI text line " + std::to_string(line) + ": " + what), line_(line) {}

TKSIniFile TKSIniFile::FromText(std::string_view text) {
  TKSIniFile ini;
  ini.Parse(text);
  return ini;
}

// Replaces the previous contents, which are gone even when the text turns out to be broken.
void TKSIniFile::Parse(std::string_view text) {
  sections_.clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Section* current = nullptr;
  int lineNumber = 0;
  try {
    while (!text.empty()) {
      // Counted before blank and comment lines are skipped, so an error names the line's one-based
      // place in the text.
      ++lineNumber;
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      line = TrimBlanks(line);
      if (line.empty() || line.front() == ';' || line.front() == '#') continue;
      if (line.front() == '[') {
        if (line.back() != ']') throw EIniFormat(lineNumber, "unclosed section header");
        // The line begins with '[' and ends with ']', so it has at least two characters and the
        // subtraction cannot wrap.
        const std::string_view name = TrimBlanks(line.substr(1, line.size() - 2));
        // A repeated header, in whatever case, continues the earlier section instead of opening a
        // second one.
        current = FindSection(name);
        if (current == nullptr) {
          sections_.push_back({std::string(name), {}});
          // Taken anew after the insertion, since growing the list may move the sections and leave
          // older pointers dangling.
          current = &sections_.back();
        }
        continue;
      }
      // The first '=' divides the line, so "a=b=c" gives key a with value b=c.
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) throw EIniFormat(lineNumber, "expected key=value");
      const std::string_view key = TrimBlanks(line.substr(0, equals));
      if (key.empty()) throw EIniFormat(lineNumber, "empty key");
      if (current == nullptr) throw EIniFormat(lineNumber, "key outside of a section");
      const std::string_view rawValue = TrimBlanks(line.substr(equals + 1));
      std::string value;
      if (!rawValue.empty() && rawValue.front() == '"') {
        if (!UnquoteValue(rawValue, value)) throw EIniFormat(lineNumber, "broken quoted value");
      } else {
        // Backslashes in an unquoted value are ordinary text; escapes count only between quotes.
        value = rawValue;
      }
      // The first occurrence of a key counts, as for every reader of these texts.
      const bool known = std::any_of(current->Entries.begin(), current->Entries.end(),
                                     [&](const Entry& e) { return SameName(e.Key, key); });
      // A repeated key is dropped only after its value was decoded, so a broken quoted value
      // raises an error even there.
      if (!known) current->Entries.push_back({std::string(key), std::move(value)});
    }
  } catch (...) {
    // The caller sees either the whole text or no sections, never the part before the error.
    sections_.clear();
    throw;
  }
}

// Sections and entries come out in the order they are held. Comments and repeated keys of a parsed
// text were not stored, so they do not reappear.
std::string TKSIniFile::ToText() const {
  std::string out;
  for (const auto& section : sections_) {
    out += '[';
    out += section.Name;
    out += "]\n";
    for (const auto& entry : section.Entries) {
      out += entry.Key;
      out += '=';
      out += NeedsQuotes(entry.Value) ? QuoteValue(entry.Value) : entry.Value;
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

void TKSIniFile::Clear() { sections_.clear(); }

const TKSIniFile::Section* TKSIniFile::FindSection(std::string_view name) const {
  for (const auto& section : sections_) {
    if (SameName(section.Name, name)) return &section;
  }
  return nullptr;
}

TKSIniFile::Section* TKSIniFile::FindSection(std::string_view name) {
  // The cast takes off only the const that as_const put on; the object itself is not const here.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

// Null means that the section or the key is absent. An empty value gives a pointer to an empty
// string, so ReadString returns that and not its default. The pointer leads into the stored entry
// and must not be kept across changes.
const std::string* TKSIniFile::FindValue(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return nullptr;
  for (const auto& entry : found->Entries) {
    if (SameName(entry.Key, key)) return &entry.Value;
  }
  return nullptr;
}

std::string TKSIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  const std::string* value = FindValue(section, key);
  return value != nullptr ? *value : std::string(defaultValue);
}

int TKSIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::string* value = FindValue(section, key);
  if (value == nullptr) return defaultValue;
  // Text that is not wholly an integer counts as absent: "7.5" gives the default.
  return ParseNumber<int>(*value, 10).value_or(defaultValue);
}

bool TKSIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // Only numbers are understood: "2" is true, while a word such as "true" gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TKSIniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
  const std::string* value = FindValue(section, key);
  if (value == nullptr) return defaultValue;
  const std::optional<double> number = ParseNumber<double>(*value, std::chars_format::general);
  // std::from_chars also accepts "inf" and "nan", which callers are spared by this test.
  if (!number || !std::isfinite(*number)) return defaultValue;
  return *number;
}

void TKSIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Both names are checked before anything changes, so a refused key does not leave a new empty
  // section behind.
  CheckName(section, false);
  CheckName(key, true);
  Section* target = FindSection(section);
  if (target == nullptr) {
    sections_.push_back({std::string(section), {}});
    target = &sections_.back();
  }
  for (auto& entry : target->Entries) {
    if (SameName(entry.Key, key)) {
      // The entry keeps its place and the spelling of its key; only the value changes.
      entry.Value = value;
      return;
    }
  }
  target->Entries.push_back({std::string(key), std::string(value)});
}

void TKSIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TKSIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TKSIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, 0.1
  // as "0.1", whatever the locale. It adds no terminator, so the length comes from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  WriteString(section, key, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

bool TKSIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TKSIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindValue(section, key) != nullptr;
}

// Returns copies, so the caller may delete keys while going through them. A missing section and an
// empty one both give an empty list.
std::vector<std::string> TKSIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* found = FindSection(section)) {
    for (const auto& entry : found->Entries) keys.push_back(entry.Key);
  }
  return keys;
}

std::vector<std::string> TKSIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& section : sections_) names.push_back(section.Name);
  return names;
}

void TKSIniFile::EraseSection(std::string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return SameName(s.Name, section); });
}

// Removing the last key leaves the section in place: SectionExists still finds it and ToText still
// writes its header.
void TKSIniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Section* found = FindSection(section)) {
    std::erase_if(found->Entries, [&](const Entry& e) { return SameName(e.Key, key); });
  }
}
