// UTF-8 by code point: the kit's texts are UTF-8 everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Next code point of text at pos (pos advances); malformed bytes give U+FFFD.
char32_t KitNextCodePoint(std::string_view text, std::size_t& pos);

// UTF-8 bytes of a code point; empty for surrogates and values beyond U+10FFFF.
std::string KitEncodeCodePoint(char32_t code);
