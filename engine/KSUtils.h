#pragma once
// Small shared helpers: translation, text case, paths.
#include <string>
#include <string_view>

// Translates a message identifier through the game's gettext catalogue ("sentinel");
// an identifier without a translation comes back unchanged.
std::string Tr(std::string_view id);

// Points the catalogue at DATA_DIR/locale and selects LANGUAGE ("en", "de", ...).
void SelectLanguage(const std::string& dataDir, const std::string& language);

std::string LowerCase(std::string_view text);   // ASCII letters only, as keys are ASCII
std::string TrimBlanks(std::string_view text);
std::string ExecutableDir();                    // folder of the running executable
