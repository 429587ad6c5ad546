/*
 * Checks TKSBlowfish against fixed vectors, against OpenSSL for random keys, and on its own rules
 * for byte order, key length and weak keys. The block calls work in place on two 32-bit halves,
 * the ECB calls on a whole byte buffer, and one test ties the two together by computing the
 * expected bytes with EncryptBlock.
 */
#include <openssl/blowfish.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "streams/KSBlowfish.h"

namespace {

// Takes two digits per byte, so "F0E1" gives F0 and E1; a single digit left at the end is dropped.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::uint64_t HexWord(const std::string& hex) { return std::stoull(hex, nullptr, 16); }

struct Vector {
  const char* Key;
  const char* Plain;
  const char* Cipher;
};

// Published ECB test vectors (blocks as big-endian 64-bit numbers).
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    // variable key length: first N bytes of F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

TEST(Blowfish, PublishedVectorsEncryptAndDecrypt) {
  for (const auto& v : kVectors) {
    SCOPED_TRACE(v.Key);
    const TKSBlowfish cipher(FromHex(v.Key));
    const std::uint64_t plain = HexWord(v.Plain);
    // The high 32 bits are the left half: 0123456789ABCDEF splits into 01234567 and 89ABCDEF.
    std::uint32_t left = static_cast<std::uint32_t>(plain >> 32);
    std::uint32_t right = static_cast<std::uint32_t>(plain);
    cipher.EncryptBlock(left, right);
    EXPECT_EQ((std::uint64_t{left} << 32) | right, HexWord(v.Cipher));
    cipher.DecryptBlock(left, right);
    EXPECT_EQ((std::uint64_t{left} << 32) | right, plain);
  }
}

// OpenSSL's Blowfish (big-endian halves) as an independent reference for random keys of
// every length up to the 72 bytes the schedule can use.
TEST(Blowfish, MatchesOpenSslForRandomKeysAndBlocks) {
  // The fixed seed gives the same keys and blocks on each run, so a failure can be repeated.
  std::mt19937 random(42);
  for (int keyLength = 1; keyLength <= 72; ++keyLength) {
    std::vector<std::uint8_t> key(static_cast<std::size_t>(keyLength));
    for (auto& b : key) b = static_cast<std::uint8_t>(random());
    BF_KEY reference;
    BF_set_key(&reference, keyLength, key.data());
    const TKSBlowfish cipher(key);
    for (int block = 0; block < 4; ++block) {
      BF_LONG data[2] = {static_cast<BF_LONG>(random()), static_cast<BF_LONG>(random())};
      std::uint32_t left = data[0];
      std::uint32_t right = data[1];
      // BF_encrypt overwrites data, which is why the halves are copied out before this call.
      BF_encrypt(data, &reference);
      cipher.EncryptBlock(left, right);
      ASSERT_EQ(left, data[0]) << "key length " << keyLength;
      ASSERT_EQ(right, data[1]) << "key length " << keyLength;
    }
  }
}

TEST(Blowfish, EcbUsesLittleEndianHalvesAndLeavesPartialBlock) {
  const TKSBlowfish cipher(std::string_view("pivotlatch"));
  std::vector<std::uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const auto original = data;
  cipher.EncryptEcbLittleEndian(data);
  // Bytes 1, 2, 3, 4 read with the lowest first make 0x04030201, and 5 to 8 make 0x08070605.
  std::uint32_t left = 0x04030201;
  std::uint32_t right = 0x08070605;
  cipher.EncryptBlock(left, right);
  EXPECT_EQ(data[0], left & 0xFF);
  EXPECT_EQ(data[3], left >> 24);
  EXPECT_EQ(data[4], right & 0xFF);
  EXPECT_EQ(data[7], right >> 24);
  // Eleven bytes hold one full block of 8; the last three, 9, 10 and 11, must come through
  // unchanged.
  EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + 8, data.end()), std::vector<std::uint8_t>(original.begin() + 8, original.end()));
  cipher.DecryptEcbLittleEndian(data);
  EXPECT_EQ(data, original);
}

TEST(Blowfish, KeyLengthCountsModulo256) {
  // 257 modulo 256 is 1, so just the leading 'k' counts and the 256 bytes of 'x' after it have no
  // effect.
  std::string longKey(257, 'x');
  longKey[0] = 'k';
  const TKSBlowfish fromLong(longKey);
  const TKSBlowfish fromOne(std::string_view("k"));
  std::uint32_t a = 1, b = 2, c = 1, d = 2;
  fromLong.EncryptBlock(a, b);
  fromOne.EncryptBlock(c, d);
  EXPECT_EQ(a, c);
  EXPECT_EQ(b, d);
  // 256 wraps to 0, so this key is refused just like an empty one.
  EXPECT_THROW(TKSBlowfish(std::string(256, 'x')), std::invalid_argument);
  EXPECT_THROW(TKSBlowfish(std::string_view("")), std::invalid_argument);
}

TEST(Blowfish, WeakKeyDetection) {
  // Found by search: this key's schedule leaves two equal entries in one S-box.
  EXPECT_TRUE(TKSBlowfish(std::string_view("key2031")).IsWeak());
  // A key that differs in its last digit must not be reported, so a check that answers true for
  // everything fails here.
  EXPECT_FALSE(TKSBlowfish(std::string_view("key2030")).IsWeak());
  EXPECT_FALSE(TKSBlowfish(std::string_view("pivotlatch")).IsWeak());
}

}  // namespace
