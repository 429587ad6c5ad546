/*
 * Loads a small bitmap font from an in-memory archive, measures and draws text with it, and feeds
 * the loader faulty descriptions. The font consists of two records, a picture and an XML
 * description that places each glyph in it, and loading the description brings in the picture as
 * well. A missing record or a faulty description passed in directly gives -1 with a reason,
 * whereas a faulty record in the archive raises EKitDataFault. The UTF-8 tests at the end need no
 * device.
 */
#include "KitTestSupport.h"

#include "kit/KitArchive.h"
#include "kit/KitCanvas.h"
#include "kit/KitFonts.h"
#include "kit/KitImages.h"

#include <cstring>

namespace {

// A 40 x 20 font picture: 'A' a solid 8 x 12 block, 'B' a 6 x 12 block, '?' 4 x 12,
// 'é' 8 x 12.
constexpr const char* FontXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- test font -->
<font name="Test_Font" size="12" lineheight="16" ascent="12">
  <glyph code="65" x="0" y="0" w="8" h="12" ox="0" oy="2" adv="9"/>
  <glyph code="66" x="10" y="0" w="6" h="12" ox="1" oy="2" adv='8'/>
  <glyph code="63" x="20" y="0" w="4" h="12" ox="0" oy="2" adv="5"/>
  <glyph code="233" x="30" y="0" w="8" h="12" ox="0" oy="2" adv="10"/>
  <glyph code="32" x="0" y="0" w="0" h="0" ox="0" oy="0" adv="4"/>
</font>
)";

class TKitFontsTest : public TKitDeviceTest {
protected:
  void SetUp() override {
    TKitDeviceTest::SetUp();
    TKitSurfacePtr picture = MakeSurface(40, 20, KitColor(255, 255, 255, 0));
    // The block positions and widths repeat the glyph table in FontXml: 8, 6, 4 and 8 pixels at x
    // 0, 10, 20 and 30. Everything between them keeps alpha 0.
    for (int x : {0, 10, 20, 30}) FillSurfaceRect(*picture, SDL_Rect{x, 0, x == 10 ? 6 : (x == 20 ? 4 : 8), 12}, KitWhite);
    Archive.WriteRecord("Test_Font.font", EncodePng(*picture), KitRecordImage, 40, 20);
    Archive.WriteRecord("Test_Font.xml", std::vector<std::uint8_t>(FontXml, FontXml + std::strlen(FontXml)),
                        KitRecordFile);
  }

  TKitArchive Archive;
  TKitImages Images{Device};
  TKitCanvas Canvas{Device};
  // Declared last because it refers to Images and Canvas, and so is destroyed before them.
  TKitFonts Fonts{Images, Canvas};
};

}  // namespace

TEST_F(TKitFontsTest, LoadsFromTheArchiveAndMeasuresText) {
  // The record name is the part after the bar; the plain name used further down finds the same
  // record.
  const int index = Fonts.LoadFromArchive(Archive, "data/images.ksdb | Test_Font.xml", "Test_Font.font");
  ASSERT_EQ(index, 0) << Fonts.LastError();
  TKitFont* font = Fonts.Font(index);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Fonts.Font(1), nullptr);
  EXPECT_EQ(font->Name(), "Test_Font");
  EXPECT_EQ(Fonts.IndexOf("Test_Font"), 0);
  EXPECT_NE(Images.Find("Test_Font.font"), nullptr);  // the picture was loaded on the way

  // Widths are sums of the adv values, not of the glyph boxes: 9 + 8 = 17 here, and 9 + 4 + 8 = 21
  // with the space.
  EXPECT_FLOAT_EQ(font->TextWidth("AB"), 17.0f);
  EXPECT_FLOAT_EQ(font->TextWidth("A B"), 21.0f);
  EXPECT_FLOAT_EQ(font->TextWidth("\xC3\xA9"), 10.0f);  // one code point, two bytes
  EXPECT_FLOAT_EQ(font->TextWidth("AZ"), 14.0f);        // no 'Z': drawn as '?'
  EXPECT_FLOAT_EQ(font->TextWidth(""), 0.0f);
  // The height is the font's lineheight of 16, not the 12 rows of the glyphs.
  EXPECT_FLOAT_EQ(font->TextHeight("AB"), 16.0f);
  font->Scale = 2.0f;
  EXPECT_FLOAT_EQ(font->TextWidth("AB"), 34.0f);
  EXPECT_FLOAT_EQ(font->TextHeight("AB"), 32.0f);
  font->Scale = 1.0f;
  // Loading the same font again reuses its slot.
  EXPECT_EQ(Fonts.LoadFromArchive(Archive, "Test_Font.xml", "Test_Font.font"), 0);
  EXPECT_EQ(Fonts.Count(), 1);
}

