// A small reader of the element tags of an XML text: enough for descriptions made
// of attributes only (fonts). Malformed text is reported, never read past its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TKitXmlTag {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;  // values with entities decoded
  bool Closing = false;  // </name>

  const std::string* Attribute(std::string_view name) const;
};

// Every start, empty and end tag of text in order (comments, declarations and
// processing instructions skipped). nullopt with error set on malformed text.
std::optional<std::vector<TKitXmlTag>> KitReadXmlTags(std::string_view text, std::string& error);
