/*
 * Scans text once from left to right and turns each tag into a record of its name, decoded
 * attributes and closing flag. Character data between tags is passed over without a check, and
 * start and end tags are not matched against each other; pairing them is up to the caller. The
 * first error stops the scan: a message with the byte position goes to error and no tags are
 * returned.
 */
#include "kit/KitXml.h"

#include "kit/KitUtf8.h"

#include <charconv>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes from 0x80 up count as name characters, so UTF-8 names pass whole without being decoded.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// Copies raw to out with the five named entities and numeric references replaced; on false, out
// holds only what came before the bad entity.
bool DecodeEntities(std::string_view raw, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    const std::size_t end = raw.find(';', i);
    // An ampersand whose next semicolon is more than 12 bytes on is an error; a full reference
    // such as &#x10FFFF; needs a distance of only 9.
    if (end == std::string_view::npos || end - i > 12) return false;
    const std::string_view entity = raw.substr(i + 1, end - i - 1);
    if (entity == "amp") out += '&';
    else if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string_view digits = entity.substr(hex ? 2 : 1);
      unsigned long code = 0;
      const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // ptr must reach the end, so trailing junk as in &#65x; fails, while &#65; and &#x41; both
      // give A.
      if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty() || code == 0 ||
          code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
      out += KitEncodeCodePoint(static_cast<char32_t>(code));
    } else {
      return false;
    }
    i = end;
  }
  return true;
}

}  // namespace

const std::string* TKitXmlTag::Attribute(std::string_view name) const {
  // The reader keeps duplicate attributes, so the first one written wins here. The returned
  // pointer goes into Attributes and lasts only while that vector is unchanged.
  for (const auto& [key, value] : Attributes)
    if (key == name) return &value;
  return nullptr;
}

std::optional<std::vector<TKitXmlTag>> KitReadXmlTags(std::string_view text, std::string& error) {
  std::vector<TKitXmlTag> tags;
  std::size_t pos = 0;
  const auto fail = [&](const std::string& why) {
    error = "XML error at byte " + std::to_string(pos) + ": " + why + ".";
    return std::nullopt;
  };
  const auto skipTo = [&](std::string_view terminator) {
    const std::size_t end = text.find(terminator, pos);
    if (end == std::string_view::npos) return false;
    pos = end + terminator.size();
    return true;
  };
  while (true) {
    pos = text.find('<', pos);
    if (pos == std::string_view::npos) break;
    const std::string_view rest = text.substr(pos);
    // Comments have to be tested before other declarations, whose skip would end at the first
    // closing bracket inside the comment.
    if (rest.starts_with("<!--")) {
      if (!skipTo("-->")) return fail("unterminated comment");
      continue;
    }
    if (rest.starts_with("<?")) {
      if (!skipTo("?>")) return fail("unterminated processing instruction");
      continue;
    }
    if (rest.starts_with("<!")) {
      if (!skipTo(">")) return fail("unterminated declaration");
      continue;
    }
    TKitXmlTag tag;
    ++pos;
    if (pos < text.size() && text[pos] == '/') {
      tag.Closing = true;
      ++pos;
    }
    const std::size_t nameStart = pos;
    while (pos < text.size() && IsNameChar(text[pos])) ++pos;
    if (pos == nameStart) return fail("tag without a name");
    tag.Name.assign(text.substr(nameStart, pos - nameStart));
    while (true) {
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos >= text.size()) return fail("unterminated tag <" + tag.Name + ">");
      if (text[pos] == '>') {
        ++pos;
        break;
      }
      // An empty element yields one record with Closing false, just like a start tag, and no end
      // record follows it.
      if (text[pos] == '/' && pos + 1 < text.size() && text[pos + 1] == '>') {
        pos += 2;
        break;
      }
      if (tag.Closing) return fail("attributes in an end tag");
      const std::size_t keyStart = pos;
      while (pos < text.size() && IsNameChar(text[pos])) ++pos;
      if (pos == keyStart) return fail("bad character in tag <" + tag.Name + ">");
      std::string key(text.substr(keyStart, pos - keyStart));
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos >= text.size() || text[pos] != '=') return fail("attribute " + key + " without a value");
      ++pos;
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return fail("unquoted value of " + key);
      const char quote = text[pos++];
      // Only the kind of quote that opened the value ends it, so the other kind and closing
      // brackets may appear inside.
      const std::size_t valueEnd = text.find(quote, pos);
      if (valueEnd == std::string_view::npos) return fail("unterminated value of " + key);
      std::string value;
      if (!DecodeEntities(text.substr(pos, valueEnd - pos), value)) return fail("bad entity in value of " + key);
      pos = valueEnd + 1;
      tag.Attributes.emplace_back(std::move(key), std::move(value));
    }
    tags.push_back(std::move(tag));
  }
  return tags;
}
