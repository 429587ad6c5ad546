/*
 * Checks the packed stream container from the outside: what its bytes look like, and what happens
 * when they are damaged. A saved file is two marker bytes followed by a payload, where the body
 * may be compressed and then enciphered, and the tests either save and reload it or build and
 * spoil the bytes by hand. CorruptLoad carries the failure tests: it fills a container with one
 * known stream, feeds it a bad file and reports the message, so that a failed load can be shown to
 * leave the old contents alone. Fixed seeds make the generated data repeat from run to run.
 */
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "streams/KSBlowfish.h"
#include "streams/KSLh5.h"
#include "streams/KSPackedStreams.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kKey = "pivotlatch";

// Each byte takes two draws, one to choose the branch and one for the value. About one in seven is
// an arbitrary byte and the rest are a to d, so the data has both repeats to compress and odd
// literals to carry.
Bytes RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(random() % 7 == 0 ? random() : 'a' + random() % 4);
  return out;
}

struct Contents {
  const char* Name;
  std::vector<std::pair<std::string, Bytes>> Streams;
};

// The sizes matter: a stream of no bytes must still be found by name, and 70000 and 3 << 20 =
// 3145728 bytes do not fit a 16-bit length.
std::vector<Contents> Bodies() {
  return {
      {"no streams", {}},
      {"small", {{"config.ini", {'[', 'G', ']'}}, {"Empty", {}}, {"b", {0, 1, 2, 255}}}},
      {"multi-megabyte", {{"big.bin", RandomBytes(3 << 20, 1)}, {"map.ini", RandomBytes(70000, 2)}}},
  };
}

