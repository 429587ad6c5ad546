// The .ksdb asset archive: named records (plain files or PNG images with a pattern
// size), optionally zlib-compressed, each with a CRC-32 of its original bytes.
//
// File layout (little-endian):
//   "KSDB", u32 version 1, u32 record count, u64 directory offset
//   record blobs
//   directory: per record u16 key length, key (UTF-8), u8 kind, u8 flags (bit 0
//   zlib), u32 pattern width, u32 pattern height, u64 data offset, u32 stored size,
//   u32 original size, u32 CRC-32 of the original bytes
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Raised when a record an archive holds cannot be used: its bytes fail their check or
// do not decode. The message names the archive and the record.
class EKitDataFault : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class TKitArchiveMode {
  Update,    // open an existing archive or create an empty one; can be saved
  ReadOnly,  // open an existing archive; never written
};

constexpr int KitRecordFile = 0;
constexpr int KitRecordImage = 1;

struct TKitRecordInfo {
  std::string Key;
  int Kind = KitRecordFile;
  bool Compressed = false;
  std::uint32_t PatternWidth = 0;
  std::uint32_t PatternHeight = 0;
  std::uint64_t Offset = 0;
  std::uint32_t StoredSize = 0;
  std::uint32_t OriginalSize = 0;
  std::uint32_t Crc = 0;
};

class TKitArchive {
public:
  TKitArchive();
  ~TKitArchive();
  TKitArchive(const TKitArchive&) = delete;
  TKitArchive& operator=(const TKitArchive&) = delete;

  std::string FileName;
  TKitArchiveMode OpenMode = TKitArchiveMode::Update;

  // Reads the directory of FileName (re-reads when already open). In Update mode a
  // missing file is created empty. false with LastError() on any fault.
  bool Open();
  // Reads an archive held in memory (no file behind it; Save() then needs FileName).
  bool OpenFromMemory(std::vector<std::uint8_t> bytes);
  void Close();
  bool IsOpen() const { return FOpen; }
  const std::string& LastError() const { return FLastError; }

  int RecordCount() const { return static_cast<int>(FRecords.size()); }
  int RecordKind(int index) const;             // -1 for a bad index
  std::string RecordKey(int index) const;      // "[invalid-record-#]" for a bad index
  const TKitRecordInfo* Record(int index) const;
  int IndexOf(std::string_view key) const;     // exact key; -1 when absent
  // Pattern size of a record; false when absent.
  bool PatternSize(std::string_view key, int& width, int& height) const;

  // Original bytes of a record, inflated and CRC-checked. false when absent or bad.
  bool ReadRecord(std::string_view key, std::vector<std::uint8_t>& bytes);

  // Adds or replaces a record in memory; Save() writes it out.
  bool WriteRecord(const std::string& key, std::span<const std::uint8_t> bytes, int kind,
                   std::uint32_t patternWidth = 0, std::uint32_t patternHeight = 0, bool compress = true);
  bool RemoveRecord(std::string_view key);
  // Drops every record (Save() then writes an empty archive).
  void ClearRecords();
  // Writes all records to FileName through a temporary file and a rename.
  bool Save();

private:
  struct TSource;
  bool Fail(std::string message);
  // Takes the source and reads its directory; on failure the archive stays closed.
  bool Adopt(std::unique_ptr<TSource> source);
  bool ReadDirectory();
  bool ReadStored(const TKitRecordInfo& record, std::vector<std::uint8_t>& stored);

  std::unique_ptr<TSource> FSource;
  std::vector<TKitRecordInfo> FRecords;
  // Stored bytes of records written since opening, parallel to FRecords; empty for
  // records still read from the source.
  std::vector<std::optional<std::vector<std::uint8_t>>> FPending;
  bool FOpen = false;
  std::string FLastError;
};

std::uint32_t KitCrc32(std::span<const std::uint8_t> bytes);

// "<archive file>: <why>", for the fault of one of its records.
std::string KitRecordFault(const TKitArchive& archive, const std::string& why);
