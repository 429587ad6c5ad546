/*
 * Checks kslh5 from both sides: what Compress writes must come back through Decompress and through
 * the liblhasa reference, and Decompress must also read archives made by jlha. Helpers build
 * repeatable inputs from fixed seeds, and FirstMember takes the packed bytes out of an archive,
 * since Decompress wants the raw stream and the original size. The remaining tests feed cut,
 * invalid and random streams, which must raise an error or, for random ones, may yield exactly the
 * claimed number of bytes.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "streams/KSLh5.h"
#include "LhasaReference.h"
#include "streams/KSStreamErrors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes Text(std::size_t size, unsigned seed) {
  static const char* const kWords[] = {"sentinel", "of", "marisol", "the", "hero", "rides", "coins", "stones",
                                       "catapult", "journey", "continent", "\n", "and", "a", "level", "jumps"};
  std::mt19937 random(seed);
  Bytes out;
  while (out.size() < size) {
    const std::string word = kWords[random() % 16];
    out.insert(out.end(), word.begin(), word.end());
    out.push_back(' ');
  }
  out.resize(size);
  return out;
}

Bytes Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(random());
  return out;
}

// A random block repeated with the given period: matches at exactly that distance.
Bytes Periodic(std::size_t size, std::size_t period) {
  const Bytes block = Random(period, static_cast<unsigned>(period));
  Bytes out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = block[i % period];
  return out;
}

struct Corpus {
  const char* Name;
  Bytes Data;
};

// Inputs that stress different parts of the coder: nothing or next to nothing, long runs, data
// without repeats, and periods on either side of 8 KiB, the lh5 window size.
std::vector<Corpus> Corpora() {
  std::vector<Corpus> list;
  list.push_back({"empty", {}});
  list.push_back({"one byte", {0x41}});
  list.push_back({"two bytes", {0x41, 0x41}});
  list.push_back({"zeros 1 MiB", Bytes(1 << 20, 0)});
  list.push_back({"spaces 300 KiB", Bytes(300 << 10, ' ')});
  list.push_back({"random 200 KiB", Random(200 << 10, 1)});
  list.push_back({"text 700 KiB", Text(700 << 10, 2)});
  list.push_back({"period 2", Periodic(50000, 2)});
  list.push_back({"period 8191 (largest distance)", Periodic(40000, 8191)});
  list.push_back({"period 8192", Periodic(40000, 8192)});
  list.push_back({"period 8193", Periodic(40000, 8193)});
  list.push_back({"ramp", [] {
                    Bytes b;
                    for (int r = 0; r < 300; ++r)
                      for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
                    return b;
                  }()});
  list.push_back({"jlha fixture", ReadFile(std::filesystem::path(SENTINEL_FIXTURES_DIR) / "mixed.bin")});
  return list;
}

struct LzhMember {
  std::string Method;
  Bytes Packed;
  std::size_t OriginalSize = 0;
};

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// The first member of an LHA archive (header levels 0, 1 and 2).
LzhMember FirstMember(const Bytes& archive) {
  LzhMember member;
  // The fixed fields read below end at offset 20. A shorter input returns an empty Method, which
  // the callers' check for "-lh5-" rejects.
  if (archive.size() < 27) return member;
  member.Method.assign(archive.begin() + 2, archive.begin() + 7);
  std::size_t packedSize = Le32(archive, 7);
  member.OriginalSize = Le32(archive, 11);
  const int level = archive[20];
  std::size_t dataStart = 0;
  if (level == 2) {
    dataStart = std::size_t{archive[0]} | (std::size_t{archive[1]} << 8);
  } else {
    // In levels 0 and 1 the first byte counts the header bytes after the first two, so 25 puts the
    // data at 27.
    dataStart = 2 + std::size_t{archive[0]};
    if (level == 1) {
      // The last two bytes of each header give the size of the next extended header, and 0 ends
      // the chain.
      std::size_t next = std::size_t{archive[dataStart - 2]} | (std::size_t{archive[dataStart - 1]} << 8);
      while (next != 0 && dataStart + next <= archive.size()) {
        dataStart += next;
        // Level 1 counts the extended headers in the packed size. With the data at 27, a packed
        // size of 100 and one extended header of 5, the data starts at 32 and 95 bytes remain.
        packedSize -= next;
        next = std::size_t{archive[dataStart - 2]} | (std::size_t{archive[dataStart - 1]} << 8);
      }
    }
  }
  // Packed stays empty when the sizes point past the end, though Method and OriginalSize are
  // already set.
  if (dataStart + packedSize > archive.size()) return member;
  member.Packed.assign(archive.begin() + static_cast<std::ptrdiff_t>(dataStart),
                       archive.begin() + static_cast<std::ptrdiff_t>(dataStart + packedSize));
  return member;
}

TEST(Lh5, RoundTripsEveryCorpus) {
  for (const auto& corpus : Corpora()) {
    SCOPED_TRACE(corpus.Name);
    const Bytes packed = kslh5::Compress(corpus.Data);
    EXPECT_EQ(kslh5::Decompress(packed, corpus.Data.size()), corpus.Data);
  }
}

TEST(Lh5, LhasaDecodesWhatWeWrite) {
  for (const auto& corpus : Corpora()) {
    if (corpus.Data.empty()) continue;
    SCOPED_TRACE(corpus.Name);
    const Bytes packed = kslh5::Compress(corpus.Data);
    EXPECT_EQ(LhasaDecodeLh5(packed, corpus.Data.size()), corpus.Data);
  }
}

// A real match search: redundant data shrinks a lot, and text at least as far as a
// plain LZSS with an 8 KiB window usually gets it.
TEST(Lh5, CompressesRedundantData) {
  // A megabyte is 4096 matches of 256 bytes, the longest lh5 allows, so 1500 bytes leave under 3
  // bits for each.
  EXPECT_LT(kslh5::Compress(Bytes(1 << 20, 0)).size(), 1500U);
  const Bytes text = Text(700 << 10, 2);
  EXPECT_LT(kslh5::Compress(text).size(), text.size() * 35 / 100);
  const Bytes random = Random(100000, 9);
  EXPECT_LT(kslh5::Compress(random).size(), random.size() + random.size() / 50);  // no blow-up
}

TEST(Lh5, DecodesJlhaFixture) {
  const Bytes original = ReadFile(std::filesystem::path(SENTINEL_FIXTURES_DIR) / "mixed.bin");
  const LzhMember member = FirstMember(ReadFile(std::filesystem::path(SENTINEL_FIXTURES_DIR) / "mixed-jlha.lzh"));
  ASSERT_EQ(member.Method, "-lh5-");
  ASSERT_EQ(member.OriginalSize, original.size());
  EXPECT_EQ(kslh5::Decompress(member.Packed, member.OriginalSize), original);
}

// A larger archive written by jLHA in this run, at every header level.
TEST(Lh5, DecodesFreshJlhaArchives) {
  if (std::system("command -v jlha >/dev/null 2>&1") != 0) GTEST_SKIP() << "jlha not installed";
  const auto dir = std::filesystem::temp_directory_path() / ("lh5-jlha-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Bytes original = Text(400 << 10, 5);
  const Bytes noise = Random(60 << 10, 6);
  original.insert(original.begin() + 1000, noise.begin(), noise.end());
  original.insert(original.end(), 70000, 0);
  {
    std::ofstream out(dir / "data.bin", std::ios::binary);
    out.write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
  }
  for (const char* level : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("header level ") + level);
    // Removing a.lzh first makes jlha write a new archive for each level; otherwise the one from
    // the previous level would still be there.
    const std::string command = "cd '" + dir.string() + "' && rm -f a.lzh && jlha ao5" + level + " a.lzh data.bin >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const LzhMember member = FirstMember(ReadFile(dir / "a.lzh"));
    ASSERT_EQ(member.Method, "-lh5-");
    ASSERT_EQ(member.OriginalSize, original.size());
    EXPECT_EQ(kslh5::Decompress(member.Packed, member.OriginalSize), original);
  }
  std::filesystem::remove_all(dir);
}

TEST(Lh5, EveryTruncationIsCorrupt) {
  const Bytes data = Text(3000, 3);
  const Bytes packed = kslh5::Compress(data);
  // Cuts run from 0 bytes to one short of the full size, so losing just the last byte must raise
  // too.
  for (std::size_t cut = 0; cut < packed.size(); ++cut) {
    const Bytes truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(kslh5::Decompress(truncated, data.size()), ECorruptFile) << "cut at " << cut;
  }
}

TEST(Lh5, BadHuffmanTableMessage) {
  // One block whose code-length table gives all 19 symbols a 1-bit code: over-subscribed.
  Bytes packed;
  std::uint64_t bits = 0;
  int count = 0;
  // Writes the highest bit first and keeps the rest for the next call: 19 in 5 bits and then 1 in
  // 3 bits give 10011 001, the byte 0x99.
  auto put = [&](int n, std::uint32_t value) {
    bits = (bits << n) | value;
    count += n;
    while (count >= 8) {
      count -= 8;
      packed.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  };
  // One code in the block, then 19 entries in the table of code lengths. Nineteen 1-bit codes
  // cannot fit, since there is room for two.
  put(16, 1);
  put(5, 19);
  for (int i = 0; i < 19; ++i) {
    put(3, 1);
    // After the third length the format has a 2-bit count of zero lengths to skip; 0 skips none.
    if (i == 2) put(2, 0);
  }
  // The fields so far fill 80 bits, 10 bytes exactly; these two further bytes keep the input from
  // ending right there.
  put(16, 0);
  try {
    kslh5::Decompress(packed, 10);
    FAIL() << "no error";
  } catch (const EBadHuffmanTable& error) {
    EXPECT_STREQ(error.what(), "Compressed file is corrupt");
  }
}

TEST(Lh5, GarbageNeverCrashes) {
  std::mt19937 random(11);
  int failures = 0;
  for (int round = 0; round < 2000; ++round) {
    Bytes garbage(1 + random() % 200);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(random());
    const std::size_t claimed = random() % 5000;
    try {
      // Random bytes can happen to decode, and then the size must be the claimed one. An exception
      // of an unrelated type escapes the catch and fails the test.
      EXPECT_EQ(kslh5::Decompress(garbage, claimed).size(), claimed);
    } catch (const ECorruptFile&) {
      ++failures;
    }
  }
  EXPECT_GT(failures, 1000);
}

}  // namespace
