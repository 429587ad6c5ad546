#include "KSUtils.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {
constexpr const char* kDomain = "sentinel";
constexpr const char* kEnglish = "en";

bool HasCatalogue(const std::string& folder, const std::string& language) {
  std::error_code ec;
  return !language.empty() &&
         std::filesystem::is_regular_file(folder + "/" + language + "/LC_MESSAGES/" + kDomain + ".mo", ec);
}

// The language whose catalogue will be used: the configured one (or its base language,
// "de" for "de_AT"), else English. A missing catalogue is said once; without any, the
// message identifiers are shown, and they are English.
std::string CatalogueLanguage(const std::string& folder, const std::string& language) {
  const std::string base = language.substr(0, language.find_first_of("_.@"));
  if (HasCatalogue(folder, language) || HasCatalogue(folder, base)) return language;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::cerr << "sentinel: the message catalogue folder " << folder << " is missing; texts are shown in English\n";
    return kEnglish;
  }
  std::cerr << "sentinel: no message catalogue for the language \"" << language << "\" in " << folder
            << "; texts are shown in English\n";
  return kEnglish;
}
}  // namespace

std::string Tr(std::string_view id) {
  const std::string key(id);
  if (key.empty()) return key;  // gettext("") returns the catalogue header
  return dgettext(kDomain, key.c_str());
}

void SelectLanguage(const std::string& dataDir, const std::string& language) {
  // glibc ignores LANGUAGE under the plain "C" locale; C.UTF-8 is present on every
  // Debian system and lets LANGUAGE pick the catalogue without the user's locale.
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8") && !std::setlocale(LC_MESSAGES, "C.utf8")) {
    std::cerr << "sentinel: no C.UTF-8 locale on this system; texts stay untranslated\n";
  }
  const std::string folder = dataDir + "/locale";
  setenv("LANGUAGE", CatalogueLanguage(folder, language).c_str(), 1);
  bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  textdomain(kDomain);
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string TrimBlanks(std::string_view text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(b, e - b + 1));
}

std::string ExecutableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}