TEST_F(TKitFontsTest, DrawsGlyphsWithAVerticalGradientAndAlpha) {
  const int index = Fonts.LoadFromArchive(Archive, "data/images.ksdb | Test_Font.xml", "Test_Font.font");
  ASSERT_GE(index, 0) << Fonts.LastError();
  Canvas.Smooth = false;
  TKitFont& font = *Fonts.Font(index);
  Frame(KitBlack, [&] {
    // The y given is the top of the line. The glyph offset of 2 moves the 12 rows of 'A' down to
    // 102..113.
    font.Draw("AB", 100, 100, KitColor(255, 0, 0), KitColor(0, 0, 255));
    font.Draw("A", 200, 100, KitWhite, KitWhite, 0.5f);
  });
  // 'A' covers x 100..107, y 102..113: red-ish at its top, blue-ish at its bottom.
  const TKitColor top = ScreenPixel(103, 102);
  const TKitColor bottom = ScreenPixel(103, 113);
  // These bounds settle the direction of the gradient, not its exact shades.
  EXPECT_GT(top.R, 180);
  EXPECT_LT(top.B, 80);
  EXPECT_GT(bottom.B, 100);
  EXPECT_LT(bottom.R, bottom.B);
  // 'B' starts at pen 9 + offset 1.
  EXPECT_TRUE(ColorNear(ScreenPixel(109, 106), KitBlack, 0));
  // 'B' covers x 110 to 115. Red and blue are summed because the gradient mixes both at this
  // height.
  EXPECT_GT(ScreenPixel(111, 106).R + ScreenPixel(111, 106).B, 150);
  // Transparent parts of the picture and the space above the glyph stay untouched.
  EXPECT_TRUE(ColorNear(ScreenPixel(103, 100), KitBlack, 0));
  // 'A' ends at x 107 but advances by 9, so column 108 is spacing and stays black.
  EXPECT_TRUE(ColorNear(ScreenPixel(108, 106), KitBlack, 0));
  // Alpha 0.5: half white on black.
  EXPECT_TRUE(ColorNear(ScreenPixel(203, 106), KitColor(128, 128, 128), 3));
}

