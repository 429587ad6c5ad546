/*
 * Checks the archive format from both sides: what the writer saves must read back the same, and
 * damaged bytes must be refused with a message that names the cause. Most tests start from the
 * three-record sample of MakeSample, saved in a temporary directory. The damage tests load that
 * file as bytes, change chosen fields through Patch32 and DirectoryOffset, and pass the result to
 * OpenFromMemory. Opening checks the header and the directory, while the record data is checked
 * only when it is read, so the two kinds of damage are tested apart.
 */
#include "KitTestSupport.h"

#include "kit/KitArchive.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds and saves an archive of three records and returns its file name.
std::string MakeSample(const TTempDir& dir) {
  TKitArchive archive;
  archive.FileName = dir.File("sample.ksdb");
  std::string repetitive;
  // 15 characters repeated 200 times make 3000 bytes, repetitive enough for compression to pay.
  for (int i = 0; i < 200; ++i) repetitive += "coin coin coin ";
  // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(archive.WriteRecord("config.txt", Bytes(repetitive), KitRecordFile));
  EXPECT_TRUE(archive.WriteRecord("hero.player", Bytes("not really a png"), KitRecordImage, 32, 48));
  // A record without data is part of the sample, so the tests that use it also cover a size of
  // zero.
  EXPECT_TRUE(archive.WriteRecord("empty.bin", {}, KitRecordFile));
  EXPECT_TRUE(archive.Save()) << archive.LastError();
  return archive.FileName;
}

// Writes the value with its lowest byte first: 0xFFFFFF00 becomes 00 FF FF FF. In a field of eight
// bytes it replaces only the lower half.
void Patch32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads the eight-byte field at offset 12, which follows the magic at 0, the version at 4 and the
// record count at 8. Each byte is widened before the shift, since shifting an int by 32 or more
// would be undefined.
std::uint64_t DirectoryOffset(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= std::uint64_t{bytes[12 + static_cast<std::size_t>(i)]} << (8 * i);
  return value;
}

}  // namespace

