/*
 * Implements the Blowfish block cipher on its own copies of two starting tables. The constructor
 * works the key into p_ and s_; the block and ECB methods then only read them. A block is a pair
 * of 32-bit words, loaded from bytes in little-endian order.
 */
#include "KSBlowfish.h"

#include <algorithm>
#include <stdexcept>

#include "KSBlowfishTables.h"

namespace {

std::uint32_t LoadLittleEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
         (std::uint32_t{bytes[3]} << 24);
}

void StoreLittleEndian(std::uint32_t value, std::uint8_t* bytes) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
  bytes[2] = static_cast<std::uint8_t>(value >> 16);
  bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

}  // namespace

TKSBlowfish::TKSBlowfish(std::string_view key)
    : TKSBlowfish(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(key.data()), key.size())) {}

TKSBlowfish::TKSBlowfish(std::span<const std::uint8_t> key) : p_(ksblowfish::kInitialP), s_(ksblowfish::kInitialS) {
  // The key length is kept in one byte: only length mod 256 bytes take part.
  const std::size_t keyLength = key.size() % 256;
  if (keyLength == 0) {
    throw std::invalid_argument("Blowfish key length must not be 0 (mod 256)");
  }
  std::size_t j = 0;
  for (auto& entry : p_) {
    std::uint32_t data = 0;
    for (int k = 0; k < 4; ++k) {
      // The key repeats to fill every entry, first byte highest: key bytes 1, 2, 3 give 01020301,
      // then 02030102.
      data = (data << 8) | key[j];
      j = (j + 1) % keyLength;
    }
    entry ^= data;
  }
  // The pair runs on through both loops, and each result enters the tables before the next call
  // reads them, so the order of these steps decides the final tables.
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  for (std::size_t i = 0; i < p_.size(); i += 2) {
    EncryptBlock(left, right);
    p_[i] = left;
    p_[i + 1] = right;
  }
  for (auto& box : s_) {
    for (std::size_t i = 0; i < box.size(); i += 2) {
      EncryptBlock(left, right);
      box[i] = left;
      box[i + 1] = right;
    }
  }
}

bool TKSBlowfish::IsWeak() const {
  for (const auto& box : s_) {
    // Sorting a copy leaves the cipher's table intact and puts equal entries side by side.
    auto sorted = box;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
      return true;
    }
  }
  return false;
}

std::uint32_t TKSBlowfish::F(std::uint32_t x) const {
  return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void TKSBlowfish::EncryptBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  // Two rounds per pass, with l and r trading roles, save a swap after each round.
  for (int i = 0; i < 16; i += 2) {
    l ^= p_[i];
    r ^= F(l);
    r ^= p_[i + 1];
    l ^= F(r);
  }
  l ^= p_[16];
  r ^= p_[17];
  left = r;
  right = l;
}

void TKSBlowfish::DecryptBlock(std::uint32_t& left, std::uint32_t& right) const {
  std::uint32_t l = left;
  std::uint32_t r = right;
  // The same steps with the p_ entries taken from 17 down to 0 undo EncryptBlock.
  for (int i = 17; i > 1; i -= 2) {
    l ^= p_[i];
    r ^= F(l);
    r ^= p_[i - 1];
    l ^= F(r);
  }
  l ^= p_[1];
  r ^= p_[0];
  left = r;
  right = l;
}

void TKSBlowfish::EncryptEcbLittleEndian(std::span<std::uint8_t> data) const {
  // Whole blocks only: of 20 bytes the last 4 stay unchanged. Writing the bound as a sum also
  // holds for spans under 8 bytes, where size minus 8 would wrap.
  for (std::size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
    std::uint32_t left = LoadLittleEndian(&data[offset]);
    std::uint32_t right = LoadLittleEndian(&data[offset + 4]);
    EncryptBlock(left, right);
    StoreLittleEndian(left, &data[offset]);
    StoreLittleEndian(right, &data[offset + 4]);
  }
}

void TKSBlowfish::DecryptEcbLittleEndian(std::span<std::uint8_t> data) const {
  for (std::size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
    std::uint32_t left = LoadLittleEndian(&data[offset]);
    std::uint32_t right = LoadLittleEndian(&data[offset + 4]);
    DecryptBlock(left, right);
    StoreLittleEndian(left, &data[offset]);
    StoreLittleEndian(right, &data[offset + 4]);
  }
}
