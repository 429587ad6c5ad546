// Opens an archive from arbitrary bytes and reads every record it claims to hold.
#include "kit/KitArchive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TKitArchive archive;
  if (!archive.OpenFromMemory(std::vector<std::uint8_t>(data, data + size))) return 0;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    int width = 0, height = 0;
    archive.PatternSize(archive.RecordKey(i), width, height);
    archive.ReadRecord(archive.RecordKey(i), bytes);
  }
  archive.RecordKey(archive.RecordCount());
  return 0;
}
