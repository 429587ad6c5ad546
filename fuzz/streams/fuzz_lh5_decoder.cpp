// The lh5 decoder alone: two bytes of claimed length (at most 16 KiB, two sliding windows,
// so every run stays small and fast), then the stream.
// Inputs that decode must come out at exactly the claimed length; the compressor's own
// output of the same bytes must decode back to them.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "streams/KSLh5.h"
#include "streams/KSStreamErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLengthBytes = 2;
  constexpr std::size_t kMaxClaimed = 0x3FFF;
  if (size < kLengthBytes) return 0;
  const std::size_t claimed = (std::size_t{data[0]} | (std::size_t{data[1]} << 8)) & kMaxClaimed;
  const std::span<const std::uint8_t> packed(data + kLengthBytes, size - kLengthBytes);
  try {
    if (kslh5::Decompress(packed, claimed).size() != claimed) std::abort();
  } catch (const ECorruptFile&) {
  }
  const std::vector<std::uint8_t> compressed = kslh5::Compress(packed);
  if (kslh5::Decompress(compressed, packed.size()) != std::vector<std::uint8_t>(packed.begin(), packed.end())) std::abort();
  return 0;
}
