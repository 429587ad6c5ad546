/*
 * Feeds short texts to KitReadXmlTags and checks the flat list of tags it returns, or the error
 * text it fills in when it returns nothing.
 */
#include "kit/KitXml.h"

#include <gtest/gtest.h>

TEST(KitXml, ReadsTagsAttributesAndEntities) {
  std::string error;
  const auto tags = KitReadXmlTags(
      "<?xml version=\"1.0\"?><!DOCTYPE font><!-- a <comment> -->\n"
      "<font name='A &amp; B' size = \"3\">\n  <glyph code=\"&#65;&#x42;\" s=\"&lt;&gt;&quot;&apos;\"/>\n</font>",
      error);
  ASSERT_TRUE(tags) << error;
  // The declaration, the DOCTYPE and the comment yield no entry, and neither does the tag-like
  // text inside the comment; font, glyph and the closing font remain.
  ASSERT_EQ(tags->size(), 3u);
  EXPECT_EQ((*tags)[0].Name, "font");
  EXPECT_EQ(*(*tags)[0].Attribute("name"), "A & B");
  EXPECT_EQ(*(*tags)[0].Attribute("size"), "3");
  EXPECT_EQ((*tags)[0].Attribute("missing"), nullptr);
  EXPECT_EQ(*(*tags)[1].Attribute("code"), "AB");
  EXPECT_EQ(*(*tags)[1].Attribute("s"), "<>\"'");
  EXPECT_TRUE((*tags)[2].Closing);
}

TEST(KitXml, MalformedTextIsReportedWithItsPlace) {
  // The numeric entities test both ends of the range: 0 and 0x110000, one past the last Unicode
  // code point.
  const char* cases[] = {
      "<font name=\"x\"",      "<font name=x/>",        "<font name>",          "<!-- open",
      "<font a=\"&bogus;\"/>", "<font a=\"&#0;\"/>",    "< font/>",             "<font a=\"&#x110000;\"/>",
      "</font a=\"1\">",       "<?xml never closed",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(KitReadXmlTags(text, error)) << text;
    EXPECT_NE(error.find("XML error at byte"), std::string::npos) << text;
  }
}
