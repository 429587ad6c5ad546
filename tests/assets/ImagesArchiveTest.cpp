// Checks the built images.ksdb against the list of image names the game uses, the
// pictures' pattern sizes, and the coverage of both bitmap fonts.
#include "kit/KitArchive.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string ArchivePath = std::string(SENTINEL_GAME_DIR) + "/data/images.ksdb";
const std::string NamesPath = std::string(SENTINEL_SOURCE_DIR) + "/assets/images/names.txt";

// Now is set when the text after the TAB is exactly "now"; a name marked "later" stays in the list
// but is not demanded from the archive.
struct TNamedImage {
  std::string Name;
  bool Now = false;
};

// A names file that cannot be opened gives an empty list and no error here. The tests that use the
// list therefore also check its size, so that they cannot pass on nothing.
std::vector<TNamedImage> ReadNames() {
  std::ifstream in(NamesPath);
  std::vector<TNamedImage> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    // Without a TAB, find returns npos, substr(0, npos) takes the whole line as the name, and Now
    // stays false. The length test on npos comes first, so the mark is not read in that case.
    names.push_back({line.substr(0, tab), tab != std::string::npos && line.substr(tab + 1) == "now"});
  }
  return names;
}

class ImagesArchive : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so each one opens its own archive. A failed
  // ASSERT in SetUp skips the test body, which may therefore rely on Archive being open.
  void SetUp() override {
    Archive.FileName = ArchivePath;
    Archive.OpenMode = TKitArchiveMode::ReadOnly;
    ASSERT_TRUE(Archive.Open()) << ArchivePath << ": " << Archive.LastError();
  }
  TKitArchive Archive;
};

// Width and height from a PNG's IHDR chunk; false when the bytes are no PNG.
bool PngSize(const std::vector<std::uint8_t>& png, std::uint32_t& width, std::uint32_t& height) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The 24 bytes are the 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for
  // width and height. This check must come first, because the reads below index up to byte 23
  // without testing again.
  if (png.size() < 24 || !std::equal(signature, signature + 8, png.begin())) return false;
  if (std::string(png.begin() + 12, png.begin() + 16) != "IHDR") return false;
  const auto be32 = [&png](std::size_t at) {
    // PNG stores numbers with the highest byte first. The bytes 00 00 03 20 give 3 * 256 + 32 =
    // 800. The cast before the shift keeps a high top byte out of the sign bit of an int.
    return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 | png[at + 3];
  };
  width = be32(16);
  height = be32(20);
  return true;
}

TEST(ImageNames, ListIsWellFormed) {
  const auto names = ReadNames();
  ASSERT_GT(names.size(), 60u) << NamesPath;
  // The file is read again line by line because ReadNames accepts a line without a TAB and treats
  // an unknown mark like "later". Here both are failures.
  std::ifstream in(NamesPath);
  std::string line;
  std::set<std::string> seen;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << "no TAB in: " << line;
    const std::string mark = line.substr(tab + 1);
    EXPECT_TRUE(mark == "now" || mark == "later") << line;
    // insert returns false in second when the name is already in the set, so a repeated name fails
    // even if its two marks differ.
    EXPECT_TRUE(seen.insert(line.substr(0, tab)).second) << "listed twice: " << line;
  }
}

TEST_F(ImagesArchive, HoldsEveryNameThatMustExistNow) {
  int checked = 0;
  for (const auto& image : ReadNames()) {
    if (!image.Now) continue;
    ++checked;
    const int index = Archive.IndexOf(image.Name);
    ASSERT_GE(index, 0) << "missing from images.ksdb: " << image.Name;
    // The length check keeps size() - 4 from wrapping around for names shorter than four
    // characters. "GUI_Big_EastEurope.xml" must be stored as a file record, and a name without
    // that ending as an image record.
    const bool isXml = image.Name.size() > 4 && image.Name.compare(image.Name.size() - 4, 4, ".xml") == 0;
    EXPECT_EQ(Archive.RecordKind(index), isXml ? KitRecordFile : KitRecordImage) << image.Name;
  }
  // Fails when too few names are marked "now", which would otherwise let the loop above pass
  // having checked little or nothing.
  EXPECT_GT(checked, 60);
}

