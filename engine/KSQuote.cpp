/*
 * Builds the quoted text byte by byte, with the limit counting input bytes; those above 0x7f pass
 * unchanged.
 */
#include "KSQuote.h"

#include <cstdio>

std::string QuoteForMessage(std::string_view word) {
  constexpr std::size_t kShown = 40;
  std::string text = "'";
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const auto byte = static_cast<unsigned char>(word[i]);
    if (byte == '\n') {
      text += "\\n";
    } else if (byte == '\t') {
      text += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      // Holds exactly a backslash, an x, two hex digits and the terminating zero.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      text += escape;
    } else {
      text += static_cast<char>(byte);
    }
  }
  if (word.size() > kShown) text += "...";
  return text + "'";
}