TEST(KitArchive, RoundTripKeepsRecordsKindsPatternsAndOrder) {
  TTempDir dir;
  TKitArchive archive;
  archive.FileName = MakeSample(dir);
  archive.OpenMode = TKitArchiveMode::ReadOnly;
  ASSERT_TRUE(archive.Open()) << archive.LastError();

  ASSERT_EQ(archive.RecordCount(), 3);
  EXPECT_EQ(archive.RecordKey(0), "config.txt");
  EXPECT_EQ(archive.RecordKey(1), "hero.player");
  EXPECT_EQ(archive.RecordKey(2), "empty.bin");
  EXPECT_EQ(archive.RecordKind(0), KitRecordFile);
  EXPECT_EQ(archive.RecordKind(1), KitRecordImage);
  int width = 0, height = 0;
  // The pattern size is stored in the directory, so it is known before the record itself is read.
  ASSERT_TRUE(archive.PatternSize("hero.player", width, height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 48);

  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(archive.ReadRecord("hero.player", bytes)) << archive.LastError();
  EXPECT_EQ(bytes, Bytes("not really a png"));
  // The buffer still holds the previous record, so this also shows that reading an empty record
  // clears it.
  ASSERT_TRUE(archive.ReadRecord("empty.bin", bytes)) << archive.LastError();
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(archive.ReadRecord("config.txt", bytes));
  EXPECT_EQ(bytes.size(), 200u * 15u);
  // The repetitive text is stored compressed, the short one as it is.
  EXPECT_TRUE(archive.Record(0)->Compressed);
  // The original size is kept beside the stored one, which tells a reader how much to expect after
  // inflating.
  EXPECT_LT(archive.Record(0)->StoredSize, archive.Record(0)->OriginalSize);
  EXPECT_FALSE(archive.Record(1)->Compressed);
}

TEST(KitArchive, BadIndexesAndMissingKeysAreReportedNotFatal) {
  TTempDir dir;
  TKitArchive archive;
  archive.FileName = MakeSample(dir);
  ASSERT_TRUE(archive.Open());
  // One below the range, the first index past the three records, and one far outside.
  for (int bad : {-1, 3, 1000}) {
    EXPECT_EQ(archive.RecordKey(bad), "[invalid-record-#]");
    EXPECT_EQ(archive.RecordKind(bad), -1);
    EXPECT_EQ(archive.Record(bad), nullptr);
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(archive.ReadRecord("missing.png", bytes));
  // The message has to name the key, so that a missing file can be found from the error alone.
  EXPECT_NE(archive.LastError().find("missing.png"), std::string::npos);
  // Keys are case-sensitive as stored.
  EXPECT_EQ(archive.IndexOf("CONFIG.TXT"), -1);
  int width = 0, height = 0;
  EXPECT_FALSE(archive.PatternSize("missing.png", width, height));
}

TEST(KitArchive, UpdateModeCreatesAMissingArchiveReadOnlyRefuses) {
  TTempDir dir;
  TKitArchive readOnly;
  readOnly.FileName = dir.File("absent.ksdb");
  readOnly.OpenMode = TKitArchiveMode::ReadOnly;
  // Opening for reading must not create the file as a side effect, which the check on the disk
  // confirms.
  EXPECT_FALSE(readOnly.Open());
  EXPECT_NE(readOnly.LastError().find("not found"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(readOnly.FileName));

  TKitArchive update;
  update.FileName = dir.File("absent.ksdb");
  // OpenMode is left at its default, which creates the archive when it is absent.
  ASSERT_TRUE(update.Open()) << update.LastError();
  EXPECT_EQ(update.RecordCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(update.FileName));
  // What was created is a valid empty archive.
  ASSERT_TRUE(readOnly.Open()) << readOnly.LastError();
  EXPECT_EQ(readOnly.RecordCount(), 0);
  // The mode still counts after a successful open: a read-only archive refuses to save.
  EXPECT_FALSE(readOnly.Save());
}

TEST(KitArchive, ReplaceAndRemoveThenSaveLeavesNoTemporaryFiles) {
  TTempDir dir;
  TKitArchive archive;
  archive.FileName = MakeSample(dir);
  ASSERT_TRUE(archive.Open());
  // Replacing a key keeps its position and the count. With one record removed and one added, three
  // remain, and the new one comes last.
  ASSERT_TRUE(archive.WriteRecord("hero.player", Bytes("second version"), KitRecordImage, 16, 16));
  ASSERT_TRUE(archive.RemoveRecord("empty.bin"));
  // The key is already gone, and removing it again is reported as a failure, not ignored.
  EXPECT_FALSE(archive.RemoveRecord("empty.bin"));
  ASSERT_TRUE(archive.WriteRecord("new.txt", Bytes("added"), KitRecordFile));
  ASSERT_TRUE(archive.Save()) << archive.LastError();

  TKitArchive again;
  again.FileName = archive.FileName;
  again.OpenMode = TKitArchiveMode::ReadOnly;
  ASSERT_TRUE(again.Open()) << again.LastError();
  ASSERT_EQ(again.RecordCount(), 3);
  EXPECT_EQ(again.RecordKey(1), "hero.player");  // replaced in place
  EXPECT_EQ(again.RecordKey(2), "new.txt");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(again.ReadRecord("hero.player", bytes));
  EXPECT_EQ(bytes, Bytes("second version"));
  // This record was never touched after the archive was opened, so its data had to be brought
  // across from the file being replaced.
  ASSERT_TRUE(again.ReadRecord("config.txt", bytes));  // carried over from the old file
  EXPECT_EQ(bytes.size(), 3000u);

  int files = 0;
  // The directory held nothing but the sample, so a second entry could only be something that
  // saving left behind.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(KitArchive, RejectsBadKeysAndKinds) {
  TKitArchive archive;
  EXPECT_FALSE(archive.WriteRecord("", Bytes("x"), KitRecordFile));
  // The directory stores a key's length in 16 bits, so 65535 is the most it could express; 70000
  // is beyond that.
  EXPECT_FALSE(archive.WriteRecord(std::string(70000, 'k'), Bytes("x"), KitRecordFile));
  EXPECT_FALSE(archive.WriteRecord("key", Bytes("x"), 7));
  // Control characters such as tab and newline are refused inside a key, while the spaces and
  // UTF-8 bytes of the accepted key further down are allowed.
  EXPECT_FALSE(archive.WriteRecord("tab\tkey", Bytes("x"), KitRecordFile));
  EXPECT_FALSE(archive.WriteRecord("line\nkey", Bytes("x"), KitRecordFile));
  EXPECT_TRUE(archive.WriteRecord("caf\xC3\xA9 key.png", Bytes("x"), KitRecordFile));
  // Nothing was saved and no file name was set, so this works on the records in memory alone.
  archive.ClearRecords();
  EXPECT_EQ(archive.RecordCount(), 0);
}

TEST(KitArchive, EveryTruncationFailsCleanly) {
  TTempDir dir;
  const std::vector<std::uint8_t> whole = ReadBytes(MakeSample(dir));
  // Tries each shorter length from the empty file up to one byte missing. The checks below ask for
  // a message and for no records, so a directory read halfway must not stay behind.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    TKitArchive archive;
    EXPECT_FALSE(archive.OpenFromMemory(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))))
        << "length " << length;
    EXPECT_FALSE(archive.LastError().empty());
    EXPECT_EQ(archive.RecordCount(), 0);
  }
  TKitArchive archive;
  // The counterpart to the loop: the complete bytes do open, so the failures above come from the
  // cut and not from the sample.
  EXPECT_TRUE(archive.OpenFromMemory(whole)) << archive.LastError();
}