struct Markers {
  bool Compressed;
  bool Encrypted;
};
const Markers kMarkerCombinations[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// The key is set even when Encrypted is off, so the round trip also shows that a key alone does
// not turn the cipher on.
TPackedStreams Filled(const Contents& contents, Markers markers) {
  TPackedStreams streams;
  streams.Compressed = markers.Compressed;
  streams.Encrypted = markers.Encrypted;
  streams.Key = kKey;
  for (const auto& [name, data] : contents.Streams) streams.AddStream(name, data);
  return streams;
}

TEST(PackedStreams, RoundTripsEveryMarkerCombination) {
  for (const auto& contents : Bodies()) {
    for (const auto markers : kMarkerCombinations) {
      SCOPED_TRACE(std::string(contents.Name) + (markers.Compressed ? " compressed" : "") + (markers.Encrypted ? " enciphered" : ""));
      const Bytes file = Filled(contents, markers).SaveToBytes();
      ASSERT_GE(file.size(), 2U);
      EXPECT_EQ(file[0], markers.Compressed ? '&' : ' ');
      EXPECT_EQ(file[1], markers.Encrypted ? '*' : ' ');
      if (markers.Encrypted) {
        // The cipher works on blocks of 8 bytes and the two markers stay outside it, so only the
        // rest must divide evenly.
        EXPECT_EQ((file.size() - 2) % 8, 0U);
      }

      TPackedStreams loaded;
      // Both flags start opposite to the file's, so they can match afterwards only if loading took
      // them from the markers.
      loaded.Compressed = !markers.Compressed;
      loaded.Encrypted = !markers.Encrypted;
      loaded.Key = kKey;
      loaded.LoadFromBytes(file);
      EXPECT_EQ(loaded.Compressed, markers.Compressed);
      EXPECT_EQ(loaded.Encrypted, markers.Encrypted);
      ASSERT_EQ(loaded.Count(), contents.Streams.size());
      for (const auto& [name, data] : contents.Streams) {
        Bytes got;
        EXPECT_TRUE(loaded.GetStream(name, got));
        EXPECT_EQ(got, data) << name;
      }
    }
  }
}

// Pins the format for files already on disk: a change that still round-trips but moves a byte
// fails here.
TEST(PackedStreams, PlainFileLayoutByteForByte) {
  TPackedStreams streams;
  streams.Compressed = false;
  streams.AddStream("b.ini", std::string_view("xy"));
  streams.AddStream("A.txt", std::string_view(""));
  // Numbers are little-endian. An entry is a 2-byte name length, the name, a 4-byte data length
  // and the data, so the file takes 14 + 11 + 13 = 38 bytes. b.ini was added first but is written
  // second.
  const Bytes expected = {' ', ' ', 1, 2, 3, 4, 5, 6, 7, 8, 2, 0, 0, 0,  // markers, signature, N = 2
                          5, 0, 'A', '.', 't', 'x', 't', 0, 0, 0, 0,       // sorted ignoring case
                          5, 0, 'b', '.', 'i', 'n', 'i', 2, 0, 0, 0, 'x', 'y'};
  EXPECT_EQ(streams.SaveToBytes(), expected);
}

// Compressed is left at its default on the first container, so this also fails if compression
// stops being the default.
TEST(PackedStreams, CompressedPayloadIsLengthThenLh5) {
  TPackedStreams streams;
  streams.Encrypted = false;
  streams.AddStream("config.ini", std::string_view("[GENERAL]\nTitle=x\n"));
  const Bytes file = streams.SaveToBytes();
  TPackedStreams plain;
  plain.Compressed = false;
  plain.AddStream("config.ini", std::string_view("[GENERAL]\nTitle=x\n"));
  const Bytes plainFile = plain.SaveToBytes();
  // The uncompressed file less its markers is the very body that was compressed: 8 + 4 + 2 + 10 +
  // 4 + 18 = 46 bytes, so the length field should read 46, 0, 0, 0.
  const Bytes body(plainFile.begin() + 2, plainFile.end());
  ASSERT_GT(file.size(), 6U);
  // The top byte is widened before the shift; as an int, a value of 128 or more would reach the
  // sign bit.
  const std::size_t length = file[2] | (file[3] << 8) | (file[4] << 16) | (std::size_t{file[5]} << 24);
  EXPECT_EQ(length, body.size());
  EXPECT_EQ(kslh5::Decompress(Bytes(file.begin() + 6, file.end()), length), body);
}

TEST(PackedStreams, PaddingWhenLengthPlusOneIsMultipleOfEight) {
  // Body: 8 signature + 4 count + 2 + 1 name + 4 + 4 data = 23 bytes; (23 + 1) mod 8 = 0.
  TPackedStreams streams;
  streams.Compressed = false;
  streams.Encrypted = true;
  streams.Key = kKey;
  streams.AddStream("x", std::string_view("data"));
  Bytes file = streams.SaveToBytes();
  // 23 bytes and the closing count byte already fill three blocks, yet a further 8 bytes of
  // padding are expected: 23 + 8 + 1 = 32, four blocks.
  ASSERT_EQ(file.size(), 2U + 23U + 9U);
  Bytes payload(file.begin() + 2, file.end());
  TKSBlowfish(kKey).DecryptEcbLittleEndian(payload);
  // The tail is eight padding bytes of 1, then their number, 8, in the last byte. A reader can
  // therefore find the end of the body from the last byte alone.
  EXPECT_EQ(Bytes(payload.end() - 9, payload.end()), (Bytes{1, 1, 1, 1, 1, 1, 1, 1, 8}));
  // The name follows the signature (8), the count (4) and the name length (2), so it starts at
  // offset 14.
  EXPECT_EQ(payload[12 + 2], 'x');
}

// With no key the marker must say plain as well, or a reader would try to decipher bytes that
// never were enciphered. The 1 is the first signature byte, in clear.
TEST(PackedStreams, EncryptedWithoutKeyIsWrittenPlain) {
  TPackedStreams streams;
  streams.Compressed = false;
  streams.Encrypted = true;
  streams.AddStream("a", std::string_view("1"));
  const Bytes file = streams.SaveToBytes();
  EXPECT_EQ(file[1], ' ');
  EXPECT_EQ(file[2], 1);
}

// Here the marker still says enciphered while the signature stands in clear. Loading must treat
// the refused key the same way as saving does, or such a file could not be read back.
TEST(PackedStreams, RefusedKeyStoresPayloadUnciphered) {
  TPackedStreams streams;
  streams.Compressed = false;
  streams.Encrypted = true;
  streams.Key = "key2031";  // its schedule repeats an S-box entry
  streams.AddStream("a", std::string_view("1"));
  const Bytes file = streams.SaveToBytes();
  EXPECT_EQ(file[1], '*');
  EXPECT_EQ(Bytes(file.begin() + 2, file.begin() + 10), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  TPackedStreams loaded;
  loaded.Key = "key2031";
  loaded.LoadFromBytes(file);
  EXPECT_EQ(loaded.GetText("a"), "1");
}

TEST(PackedStreams, UnusableKeyLengthIsRejectedOnSave) {
  TPackedStreams streams;
  streams.Encrypted = true;
  // The exception is expected although no stream was added, so the key is checked even for an
  // empty container.
  streams.Key = std::string(256, 'k');
  EXPECT_THROW(streams.SaveToBytes(), std::invalid_argument);
}

// Keeps a marker stream in the container so a failed load can be seen to leave it.
struct CorruptLoad {
  TPackedStreams Streams;
  int CorruptCalls = 0;
  CorruptLoad() {
    Streams.Key = kKey;
    Streams.AddStream("before", std::string_view("kept"));
    // The callback holds this object's address, so a CorruptLoad must stay where it was built; a
    // copy would count its calls in the original.
    Streams.OnCorrupt = [this](TPackedStreams&) { ++CorruptCalls; };
  }
  // Turns the outcome into text that a test can compare. Only ECorruptFile is caught: another
  // exception type escapes and fails the test, so bad input must be reported as corruption and
  // nothing else.
  std::string Load(const Bytes& file) {
    try {
      Streams.LoadFromBytes(file);
    } catch (const ECorruptFile& error) {
      return error.what();
    }
    return "loaded";
  }
  bool Untouched() const { return Streams.Count() == 1 && Streams.GetText("before") == "kept"; }
};

// No OnAskForKey is set, so the wrong key has no second chance. The failure is reported once, and
// the container keeps both its stream and its own key.
TEST(PackedStreams, WrongKeyIsCorrupt) {
  for (const auto markers : {Markers{false, true}, Markers{true, true}}) {
    TPackedStreams writer;
    writer.Compressed = markers.Compressed;
    writer.Encrypted = true;
    writer.Key = "another key";
    writer.AddStream("config.ini", std::string_view("[GENERAL]\n"));
    CorruptLoad load;
    EXPECT_EQ(load.Load(writer.SaveToBytes()), "File is corrupt.");
    EXPECT_EQ(load.CorruptCalls, 1);
    EXPECT_TRUE(load.Untouched());
    EXPECT_EQ(load.Streams.Key, kKey);
  }
}

TEST(PackedStreams, AskForKeyGivesTheKey) {
  TPackedStreams writer;
  writer.Encrypted = true;
  writer.Key = "asked";
  writer.AddStream("s", std::string_view("v"));
  TPackedStreams reader;
  reader.Key = "wrong";
  int asked = 0;
  // The reader's first key fails, the callback supplies another, and the load goes on with it. The
  // answer must replace Key, and one question must be enough.
  reader.OnAskForKey = [&](TPackedStreams&) {
    ++asked;
    return std::string("asked");
  };
  reader.LoadFromBytes(writer.SaveToBytes());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(reader.Key, "asked");
  EXPECT_EQ(reader.GetText("s"), "v");
}

TEST(PackedStreams, SignatureMismatchIsCorrupt) {
  TPackedStreams writer;
  writer.Compressed = false;
  writer.AddStream("s", std::string_view("v"));
  Bytes plain = writer.SaveToBytes();
  // Index 9 is the last signature byte, 8 in a good file, so a check that stopped one byte short
  // would miss this.
  plain[2 + 7] = 9;
  CorruptLoad load;
  EXPECT_EQ(load.Load(plain), "File is corrupt.");
  EXPECT_TRUE(load.Untouched());

  // Compressed body with a bad signature inside.
  Bytes body = {1, 2, 3, 4, 5, 6, 7, 9, 0, 0, 0, 0};
  // The length field is right (12) and the data unpacks, so only the signature check inside the
  // body can refuse this file.
  Bytes compressed = {'&', ' ', static_cast<std::uint8_t>(body.size()), 0, 0, 0};
  const Bytes lh5 = kslh5::Compress(body);
  compressed.insert(compressed.end(), lh5.begin(), lh5.end());
  EXPECT_EQ(load.Load(compressed), "File is corrupt.");
  EXPECT_TRUE(load.Untouched());
  // The same object took both bad files, hence two calls in all.
  EXPECT_EQ(load.CorruptCalls, 2);
}

TEST(PackedStreams, CompressedDamageMessages) {
  // A block whose code-length table is over-subscribed: the decompressor's own message.
  const Bytes file = {'&', ' ', 20, 0, 0, 0, 0x00, 0x01, 0x99, 0x24, 0x24, 0x92, 0x49, 0x24, 0x92, 0x49, 0x00, 0x00};
  CorruptLoad load;
  // The decompressor's own wording has to reach the caller, still as an ECorruptFile and with
  // OnCorrupt called.
  EXPECT_EQ(load.Load(file), "Compressed file is corrupt");
  EXPECT_EQ(load.CorruptCalls, 1);
  EXPECT_TRUE(load.Untouched());
  // Compressed data that ends early: the container's message.
  TPackedStreams writer;
  writer.Encrypted = false;
  writer.AddStream("map.ini", std::string(5000, 'x') + "[Box0]\nSpriteType=1\n");
  const Bytes good = writer.SaveToBytes();
  ASSERT_GT(good.size(), 3U);
  // The length field at the front still promises the whole body, so the missing three bytes show
  // up as data that runs out.
  EXPECT_EQ(load.Load(Bytes(good.begin(), good.end() - 3)), "File is corrupt.");
  EXPECT_TRUE(load.Untouched());
}

TEST(PackedStreams, EveryTruncationIsCorruptAndKeepsTheList) {
  // Bytes(40, 7) with round brackets is forty bytes of 7; braces would make two bytes, 40 and 7.
  Contents contents{"small", {{"config.ini", Bytes{'[', 'G', 'E', 'N', ']', '\n', 'T', '=', '1'}}, {"other", Bytes(40, 7)}}};
  for (const auto markers : kMarkerCombinations) {
    const Bytes file = Filled(contents, markers).SaveToBytes();
    // Cut 0 is the empty file. The full size is left out because that file is whole and would
    // load.
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
      CorruptLoad load;
      const std::string result = load.Load(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
      EXPECT_NE(result, "loaded") << "cut " << cut << " of " << file.size();
      EXPECT_TRUE(load.Untouched());
    }
  }
}

TEST(PackedStreams, HostileFieldsAreCorrupt) {
  const Bytes sig = {' ', ' ', 1, 2, 3, 4, 5, 6, 7, 8};
  auto with = [&](Bytes tail) {
    Bytes file = sig;
    file.insert(file.end(), tail.begin(), tail.end());
    return file;
  };
  // Each case breaks one length or count. Read as signed, FF FF FF FF is -1 and FE FF FF FF is -2,
  // while FF FF FF 7F is 2147483647, a size that must be refused before memory is set aside for
  // it. The others promise more than follows: three entries with one present, or a name of 65535
  // bytes with one present.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"huge entry count", with({0xFF, 0xFF, 0xFF, 0x7F})},
      {"negative entry count", with({0xFF, 0xFF, 0xFF, 0xFF})},
      {"count larger than the file", with({3, 0, 0, 0, 1, 0, 'a', 0, 0, 0, 0})},
      {"name longer than the file", with({1, 0, 0, 0, 0xFF, 0xFF, 'a'})},
      {"data longer than the file", with({1, 0, 0, 0, 1, 0, 'a', 0xFF, 0xFF, 0xFF, 0x7F, 1})},
      {"negative data length", with({1, 0, 0, 0, 1, 0, 'a', 0xFE, 0xFF, 0xFF, 0xFF})},
      {"one byte", {' '}},
      {"empty", {}},
      {"compressed with huge length", {'&', ' ', 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}},
      {"compressed with negative length", {'&', ' ', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
      {"compressed with no length", {'&', ' ', 1}},
      {"enciphered, not whole blocks", {' ', '*', 1, 2, 3, 4, 5}},
      {"enciphered, empty payload", {' ', '*'}},
  };
  for (const auto& [name, file] : cases) {
    CorruptLoad load;
    // The wording is left open, since the case may be refused by the container or by the
    // decompressor.
    EXPECT_NE(load.Load(file), "loaded") << name;
    EXPECT_TRUE(load.Untouched()) << name;
  }
}

TEST(PackedStreams, RandomGarbageNeverLoads) {
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    Bytes file(random() % 120);
    for (auto& b : file) b = static_cast<std::uint8_t>(random());
    if (file.size() >= 2) {
      // The two low bits of round walk through the four marker pairs, so garbage reaches the
      // plain, compressed and enciphered paths in turn. Files under two bytes have no room for
      // markers and stay as drawn.
      file[0] = (round & 1) ? '&' : ' ';
      file[1] = (round & 2) ? '*' : ' ';
    }
    CorruptLoad load;
    EXPECT_NE(load.Load(file), "loaded");
    EXPECT_TRUE(load.Untouched());
  }
}

TEST(PackedStreams, GetStreamOfMissingOrEmptyName) {
  TPackedStreams streams;
  streams.AddStream("config.ini", std::string_view("text"));
  Bytes dest;
  EXPECT_FALSE(streams.GetStream("profiles.ini", dest));
  EXPECT_TRUE(dest.empty());
  EXPECT_FALSE(streams.GetStream("", dest));
  // GetText gives an empty string for a missing name, so only GetStream's result tells a missing
  // stream from an empty one.
  EXPECT_EQ(streams.GetText("missing"), "");
  std::string text = "head:";
  EXPECT_TRUE(streams.GetStream("CONFIG.INI", text));
  // Reading into a string appends to what it holds, and the name is found whatever its case.
  EXPECT_EQ(text, "head:text");
}

// Names that differ only in case count as the same. The later stream is refused, not merged, and
// the first keeps its data and its spelling.
TEST(PackedStreams, NameAddedTwiceKeepsTheFirst) {
  TPackedStreams streams;
  EXPECT_TRUE(streams.AddStream("Config.ini", std::string_view("first")));
  EXPECT_FALSE(streams.AddStream("config.INI", std::string_view("second")));
  EXPECT_FALSE(streams.AddStream("", std::string_view("nameless")));
  EXPECT_EQ(streams.Count(), 1U);
  EXPECT_EQ(streams.GetText("config.ini"), "first");
  EXPECT_EQ(streams.Names(), std::vector<std::string>{"Config.ini"});
  streams.Clear();
  EXPECT_EQ(streams.Count(), 0U);
}

TEST(PackedStreams, FilesAndStreams) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("packed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "profiles.sav").string();

  TPackedStreams missing;
  // The file has not been written yet. A file that cannot be opened is a filesystem error, kept
  // apart from a corrupt one.
  EXPECT_THROW(missing.LoadFromFile(path), std::filesystem::filesystem_error);

  TPackedStreams writer;
  writer.Encrypted = true;
  writer.Key = kKey;
  writer.AddStream("profiles.ini", std::string_view("[Profiles]\nCount=0\n"));
  writer.SaveToFile(path);
  writer.SaveToFile(path);  // overwrite
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";

  TPackedStreams reader;
  reader.Key = kKey;
  reader.LoadFromFile(path);
  EXPECT_EQ(reader.GetText("profiles.ini"), "[Profiles]\nCount=0\n");

  std::stringstream stream;
  // The reader took its Encrypted flag from the file, so this copy is enciphered too and
  // fromStream needs the key.
  reader.SaveToStream(stream);
  TPackedStreams fromStream;
  fromStream.Key = kKey;
  fromStream.LoadFromStream(stream);
  EXPECT_EQ(fromStream.GetText("profiles.ini"), "[Profiles]\nCount=0\n");

  // Saving does not create the missing parent folder.
  EXPECT_THROW(writer.SaveToFile((dir / "no-such-dir" / "x.sav").string()), std::filesystem::filesystem_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