TEST_F(TKitFontsTest, BadDescriptionsAreRefused) {
  TKitSurfacePtr picture = MakeSurface(40, 20, KitWhite);
  ASSERT_NE(Images.AddSurface("pic.font", *picture, 0, 0), nullptr);
  // Each pair is a description and a piece of the expected message. The glyph at x 38 with width 8
  // would end at 46 in a picture 40 wide, and 1114112 is 0x110000, one past the last Unicode code
  // point.
  const std::pair<const char*, const char*> cases[] = {
      {"", "no <font>"},
      {"<glyph code=\"65\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" ox=\"0\" oy=\"0\" adv=\"1\"/>", "outside <font>"},
      {"<font size=\"1\" lineheight=\"2\"/>", "ascent"},
      {"<font size=\"1\" lineheight=\"x2\" ascent=\"1\"/>", "lineheight"},
      {"<font size=\"1\" lineheight=\"2\" ascent=\"1\"><glyph code=\"65\" x=\"38\" y=\"0\" w=\"8\" h=\"1\" ox=\"0\" "
       "oy=\"0\" adv=\"1\"/></font>",
       "outside the picture"},
      {"<font size=\"1\" lineheight=\"2\" ascent=\"1\"><glyph code=\"65\" x=\"-1\"", "unterminated"},
      {"<font size=\"1\" lineheight=\"2\" ascent=\"1\"><glyph code=\"1114112\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" "
       "ox=\"0\" oy=\"0\" adv=\"1\"/></font>",
       "code"},
  };
  for (const auto& [xml, message] : cases) {
    EXPECT_EQ(Fonts.LoadFromXml(xml, "pic.font"), -1) << xml;
    EXPECT_NE(Fonts.LastError().find(message), std::string::npos) << xml << " -> " << Fonts.LastError();
  }
  // The description is good this time and only the picture is absent.
  EXPECT_EQ(Fonts.LoadFromXml(FontXml, "missing.font"), -1);
  // An absent record is an ordinary failure with -1, unlike a record that is present but faulty.
  EXPECT_EQ(Fonts.LoadFromArchive(Archive, "x | Missing.xml", "Test_Font.font"), -1);
  // None of the refused fonts may leave a slot behind, or later indexes would shift.
  EXPECT_EQ(Fonts.Count(), 0);
}

TEST_F(TKitFontsTest, ADescriptionRecordThatDoesNotReadIsADataFault) {
  const std::string broken = "<font size=\"1\" lineheight=\"x2\" ascent=\"1\"/>";
  ASSERT_TRUE(Archive.WriteRecord("Broken.xml", std::vector<std::uint8_t>(broken.begin(), broken.end()), KitRecordFile));
  // Nothing is opened under this name; it is set so that the fault can say which archive holds the
  // record.
  Archive.FileName = "data/images.ksdb";
  try {
    Fonts.LoadFromArchive(Archive, "data/images.ksdb | Broken.xml", "Test_Font.font");
    ADD_FAILURE() << "a broken description loaded";
  } catch (const EKitDataFault& fault) {
    const std::string what = fault.what();
    EXPECT_NE(what.find("Broken.xml"), std::string::npos) << what;
    EXPECT_NE(what.find("data/images.ksdb"), std::string::npos) << what;
  }
  EXPECT_EQ(Fonts.Count(), 0);
}

TEST(KitUtf8, DecodesCodePointsAndReplacesMalformedBytes) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3";
  std::vector<char32_t> codes;
  // KitNextCodePoint moves pos forward itself, so the loop ends only because malformed bytes are
  // consumed too. The last two results come from the stray FF and from C3 without its second byte.
  for (std::size_t pos = 0; pos < text.size();) codes.push_back(KitNextCodePoint(text, pos));
  EXPECT_EQ(codes, (std::vector<char32_t>{U'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD, 0xFFFD}));
  // Overlong forms are not accepted.
  const std::string overlong = "\xC0\xAF";
  // C0 AF would spell '/', code 0x2F, in two bytes although one is enough.
  std::size_t pos = 0;
  EXPECT_EQ(KitNextCodePoint(overlong, pos), char32_t{0xFFFD});
}

TEST(KitUtf8, EncodesWhatItDecodes) {
  // The values sit on both sides of the length limits: 0x7FF is the last code with two bytes,
  // 0xFFFF the last with three.
  for (char32_t code : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0x20AC},
                        char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    const std::string bytes = KitEncodeCodePoint(code);
    std::size_t pos = 0;
    EXPECT_EQ(KitNextCodePoint(bytes, pos), code);
    EXPECT_EQ(pos, bytes.size());
  }
  // Surrogates and codes beyond 0x10FFFF have no UTF-8 form and encode to nothing.
  EXPECT_EQ(KitEncodeCodePoint(0xD800), "");
  EXPECT_EQ(KitEncodeCodePoint(0x110000), "");
}