TEST_F(ImagesArchive, PicturesSplitEvenlyIntoTheirPatterns) {
  for (int i = 0; i < Archive.RecordCount(); ++i) {
    // File records such as the font tables hold no picture and have no pattern to split, so they
    // are passed over.
    if (Archive.RecordKind(i) != KitRecordImage) continue;
    const std::string key = Archive.RecordKey(i);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Archive.ReadRecord(key, bytes)) << key << ": " << Archive.LastError();
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(PngSize(bytes, width, height)) << key << " is not a PNG";
    const TKitRecordInfo* info = Archive.Record(i);
    ASSERT_NE(info, nullptr);
    // Both pattern sizes must be above zero before the remainders below, since a remainder by zero
    // is undefined. ASSERT leaves the test here, where EXPECT would go on to the division.
    ASSERT_GT(info->PatternWidth, 0u) << key;
    ASSERT_GT(info->PatternHeight, 0u) << key;
    // A remainder would mean a cut-off pattern at the right or bottom edge. A picture 320 wide
    // with patterns 40 wide leaves 320 % 40 = 0 and holds 8 whole columns.
    EXPECT_EQ(width % info->PatternWidth, 0u) << key;
    EXPECT_EQ(height % info->PatternHeight, 0u) << key;
  }
}

TEST_F(ImagesArchive, ScreenSizedPicturesAndStripsHaveTheirLayout) {
  struct TExpected {
    const char* Key;
    std::uint32_t Width, Height, Patterns;
  };
  // Pictures drawn at fixed screen places: full-screen scenes, and the strip whose
  // patterns the butterflies animate over.
  const TExpected expected[] = {{"game_menu.menu", 800, 600, 1},     {"screen_border.engine", 800, 600, 1},
                                {"screen_loading.engine", 800, 600, 1}, {"logo.image", 800, 600, 1},
                                {"splash1.splash", 800, 600, 1},     {"butterfly.level", 320, 40, 8}};
  for (const auto& e : expected) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Archive.ReadRecord(e.Key, bytes)) << e.Key;
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(PngSize(bytes, width, height)) << e.Key;
    EXPECT_EQ(width, e.Width) << e.Key;
    EXPECT_EQ(height, e.Height) << e.Key;
    int pw = 0, ph = 0;
    ASSERT_TRUE(Archive.PatternSize(e.Key, pw, ph)) << e.Key;
    // Patterns are counted as columns times rows. The butterfly strip of 320x40 with 40x40
    // patterns gives (320 / 40) * (40 / 40) = 8; a full-screen picture must be one single pattern.
    EXPECT_EQ((width / pw) * (height / ph), e.Patterns) << e.Key;
  }
  // The side curtains must meet when closed.
  int lw = 0, lh = 0, rw = 0, rh = 0;
  ASSERT_TRUE(Archive.PatternSize("screen_curtainl.engine", lw, lh));
  ASSERT_TRUE(Archive.PatternSize("screen_curtainr.engine", rw, rh));
  // The two widths together must cover the 800 pixels of the screen. Wider curtains may overlap,
  // but a sum of 799 would leave a gap of one column.
  EXPECT_GE(lw + rw, 800);
  EXPECT_GE(lh, 600);
  EXPECT_GE(rh, 600);
}

