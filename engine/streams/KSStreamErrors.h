#pragma once
#include <stdexcept>

// Raised for any file that is not a valid container (wrong key, damage, truncation).
// Message "File is corrupt.", or "Compressed file is corrupt" from the decompressor.
class ECorruptFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by the lh5 decoder when a Huffman table of a block cannot be built; its
// message is "Compressed file is corrupt". Other damage inside compressed data raises
// a plain ECorruptFile.
class EBadHuffmanTable : public ECorruptFile {
 public:
  EBadHuffmanTable() : ECorruptFile("Compressed file is corrupt") {}
};
