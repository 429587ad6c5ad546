/*
 * Keeps named records in one file: a 20-byte header, the stored bytes of all records, then a
 * directory that gives each one's key, place, sizes and CRC. Opening checks the whole directory
 * before anything is taken over; record bytes are read from the source on demand and checked in
 * ReadRecord(). WriteRecord() and RemoveRecord() change only memory until Save() writes a complete
 * new file. FRecords and FPending run in parallel: a filled FPending entry holds new stored bytes,
 * an empty one means that they lie in FSource at the record's Offset.
 */
#include "kit/KitArchive.h"

#include "kit/KitFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>


namespace {

constexpr char Magic[4] = {'K', 'S', 'D', 'B'};
constexpr std::uint32_t FormatVersion = 1;
constexpr std::uint64_t HeaderSize = 4 + 4 + 4 + 8;
// u16 key length + u8 kind + u8 flags + 2 x u32 pattern + u64 offset + 3 x u32.
constexpr std::uint64_t MinEntrySize = 2 + 1 + 1 + 4 + 4 + 8 + 4 + 4 + 4;
constexpr std::uint8_t FlagCompressed = 1;
// zlib cannot inflate more than about 1032 bytes out of one; a larger claim is a lie.
constexpr std::uint64_t MaxInflateRatio = 1032;
// No record of ours comes near this; it keeps a forged size from a huge allocation.
constexpr std::uint32_t MaxRecordSize = 512u * 1024u * 1024u;

struct TFileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// Little-endian field reader over a byte span; every read is bounds-checked.
class TReader {
public:
  explicit TReader(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}
  // FPos never passes the end, so the subtraction cannot wrap, whereas adding count to FPos could.
  bool Has(std::uint64_t count) const { return count <= FBytes.size() - FPos; }
  template <typename T>
  bool Read(T& value) {
    if (!Has(sizeof(T))) return false;
    value = 0;
    // Lowest byte first: 0x34, 0x12 gives 0x1234. A failed read leaves both value and position as
    // they were.
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(FBytes[FPos + i]) << (8 * i));
    FPos += sizeof(T);
    return true;
  }
  bool ReadString(std::size_t length, std::string& text) {
    if (!Has(length)) return false;
    text.assign(reinterpret_cast<const char*>(FBytes.data() + FPos), length);
    FPos += length;
    return true;
  }

private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FPos = 0;
};

