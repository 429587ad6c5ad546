#pragma once
// A 64-bit FNV-1a digest over a run's state: the same values fed in the same order give
// the same digest on every build, so two runs can be compared by one line. Floats are
// fed by their bits (a run that differs in the last bit is a different run); strings are
// fed with their length, so "ab" + "c" and "a" + "bc" differ.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

class TKitStateHash {
 public:
  static constexpr std::uint64_t OffsetBasis = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t Prime = 0x100000001b3ull;

  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      FValue ^= bytes[i];
      FValue *= Prime;
    }
  }
  // Integers little-endian byte by byte, so the digest does not depend on the host's order.
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      const unsigned char byte = static_cast<unsigned char>(value >> (8 * i));
      AddBytes(&byte, 1);
    }
  }
  void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void Add(unsigned value) { Add(static_cast<std::uint64_t>(value)); }
  void Add(std::uint8_t value) { Add(static_cast<std::uint64_t>(value)); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
  void Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    AddBytes(text.data(), text.size());
  }
  void Add(const std::string& text) { Add(std::string_view(text)); }
  void Add(const char* text) { Add(std::string_view(text != nullptr ? text : "")); }

  template <typename... Values>
  void AddAll(const Values&... values) {
    (Add(values), ...);
  }

  std::uint64_t Value() const { return FValue; }
  // Sixteen lower-case hex digits.
  std::string Hex() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(15 - i)] = Digits[(FValue >> (4 * i)) & 0xf];
    return out;
  }

 private:
  std::uint64_t FValue = OffsetBasis;
};