// The level designers build against level_pieces.txt: every piece it lists must be in
// the archive with the listed pattern size and frame count, or levels fail to load or
// animate past their last frame.
TEST_F(ImagesArchive, HoldsEveryLevelPieceAtItsListedSize) {
  const std::string path = std::string(SENTINEL_SOURCE_DIR) + "/assets/images/level_pieces.txt";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::string line;
  int pieces = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, width, height, frames;
    // The last field may end at a TAB or at the end of the line, so further columns are allowed
    // and ignored. A line with fewer than four fields makes one of the reads fail and stops the
    // test.
    ASSERT_TRUE(std::getline(fields, name, '\t') && std::getline(fields, width, '\t') &&
                std::getline(fields, height, '\t') && std::getline(fields, frames, '\t'))
        << "malformed line: " << line;
    ++pieces;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Archive.ReadRecord(name, bytes)) << "missing from images.ksdb: " << name;
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(bytes, w, h)) << name;
    int pw = 0, ph = 0;
    ASSERT_TRUE(Archive.PatternSize(name, pw, ph)) << name;
    EXPECT_EQ(pw, std::stoi(width)) << name;
    EXPECT_EQ(ph, std::stoi(height)) << name;
    // The frame count is not stored with the picture: it follows from how many whole patterns fit
    // across and down. Resizing a picture without changing its pattern size therefore changes the
    // count compared here.
    EXPECT_EQ(static_cast<int>((w / pw) * (h / ph)), std::stoi(frames)) << name;
  }
  // A list holding nothing but comments would pass the loop without a single check, so at least
  // one piece is required.
  EXPECT_GT(pieces, 0) << path;
}

// The five numbers of a glyph are kept by position: the coverage test reads g[0] to g[3] as the
// cell and g[4] as the advance. A change of order in ParseFont must be made there too.
struct TFontCells {
  int LineHeight = 0;
  std::map<char32_t, std::vector<int>> Glyphs;  // code -> x, y, w, h, adv
};

int Attribute(const std::string& tag, const std::string& name) {
  // The leading space and the trailing =" make the whole attribute name match, so a search for "x"
  // does not stop inside a longer name ending in x. stoi then reads digits up to the closing
  // quote. A missing attribute gives -1.
  const std::string key = " " + name + "=\"";
  const auto at = tag.find(key);
  return at == std::string::npos ? -1 : std::stoi(tag.substr(at + key.size()));
}

TFontCells ParseFont(const std::string& xml) {
  TFontCells font;
  const auto head = xml.find("<font ");
  if (head == std::string::npos) return font;
  // The search is limited to the text before the tag's closing '>', so an attribute of a later tag
  // cannot be taken for the font's line height.
  font.LineHeight = Attribute(xml.substr(head, xml.find('>', head) - head), "lineheight");
  // This is a plain text search, not an XML parser: it relies on each glyph being written as
  // "<glyph ... />". Starting again at at + 1 steps past the current match. If a code occurs
  // twice, the later glyph replaces the earlier one.
  for (auto at = xml.find("<glyph "); at != std::string::npos; at = xml.find("<glyph ", at + 1)) {
    const std::string tag = xml.substr(at, xml.find("/>", at) - at);
    font.Glyphs[static_cast<char32_t>(Attribute(tag, "code"))] = {Attribute(tag, "x"), Attribute(tag, "y"),
                                                                   Attribute(tag, "w"), Attribute(tag, "h"),
                                                                   Attribute(tag, "adv")};
  }
  return font;
}

// Unicode letters of an 8-bit code page, found through the C library's converter
// (independent of the font baker's own tables).
std::vector<char32_t> LettersOf(const char* codePage) {
  std::vector<char32_t> letters;
  iconv_t cd = iconv_open("UTF-32LE", codePage);
  // iconv_open reports an unknown code page with the value -1, not with null. The caller then gets
  // an empty list, which the tests below treat as a failure.
  if (cd == reinterpret_cast<iconv_t>(-1)) return letters;
  for (int byte = 0x41; byte < 0x100; ++byte) {
    char in = static_cast<char>(byte);
    std::uint8_t out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = 4;
    // A call with null buffers puts the converter back into its initial state, so a byte that
    // failed to convert cannot affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Bytes to which the code page assigns no character make iconv fail; they are skipped and do
    // not count as letters.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) continue;
    // UTF-32LE puts the lowest byte first and writes no byte order mark. The bytes 42 01 00 00
    // give 0x42 | 1 << 8 = 0x142, the letter ł.
    const char32_t code = out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24;
    const bool asciiLetter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    // Latin letters beyond ASCII: Latin-1 Supplement letters and Latin Extended-A/B.
    const bool latinLetter = (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7);
    // For ISO-8859-1 the second range yields the 64 codes 0xC0 to 0xFF less × and ÷, which is 62.
    // Signs below 0xC0, such as the currency marks, are left out.
    if (asciiLetter || latinLetter) letters.push_back(code);
  }
  iconv_close(cd);
  return letters;
}

