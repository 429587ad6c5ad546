#pragma once
// Blowfish, 16 rounds, with the standard initial tables and key schedule.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class TKSBlowfish {
 public:
  // The key bytes, repeated cyclically, with the key length taken modulo 256; a key
  // whose effective length is 0 raises std::invalid_argument.
  explicit TKSBlowfish(std::span<const std::uint8_t> key);
  explicit TKSBlowfish(std::string_view key);

  // True when some S-box holds two equal entries: such a key is refused by the container.
  bool IsWeak() const;

  void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
  void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

  // Electronic codebook over whole 8-byte blocks, halves read and written little-endian.
  // Trailing bytes of a partial block are left as they are.
  void EncryptEcbLittleEndian(std::span<std::uint8_t> data) const;
  void DecryptEcbLittleEndian(std::span<std::uint8_t> data) const;

 private:
  std::uint32_t F(std::uint32_t x) const;

  std::array<std::uint32_t, 18> p_{};
  std::array<std::array<std::uint32_t, 256>, 4> s_{};
};