template <typename T>
void Put(std::vector<std::uint8_t>& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::uint32_t KitCrc32(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // zlib's uInt length may be narrower than size_t, so long input goes in pieces of at most 1
    // GiB.
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    crc = crc32(crc, bytes.data() + done, chunk);
    done += chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

std::string KitRecordFault(const TKitArchive& archive, const std::string& why) {
  return (archive.FileName.empty() ? std::string("(archive in memory)") : archive.FileName) + ": " + why;
}

// Where the archive's bytes come from: an open file or a buffer.
struct TKitArchive::TSource {
  // Without a File, reads come from Memory. Size bounds the reads of either.
  TFilePtr File;
  std::vector<std::uint8_t> Memory;
  std::uint64_t Size = 0;

  bool ReadAt(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& out) const {
    // The offset is tested first; otherwise Size - offset could wrap and let a bad range through.
    if (offset > Size || count > Size - offset) return false;
    out.resize(static_cast<std::size_t>(count));
    if (!File) {
      std::copy_n(Memory.begin() + static_cast<std::ptrdiff_t>(offset), count, out.begin());
      return true;
    }
    // fseek() takes a long, which has 32 bits on Windows, so offsets past 2 GiB fail there instead
    // of being cut off.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return false;
    if (std::fseek(File.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
    return count == 0 || std::fread(out.data(), 1, out.size(), File.get()) == out.size();
  }
};

// Defined here because the unique_ptr member needs the complete TSource to destroy it.
TKitArchive::TKitArchive() = default;
TKitArchive::~TKitArchive() = default;

// Returns false so that a caller can record the message and leave in one statement.
bool TKitArchive::Fail(std::string message) {
  FLastError = std::move(message);
  return false;
}

void TKitArchive::Close() {
  // Pending writes that were not saved are lost here. FileName, OpenMode and the last error stay.
  FSource.reset();
  FRecords.clear();
  FPending.clear();
  FOpen = false;
}

bool TKitArchive::Open() {
  Close();
  FLastError.clear();
  if (FileName.empty()) return Fail("Archive file name is empty.");

  std::error_code error;
  const bool exists = std::filesystem::exists(FileName, error);
  if (!exists) {
    if (OpenMode == TKitArchiveMode::ReadOnly) return Fail("Archive " + Quoted(FileName) + " not found.");
    // Update mode: start an empty archive on disk.
    FOpen = true;
    // Close() left no records, so this writes a file of just the header.
    if (!Save()) {
      FOpen = false;
      return false;
    }
    return true;
  }

  auto source = std::make_unique<TSource>();
  source->File.reset(std::fopen(FileName.c_str(), "rb"));
  if (!source->File)
    return Fail("Archive " + Quoted(FileName) + " cannot be opened: " + std::strerror(errno) + ".");
  const auto size = std::filesystem::file_size(FileName, error);
  if (error) return Fail("Archive " + Quoted(FileName) + " cannot be measured: " + error.message() + ".");
  source->Size = size;
  return Adopt(std::move(source));
}

bool TKitArchive::OpenFromMemory(std::vector<std::uint8_t> bytes) {
  Close();
  FLastError.clear();
  auto source = std::make_unique<TSource>();
  // Read before the move below empties bytes.
  source->Size = bytes.size();
  source->Memory = std::move(bytes);
  return Adopt(std::move(source));
}

bool TKitArchive::Adopt(std::unique_ptr<TSource> source) {
  // ReadDirectory() reads through FSource, so it has to be in place first and is taken away again
  // on failure.
  FSource = std::move(source);
  if (!ReadDirectory()) {
    FSource.reset();
    FRecords.clear();
    FPending.clear();
    return false;
  }
  FOpen = true;
  return true;
}

bool TKitArchive::ReadDirectory() {
  const std::string name = FileName.empty() ? std::string("(memory)") : FileName;
  const auto corrupt = [&](const std::string& why) { return Fail("Archive " + Quoted(name) + " is corrupt: " + why + "."); };
  const std::uint64_t size = FSource->Size;

  std::vector<std::uint8_t> header;
  if (!FSource->ReadAt(0, std::min<std::uint64_t>(HeaderSize, size), header) || header.size() < HeaderSize)
    return corrupt("too short for a header");
  if (!std::equal(std::begin(Magic), std::end(Magic), header.begin()))
    return Fail("Archive " + Quoted(name) + " is not a .ksdb archive (bad magic).");
  TReader head(std::span<const std::uint8_t>(header).subspan(4));
  std::uint32_t version = 0, count = 0;
  std::uint64_t directoryOffset = 0;
  // The results need no check: the 16 bytes left after the magic are exactly these three fields.
  head.Read(version);
  head.Read(count);
  head.Read(directoryOffset);
  if (version != FormatVersion)
    return Fail("Archive " + Quoted(name) + " has unsupported version " + std::to_string(version) + ".");
  if (directoryOffset < HeaderSize || directoryOffset > size) return corrupt("directory offset outside the file");
  const std::uint64_t directorySize = size - directoryOffset;
  // Bounds count before reserve() acts on it: a directory of 100 bytes holds at most 3 entries of
  // 32.
  if (count > directorySize / MinEntrySize) return corrupt("record count larger than the directory");

  std::vector<std::uint8_t> directory;
  if (!FSource->ReadAt(directoryOffset, directorySize, directory)) return corrupt("directory cannot be read");
  TReader reader(directory);
  std::vector<TKitRecordInfo> records;
  records.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string at = "record " + std::to_string(i);
    TKitRecordInfo record;
    std::uint16_t keyLength = 0;
    std::uint8_t kind = 0, flags = 0;
    if (!reader.Read(keyLength) || !reader.ReadString(keyLength, record.Key) || !reader.Read(kind) ||
        !reader.Read(flags) || !reader.Read(record.PatternWidth) || !reader.Read(record.PatternHeight) ||
        !reader.Read(record.Offset) || !reader.Read(record.StoredSize) || !reader.Read(record.OriginalSize) ||
        !reader.Read(record.Crc))
      return corrupt(at + " runs past the end of the file");
    if (record.Key.empty()) return corrupt(at + " has an empty key");
    if (kind != KitRecordFile && kind != KitRecordImage) return corrupt(at + " has unknown kind " + std::to_string(kind));
    record.Kind = kind;
    record.Compressed = (flags & FlagCompressed) != 0;
    // An empty record may sit right at directoryOffset. Comparing against the remainder avoids a
    // sum that could overflow.
    if (record.Offset < HeaderSize || record.Offset > directoryOffset ||
        record.StoredSize > directoryOffset - record.Offset)
      return corrupt(at + " (" + record.Key + ") lies outside the data area");
    if (record.OriginalSize > MaxRecordSize) return corrupt(at + " (" + record.Key + ") is too large");
    if (!record.Compressed && record.StoredSize != record.OriginalSize)
      return corrupt(at + " (" + record.Key + ") has mismatching sizes");
    // Ten stored bytes may claim up to 10 * 1032 + 64 = 10384; the product is made in 64 bits
    // because 32 could overflow.
    if (record.Compressed && record.OriginalSize > std::uint64_t{record.StoredSize} * MaxInflateRatio + 64)
      return corrupt(at + " (" + record.Key + ") claims an impossible size");
    records.push_back(std::move(record));
  }
  // Duplicate keys would make lookups ambiguous.
  std::vector<const std::string*> keys;
  // Sorting pointers puts equal keys side by side without disturbing the order of the records
  // themselves.
  keys.reserve(records.size());
  for (const auto& record : records) keys.push_back(&record.Key);
  std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  const auto duplicate =
      std::adjacent_find(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a == *b; });
  if (duplicate != keys.end()) return corrupt("key \"" + **duplicate + "\" appears twice");

  FRecords = std::move(records);
  FPending.assign(FRecords.size(), std::nullopt);
  return true;
}

int TKitArchive::RecordKind(int index) const {
  const TKitRecordInfo* record = Record(index);
  return record ? record->Kind : -1;
}

std::string TKitArchive::RecordKey(int index) const {
  const TKitRecordInfo* record = Record(index);
  return record ? record->Key : std::string("[invalid-record-#]");
}

// The pointer is good until the records are next changed, as they live in a vector.
const TKitRecordInfo* TKitArchive::Record(int index) const {
  if (index < 0 || index >= RecordCount()) return nullptr;
  return &FRecords[static_cast<std::size_t>(index)];
}

// A linear search with an exact, case-sensitive match; keys are unique, so the first hit is the
// only one.
int TKitArchive::IndexOf(std::string_view key) const {
  for (std::size_t i = 0; i < FRecords.size(); ++i)
    if (FRecords[i].Key == key) return static_cast<int>(i);
  return -1;
}

bool TKitArchive::PatternSize(std::string_view key, int& width, int& height) const {
  const TKitRecordInfo* record = Record(IndexOf(key));
  if (!record) return false;
  // Stored unsigned, returned as int: with a 32-bit int, 3000000000 comes back as 2147483647, not
  // as a negative.
  width = static_cast<int>(std::min<std::uint32_t>(record->PatternWidth, std::numeric_limits<int>::max()));
  height = static_cast<int>(std::min<std::uint32_t>(record->PatternHeight, std::numeric_limits<int>::max()));
  return true;
}

bool TKitArchive::ReadStored(const TKitRecordInfo& record, std::vector<std::uint8_t>& stored) {
  // The index comes from the address, so record must be an element of FRecords itself, not a copy.
  const auto index = static_cast<std::size_t>(&record - FRecords.data());
  // Pending bytes go first: such a record has no place in the source yet.
  if (FPending[index]) {
    stored = *FPending[index];
    return true;
  }
  if (!FSource || !FSource->ReadAt(record.Offset, record.StoredSize, stored))
    return Fail("Record \"" + record.Key + "\" cannot be read from " + Quoted(FileName) + ".");
  return true;
}

bool TKitArchive::ReadRecord(std::string_view key, std::vector<std::uint8_t>& bytes) {
  const TKitRecordInfo* record = Record(IndexOf(key));
  if (!record) return Fail("Record \"" + std::string(key) + "\" not found in " + Quoted(FileName) + ".");
  std::vector<std::uint8_t> stored;
  if (!ReadStored(*record, stored)) return false;
  if (record->Compressed) {
    std::vector<std::uint8_t> original(record->OriginalSize);
    // Goes in as the room available and comes back as the bytes written; a shorter result counts
    // as corrupt as well.
    uLongf length = static_cast<uLongf>(original.size());
    // uncompress() needs a non-null destination even for an empty record.
    std::uint8_t empty = 0;
    const int result = uncompress(original.empty() ? &empty : original.data(), &length, stored.data(),
                                  static_cast<uLong>(stored.size()));
    if (result != Z_OK || length != original.size())
      return Fail("Record \"" + record->Key + "\" does not inflate (corrupt data).");
    bytes = std::move(original);
  } else {
    bytes = std::move(stored);
  }
  // The CRC covers the original bytes, so it also checks the inflating. Only this failure clears
  // bytes; the earlier ones leave them as passed in.
  if (KitCrc32(bytes) != record->Crc) {
    bytes.clear();
    return Fail("Record \"" + record->Key + "\" fails its CRC check (corrupt data).");
  }
  return true;
}

bool TKitArchive::WriteRecord(const std::string& key, std::span<const std::uint8_t> bytes, int kind,
                              std::uint32_t patternWidth, std::uint32_t patternHeight, bool compress) {
  // The directory stores the length in 16 bits. All checks come before the first change, so a
  // refused record leaves the archive's records as they were.
  if (key.empty() || key.size() > std::numeric_limits<std::uint16_t>::max())
    return Fail("Record key must be 1 to 65535 bytes long.");
  // Keys are names: a tab or line break would also break the packer's listing.
  if (std::any_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return Fail("Record key \"" + key + "\" contains a control character.");
  if (kind != KitRecordFile && kind != KitRecordImage) return Fail("Unknown record kind " + std::to_string(kind) + ".");
  if (bytes.size() > MaxRecordSize) return Fail("Record \"" + key + "\" is too large.");

  TKitRecordInfo record;
  record.Key = key;
  record.Kind = kind;
  record.PatternWidth = patternWidth;
  record.PatternHeight = patternHeight;
  record.OriginalSize = static_cast<std::uint32_t>(bytes.size());
  record.Crc = KitCrc32(bytes);

  std::vector<std::uint8_t> stored;
  if (compress) {
    // compressBound() gives the worst case to allocate; the buffer is then cut to what was used.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    stored.resize(length);
    std::uint8_t empty = 0;
    if (compress2(stored.data(), &length, bytes.empty() ? &empty : bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
      return Fail("Record \"" + key + "\" cannot be compressed.");
    stored.resize(length);
  }
  // Compression that does not pay is dropped.
  record.Compressed = compress && stored.size() < bytes.size();
  // Raw bytes are stored both when compress is false and when nothing was gained, as with empty
  // input, whose zlib stream is longer than nothing.
  if (!record.Compressed) stored.assign(bytes.begin(), bytes.end());
  record.StoredSize = static_cast<std::uint32_t>(stored.size());

  const int index = IndexOf(key);
  // A known key is replaced in place, so the other indexes hold; Offset is settled only by Save().
  if (index >= 0) {
    FRecords[static_cast<std::size_t>(index)] = std::move(record);
    FPending[static_cast<std::size_t>(index)] = std::move(stored);
  } else {
    FRecords.push_back(std::move(record));
    FPending.emplace_back(std::move(stored));
  }
  // Lets an archive be built without Open(). OpenMode is not looked at here; a read-only one is
  // refused by Save().
  FOpen = true;
  return true;
}

bool TKitArchive::RemoveRecord(std::string_view key) {
  const int index = IndexOf(key);
  if (index < 0) return Fail("Record \"" + std::string(key) + "\" not found.");
  // Both vectors lose the same place, and later records move down by one index.
  FRecords.erase(FRecords.begin() + index);
  FPending.erase(FPending.begin() + index);
  return true;
}

void TKitArchive::ClearRecords() {
  // The file keeps its records until Save().
  FRecords.clear();
  FPending.clear();
  FOpen = true;
}

bool TKitArchive::Save() {
  if (OpenMode == TKitArchiveMode::ReadOnly) return Fail("Archive " + Quoted(FileName) + " is open read-only.");
  if (FileName.empty()) return Fail("Archive file name is empty.");

  std::vector<std::uint8_t> image;
  Put(image, std::uint32_t{0});  // magic placeholder
  std::copy(std::begin(Magic), std::end(Magic), image.begin());
  Put(image, FormatVersion);
  Put(image, static_cast<std::uint32_t>(FRecords.size()));
  Put(image, std::uint64_t{0});  // directory offset, patched below

  // Offsets change in a copy, because ReadStored() still needs the old ones to find bytes in the
  // old source, and a failure midway must leave the archive usable.
  std::vector<TKitRecordInfo> written = FRecords;
  std::vector<std::uint8_t> stored;
  for (auto& record : written) {
    if (!ReadStored(FRecords[static_cast<std::size_t>(&record - written.data())], stored)) return false;
    // Stored bytes are copied as they are, without inflating. Records of 100 and 50 bytes get
    // offsets 20 and 120, and the directory starts at 170.
    record.Offset = image.size();
    image.insert(image.end(), stored.begin(), stored.end());
  }
  const std::uint64_t directoryOffset = image.size();
  for (const auto& record : written) {
    Put(image, static_cast<std::uint16_t>(record.Key.size()));
    image.insert(image.end(), record.Key.begin(), record.Key.end());
    Put(image, static_cast<std::uint8_t>(record.Kind));
    Put(image, static_cast<std::uint8_t>(record.Compressed ? FlagCompressed : 0));
    Put(image, record.PatternWidth);
    Put(image, record.PatternHeight);
    Put(image, record.Offset);
    Put(image, record.StoredSize);
    Put(image, record.OriginalSize);
    Put(image, record.Crc);
  }
  // Byte 12 follows magic, version and count, four bytes each.
  for (std::size_t i = 0; i < 8; ++i) image[12 + i] = static_cast<std::uint8_t>(directoryOffset >> (8 * i));

  std::string why;
  // On failure the records and pending bytes are kept, so Save() can be called again.
  if (!KitWriteFileDurably(FileName, image, {}, &why))
    return Fail("Archive " + Quoted(FileName) + " cannot be written: " + why + ".");

  // Continue on the file just written.
  auto source = std::make_unique<TSource>();
  source->Memory.clear();
  source->File.reset(std::fopen(FileName.c_str(), "rb"));
  source->Size = image.size();
  if (!source->File) {
    // If the new file cannot be reopened, its image serves as the source, at the same offsets.
    source->Memory = std::move(image);
  }
  // Source, records and pending list change together, since the new offsets fit only the new
  // source.
  FSource = std::move(source);
  FRecords = std::move(written);
  FPending.assign(FRecords.size(), std::nullopt);
  FOpen = true;
  return true;
}
