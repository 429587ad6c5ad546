// Reads the tags of arbitrary text as a font description would be read.
#include "kit/KitXml.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto tags = KitReadXmlTags(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (tags)
    for (const auto& tag : *tags) tag.Attribute("code");
  return 0;
}
