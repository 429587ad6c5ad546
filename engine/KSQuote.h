#pragma once
// Words of outside input as an error message shows them: in single quotes, cut short when
// long, control bytes written as escapes so a message stays one line a terminal shows
// as it is.
#include <string>
#include <string_view>

std::string QuoteForMessage(std::string_view word);
