#pragma once
#include <stdexcept>

// Raised for any file that is not a valid container (wrong key, damage, truncation).
// Message "File is corrupt.", or "Compressed file is corrupt" from the decompressor.
class ECorruptFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
