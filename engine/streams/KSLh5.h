#pragma once
// The lh5 method of LHA: LZSS over an 8 KiB window (match lengths 3..256) with blocks of
// static Huffman codes. Raw stream only, no archive headers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kslh5 {

// Compressed form of data.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

// Decodes exactly originalSize bytes. Raises EBadHuffmanTable ("Compressed file is
// corrupt") when a Huffman table cannot be built, and ECorruptFile when the input ends
// early or holds a code no table defines.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> packed, std::size_t originalSize);

}  // namespace kslh5