TEST(CodePageLetters, ConverterKnowsBothCodePages) {
  // Guards the font test below against an empty letter table.
  const auto latin1 = LettersOf("ISO-8859-1");
  const auto cp1250 = LettersOf("CP1250");
  EXPECT_EQ(latin1.size(), 52u + 62u);  // A-Z a-z, then À..ÿ without × and ÷
  EXPECT_GT(cp1250.size(), 52u + 60u);
  // This letter and the next are not in Latin-1, so finding them shows that the second list really
  // came from the other code page.
  EXPECT_NE(std::find(cp1250.begin(), cp1250.end(), U'\u0142'), cp1250.end());  // ł
  EXPECT_NE(std::find(cp1250.begin(), cp1250.end(), U'\u0158'), cp1250.end());  // Ř
}

// Joins the opened archive of ImagesArchive with a font name as the parameter, so each font is
// reported as a test of its own.
class FontCoverage : public ImagesArchive, public ::testing::WithParamInterface<const char*> {};

TEST_P(FontCoverage, HasAGlyphForEveryLetterOfLatin1AndWindows1250) {
  const std::string name = GetParam();
  std::vector<std::uint8_t> xmlBytes, png;
  ASSERT_TRUE(Archive.ReadRecord(name + ".xml", xmlBytes)) << name;
  // A font is two records under one base name: ".xml" holds the glyph table and ".font" the PNG
  // that its cells point into. Both are needed, because the cells are checked against the PNG's
  // size.
  ASSERT_TRUE(Archive.ReadRecord(name + ".font", png)) << name;
  std::uint32_t width = 0, height = 0;
  ASSERT_TRUE(PngSize(png, width, height));
  const TFontCells font = ParseFont(std::string(xmlBytes.begin(), xmlBytes.end()));
  EXPECT_GT(font.LineHeight, 10) << name;
  for (const char* codePage : {"ISO-8859-1", "CP1250"}) {
    const auto letters = LettersOf(codePage);
    ASSERT_FALSE(letters.empty()) << codePage;
    for (char32_t code : letters) {
      const auto it = font.Glyphs.find(code);
      // ASSERT is needed because the iterator is dereferenced right after; the first missing
      // letter therefore ends the test for this font.
      ASSERT_NE(it, font.Glyphs.end()) << name << " lacks U+" << std::hex << std::uppercase << unsigned(code) << " of "
                                       << codePage;
      const auto& g = it->second;
      EXPECT_GT(g[4], 0) << name << " U+" << std::hex << unsigned(code) << " has no advance";
      EXPECT_GT(g[2] * g[3], 0) << name << " U+" << std::hex << unsigned(code) << " has an empty cell";
      // x + w is the first column after the cell, so it may equal the picture's width. Through the
      // cast to unsigned a negative sum becomes a huge number and fails as well.
      EXPECT_LE(std::uint32_t(g[0] + g[2]), width) << name << " U+" << std::hex << unsigned(code);
      EXPECT_LE(std::uint32_t(g[1] + g[3]), height) << name << " U+" << std::hex << unsigned(code);
    }
  }
  // LettersOf starts at 0x41 and keeps letters only, so neither '?' nor the space is covered by
  // the loop above and both are looked up separately.
  EXPECT_NE(font.Glyphs.find(U'?'), font.Glyphs.end()) << name << " needs '?' for missing characters";
  EXPECT_NE(font.Glyphs.find(U' '), font.Glyphs.end()) << name;
}

INSTANTIATE_TEST_SUITE_P(BothGuiFonts, FontCoverage, ::testing::Values("GUI_Big_EastEurope", "GUI_Small_EastEurope"));

}  // namespace
