// The INI parser on hostile text. Text that parses must write out and parse back to the
// same contents, and every value read must survive a write and read of its own.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "streams/KSIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TKSIniFile ini;
  try {
    ini.Parse(text);
  } catch (const EIniFormat&) {
    return 0;
  }
  const std::string written = ini.ToText();
  const TKSIniFile again = TKSIniFile::FromText(written);
  if (again.ToText() != written) std::abort();

  TKSIniFile copy;
  for (const auto& section : ini.ReadSections()) {
    for (const auto& key : ini.ReadSection(section)) {
      const std::string value = ini.ReadString(section, key, "");
      try {
        copy.WriteString("S", "K", value);
      } catch (...) {
        std::abort();  // every value can be stored
      }
      if (TKSIniFile::FromText(copy.ToText()).ReadString("S", "K", "<none>") != value) std::abort();
      ini.ReadInteger(section, key, 0);
      ini.ReadFloat(section, key, 0.0);
    }
  }
  return 0;
}