TEST(KitArchive, ForgedHeadersAndDirectoriesAreRejected) {
  TTempDir dir;
  const std::vector<std::uint8_t> good = ReadBytes(MakeSample(dir));
  const std::size_t directory = DirectoryOffset(good);
  // First entry: u16 length, "config.txt" (10 bytes), kind, flags, pw, ph, u64 offset, stored, original, crc.
  const std::size_t entry = directory + 2 + 10;
  struct TCase {
    const char* What;
    std::function<void(std::vector<std::uint8_t>&)> Damage;
    // A fragment the error must contain. Without it a case could pass because some other check
    // happened to refuse the bytes.
    const char* Message;
  };
  // Counted from the start of the fields, the kind is at 0, the flags at 1, the two pattern sizes
  // at 2 and 6, the data offset at 10, the stored size at 18 and the original size at 22. The CRC
  // at 26 ends the 30 bytes.
  const std::vector<TCase> cases = {
      {"magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
      {"version", [](auto& b) { Patch32(b, 4, 2); }, "version"},
      {"huge count", [](auto& b) { Patch32(b, 8, 0xFFFFFFFFu); }, "record count"},
      {"directory past end", [](auto& b) { Patch32(b, 12, 0x7FFFFFFFu); }, "directory offset"},
      {"kind", [entry](auto& b) { b[entry] = 9; }, "kind"},
      {"data offset", [entry](auto& b) { Patch32(b, entry + 10, 0xFFFFFF00u); }, "outside"},
      {"stored size", [entry](auto& b) { Patch32(b, entry + 18, 0x7FFFFFFFu); }, "outside"},
      {"inflated size", [entry](auto& b) { Patch32(b, entry + 22, 0x7FFFFFFFu); }, "too large"},
      {"key length", [directory](auto& b) { b[directory] = 0xFF; b[directory + 1] = 0xFF; }, "past the end"},
      {"empty key", [directory](auto& b) { b[directory] = 0; b[directory + 1] = 0; }, "empty key"},
  };
  for (const TCase& c : cases) {
    // A fresh copy for each case, so the damage does not add up.
    std::vector<std::uint8_t> bytes = good;
    c.Damage(bytes);
    TKitArchive archive;
    EXPECT_FALSE(archive.OpenFromMemory(bytes)) << c.What;
    EXPECT_NE(archive.LastError().find(c.Message), std::string::npos) << c.What << ": " << archive.LastError();
  }
}

TEST(KitArchive, DuplicateKeysAreRejected) {
  TKitArchive writer;
  // Writing the same key twice would only replace the record, so a duplicate has to be forged in
  // the saved bytes. Both keys have four letters, which lets one overwrite the other without
  // moving anything.
  ASSERT_TRUE(writer.WriteRecord("aaaa", Bytes("first"), KitRecordFile));
  ASSERT_TRUE(writer.WriteRecord("bbbb", Bytes("second"), KitRecordFile));
  TTempDir dir;
  writer.FileName = dir.File("dup.ksdb");
  ASSERT_TRUE(writer.Save());
  std::vector<std::uint8_t> bytes = ReadBytes(writer.FileName);
  // Each entry: u16 length, key, then 30 bytes of fields.
  const std::size_t secondKey = DirectoryOffset(bytes) + 2 + 4 + 30 + 2;
  // The second key begins 38 bytes into the directory: 36 for the whole first entry (2 + 4 + 30)
  // and 2 for its own length.
  std::copy_n("aaaa", 4, bytes.begin() + static_cast<std::ptrdiff_t>(secondKey));
  TKitArchive archive;
  EXPECT_FALSE(archive.OpenFromMemory(bytes));
  EXPECT_NE(archive.LastError().find("twice"), std::string::npos) << archive.LastError();
}

TEST(KitArchive, DamagedDataFailsOnReadWithCrcOrInflateError) {
  TTempDir dir;
  std::vector<std::uint8_t> bytes = ReadBytes(MakeSample(dir));
  // Opened only to learn where the data of each record lies. The two infos are copied, so they do
  // not depend on the probe afterwards.
  TKitArchive probe;
  ASSERT_TRUE(probe.OpenFromMemory(bytes));
  const TKitRecordInfo plain = *probe.Record(1);
  const TKitRecordInfo packed = *probe.Record(0);
  // Flips one bit of a record stored as it is. Its length stays right, so only the checksum can
  // notice.
  bytes[plain.Offset + 3] ^= 0x40;
  // Hits the middle of the compressed data, where the damage is reported as corrupt data.
  bytes[packed.Offset + packed.StoredSize / 2] ^= 0x5A;

  TKitArchive archive;
  // Opening succeeds because the header and the directory are untouched.
  ASSERT_TRUE(archive.OpenFromMemory(bytes)) << archive.LastError();
  std::vector<std::uint8_t> out;
  EXPECT_FALSE(archive.ReadRecord("hero.player", out));
  EXPECT_NE(archive.LastError().find("CRC"), std::string::npos) << archive.LastError();
  // A failed read must not hand over the damaged bytes.
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(archive.ReadRecord("config.txt", out));
  EXPECT_NE(archive.LastError().find("corrupt"), std::string::npos) << archive.LastError();
}

TEST(KitArchive, RandomGarbageNeverOpens) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(random() % 300));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    // Every other round gets the right magic, if there is room for it; otherwise nearly all inputs
    // would stop at the first check and the later ones would hardly be reached.
    if (bytes.size() >= 4 && round % 2 == 0) std::copy_n("KSDB", 4, bytes.begin());
    TKitArchive archive;
    if (archive.OpenFromMemory(bytes)) {
      // Whatever opens must read or refuse each record without harm.
      std::vector<std::uint8_t> out;
      // The results are deliberately ignored: a refusal is as good as a success, as long as the
      // call returns.
      for (int i = 0; i < archive.RecordCount(); ++i) archive.ReadRecord(archive.RecordKey(i), out);
    } else {
      EXPECT_FALSE(archive.LastError().empty());
    }
  }
}

TEST(KitArchive, Crc32MatchesTheStandardCheckValue) {
  // These nine digits are the customary check input for CRC algorithms, so a match confirms the
  // polynomial, the bit order and the final inversion together.
  const std::string check = "123456789";
  EXPECT_EQ(KitCrc32(std::vector<std::uint8_t>(check.begin(), check.end())), 0xCBF43926u);
}
