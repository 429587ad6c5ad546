/*
 * Decodes and encodes UTF-8 one code point at a time. Both directions share one test for a valid
 * code point, so surrogates and values past U+10FFFF are read as U+FFFD and written as an empty
 * string.
 */
#include "kit/KitUtf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool Encodable(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

char32_t KitNextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // pos must be below text.size(). At least this byte is consumed, so a caller's loop advances
  // even over malformed input.
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07, minimum = 0x10000;
  } else {
    return Replacement;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is not consumed, so the next call reads it as a lead.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return Replacement;
    code = (code << 6) | (byte(pos++) & 0x3F);
  }
  // Rejects overlong forms: C1 81 decodes to 0x41, below the two-byte minimum 0x80.
  if (code < minimum || !Encodable(code)) return Replacement;
  return code;
}

std::string KitEncodeCodePoint(char32_t code) {
  std::string out;
  if (!Encodable(code)) return out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}
