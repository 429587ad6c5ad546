/*
 * Holds named byte streams in a sorted list and converts that list to and from a single container
 * image. Saving runs BuildBody, then compression, then padding and enciphering, and puts two
 * marker bytes in front; LoadFromBytes reads the markers and undoes the same steps in reverse. The
 * file and stream variants only move bytes and leave the format to SaveToBytes and LoadFromBytes.
 * Lookup and insertion both binary-search entries_ with CompareNames, so the list must stay in
 * that order. A load works on local copies and hands its result to the members only at the end.
 */
#include "KSPackedStreams.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <system_error>

#include "KSBlowfish.h"
#include "KSLh5.h"
#include "kit/KitFiles.h"

#ifndef SENTINEL_CONTAINER_KEY
#error "SENTINEL_CONTAINER_KEY must be set by the build"
#endif

namespace {

constexpr std::uint8_t kCompressedMarker = '&';
constexpr std::uint8_t kEncryptedMarker = '*';
constexpr std::uint8_t kPlainMarker = ' ';
constexpr std::array<std::uint8_t, 8> kSignature = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::uint8_t kPadByte = 0x01;
constexpr std::size_t kBlockSize = 8;
// lh5 cannot reasonably expand further than this; a larger claimed length is damage.
constexpr std::size_t kMaxExpansion = 4096;
// Smallest possible entry: a 2-byte name length and a 4-byte data length, with name and data both
// empty.
constexpr std::size_t kMinEntrySize = 2 + 4;

const char* const kCorruptMessage = "File is corrupt.";

using Bytes = std::vector<std::uint8_t>;

// Folds only A to Z, independent of the locale; other bytes, such as those of UTF-8 letters,
// compare exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Name order ignoring letter case; 0 when equal.
int CompareNames(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Comparing as unsigned puts bytes from 0x80 up after ASCII whether or not char is signed, so
    // the order is the same on every platform.
    const auto x = static_cast<unsigned char>(FoldCase(a[i]));
    const auto y = static_cast<unsigned char>(FoldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal common part the shorter name sorts first: "map" comes before "MAP2".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void PutU16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutI32(Bytes& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}

// Each byte is widened to 32 unsigned bits before shifting, so a top byte of 0x80 or more does not
// overflow a signed int. Bytes 00 01 00 00 give 256; FF FF FF FF gives -1, which is why callers
// test for negative values.
std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                   (std::uint32_t{p[3]} << 24));
}

bool HasSignature(std::span<const std::uint8_t> body) {
  return body.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), body.begin());
}

// Also false for an empty key, since 0 % 256 is 0.
bool KeyUsable(std::string_view key) { return key.size() % 256 != 0; }

// Bounds-checked reader over the body.
class BodyReader {
 public:
  explicit BodyReader(std::span<const std::uint8_t> data) : data_(data) {}
  // Cannot wrap below zero, because Take never moves pos_ past the end.
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool Take(std::size_t count, std::span<const std::uint8_t>& out) {
    // Comparing with what is left, instead of adding count to pos_, keeps a huge count from
    // overflowing the test. On failure neither out nor the position changes.
    if (count > Remaining()) return false;
    // A view, not a copy: the buffer behind data_ must outlive the fields taken from it.
    out = data_.subspan(pos_, count);
    pos_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string DefaultContainerKey() { return SENTINEL_CONTAINER_KEY; }

bool TPackedStreams::AddStream(std::string_view name, std::span<const std::uint8_t> data) {
  if (name.empty()) return false;
  // The format stores the name length in 16 bits and the data length in a signed 32-bit field.
  // Refusing larger input here is what makes the narrowing casts in BuildBody lossless.
  if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw std::invalid_argument("Stream name is longer than 65535 bytes");
  }
  if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::invalid_argument("Stream is larger than 2 GiB");
  }
  // The first entry not ordered before name is either the duplicate or the spot where inserting
  // keeps the list sorted.
  const auto place = std::lower_bound(entries_.begin(), entries_.end(), name,
                                      [](const Entry& e, std::string_view n) { return CompareNames(e.Name, n) < 0; });
  if (place != entries_.end() && CompareNames(place->Name, name) == 0) return false;
  entries_.insert(place, Entry{std::string(name), Bytes(data.begin(), data.end())});
  return true;
}

bool TPackedStreams::AddStream(std::string_view name, std::string_view text) {
  return AddStream(name, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

const TPackedStreams::Entry* TPackedStreams::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto place = std::lower_bound(entries_.begin(), entries_.end(), name,
                                      [](const Entry& e, std::string_view n) { return CompareNames(e.Name, n) < 0; });
  // The pointer refers into entries_, so it holds only until the list is next changed.
  return place != entries_.end() && CompareNames(place->Name, name) == 0 ? &*place : nullptr;
}

bool TPackedStreams::GetStream(std::string_view name, std::vector<std::uint8_t>& dest) const {
  const Entry* entry = Find(name);
  if (entry != nullptr) dest.insert(dest.end(), entry->Data.begin(), entry->Data.end());
  return entry != nullptr;
}

bool TPackedStreams::GetStream(std::string_view name, std::string& dest) const {
  const Entry* entry = Find(name);
  if (entry != nullptr) dest.append(reinterpret_cast<const char*>(entry->Data.data()), entry->Data.size());
  return entry != nullptr;
}

// A missing stream and a stored empty one both give an empty string; HasStream tells them apart.
std::string TPackedStreams::GetText(std::string_view name) const {
  std::string text;
  GetStream(name, text);
  return text;
}

bool TPackedStreams::HasStream(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> TPackedStreams::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& entry : entries_) names.push_back(entry.Name);
  return names;
}

void TPackedStreams::Clear() { entries_.clear(); }

// The handler runs before the throw, while a failing load has not yet replaced the list, so it
// still sees the old entries.
void TPackedStreams::Corrupt(const char* message) {
  if (OnCorrupt) OnCorrupt(*this);
  throw ECorruptFile(message != nullptr ? message : kCorruptMessage);
}

// An empty list still gives 12 bytes, signature plus a zero count. One stream "a" of 3 bytes adds
// 2 + 1 + 4 + 3 = 10, making 22.
std::vector<std::uint8_t> TPackedStreams::BuildBody() const {
  Bytes body(kSignature.begin(), kSignature.end());
  PutI32(body, static_cast<std::int32_t>(entries_.size()));
  for (const auto& entry : entries_) {
    PutU16(body, static_cast<std::uint16_t>(entry.Name.size()));
    body.insert(body.end(), entry.Name.begin(), entry.Name.end());
    PutI32(body, static_cast<std::int32_t>(entry.Data.size()));
    body.insert(body.end(), entry.Data.begin(), entry.Data.end());
  }
  return body;
}

std::vector<std::uint8_t> TPackedStreams::SaveToBytes() const {
  // With Encrypted set but no key, the container is written unenciphered and its second marker is
  // a space, so it loads without a key.
  const bool encipher = Encrypted && !Key.empty();
  if (encipher && !KeyUsable(Key)) {
    throw std::invalid_argument("The container key length must not be a multiple of 256 bytes");
  }
  Bytes payload = BuildBody();
  if (payload.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("Container body is larger than 2 GiB");
  }
  if (Compressed) {
    Bytes packed;
    // The unpacked length goes in front because Decompress has to be told how many bytes to
    // produce.
    PutI32(packed, static_cast<std::int32_t>(payload.size()));
    const Bytes lh5 = kslh5::Compress(payload);
    packed.insert(packed.end(), lh5.begin(), lh5.end());
    payload = std::move(packed);
  }
  if (encipher && !payload.empty()) {
    const TKSBlowfish cipher(Key);
    // A refused key leaves the payload as it is; the marker still says enciphered.
    if (!cipher.IsWeak()) {
      // Padding plus its count byte fill the last block, and pad is always 1 to 8. A 13-byte
      // payload gets 8 - 14 % 8 = 2 pad bytes and the count, 16 in all; a 15-byte one gets 8 and
      // the count, 24 in all.
      const std::size_t pad = kBlockSize - ((payload.size() + 1) % kBlockSize);
      payload.insert(payload.end(), pad, kPadByte);
      payload.push_back(static_cast<std::uint8_t>(pad));
      cipher.EncryptEcbLittleEndian(payload);
    }
  }
  Bytes file;
  file.reserve(payload.size() + 2);
  // The markers stay outside the cipher, since loading needs them before it has a key.
  file.push_back(Compressed ? kCompressedMarker : kPlainMarker);
  file.push_back(encipher ? kEncryptedMarker : kPlainMarker);
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

void TPackedStreams::LoadFromBytes(std::span<const std::uint8_t> file) {
  if (file.size() < 2) Corrupt();
  const bool compressed = file[0] == kCompressedMarker;
  const bool enciphered = file[1] == kEncryptedMarker;
  // A working copy: Key takes this value only once the whole load has succeeded.
  std::string key = Key;
  Bytes payload(file.begin() + 2, file.end());

  if (enciphered) {
    // The answer replaces Key even when it is empty, and an empty key then fails the load if there
    // is a payload.
    if (OnAskForKey) key = OnAskForKey(*this);
    if (!payload.empty()) {
      if (key.empty() || !KeyUsable(key)) Corrupt();
      const TKSBlowfish cipher(key);
      // Mirrors SaveToBytes, which neither pads nor enciphers under a refused key, so there is
      // nothing to strip here.
      if (!cipher.IsWeak()) {
        if (payload.size() % kBlockSize != 0) Corrupt();
        cipher.DecryptEcbLittleEndian(payload);
        const std::size_t pad = payload.back();
        // The last byte is the pad count. In an 8-byte payload a count of 8 fails, because pad and
        // count byte would need 9. A wrong key usually shows up here or in the pad bytes checked
        // next.
        if (pad < 1 || pad > kBlockSize || pad + 1 > payload.size()) Corrupt();
        const auto padStart = payload.end() - static_cast<std::ptrdiff_t>(pad + 1);
        if (!std::all_of(padStart, payload.end() - 1, [](std::uint8_t b) { return b == kPadByte; })) Corrupt();
        payload.erase(padStart, payload.end());
      }
    }
  }

  if (!compressed && !HasSignature(payload)) Corrupt();
  Bytes body;
  if (compressed) {
    if (payload.size() < 4) Corrupt();
    const std::int32_t length = GetI32(payload.data());
    const std::size_t packedSize = payload.size() - 4;
    // Bounds the claimed length before Decompress is asked for it: 10 packed bytes allow at most
    // 11 * 4096 = 45056.
    if (length < 0 || static_cast<std::size_t>(length) > (packedSize + 1) * kMaxExpansion) Corrupt();
    try {
      body = kslh5::Decompress(std::span<const std::uint8_t>(payload).subspan(4), static_cast<std::size_t>(length));
    } catch (const EBadHuffmanTable& error) {
      // The derived type has to be caught before ECorruptFile, or its own message would be lost.
      // Corrupt rethrows it as a plain ECorruptFile with that text.
      Corrupt(error.what());
    } catch (const ECorruptFile&) {
      Corrupt();
    }
  } else {
    body = std::move(payload);
  }

  if (!HasSignature(body)) Corrupt();
  BodyReader reader(std::span<const std::uint8_t>(body).subspan(kSignature.size()));
  std::span<const std::uint8_t> field;
  if (!reader.Take(4, field)) Corrupt();
  const std::int32_t count = GetI32(field.data());
  // Rejects impossible counts before the loop: with 60 bytes left, at most 10 entries can follow.
  if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / kMinEntrySize) Corrupt();

  // Build the new list aside, so a failure leaves the current one untouched.
  TPackedStreams loaded;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!reader.Take(2, field)) Corrupt();
    const std::size_t nameLength = std::size_t{field[0]} | (std::size_t{field[1]} << 8);
    std::span<const std::uint8_t> name;
    if (!reader.Take(nameLength, name)) Corrupt();
    if (!reader.Take(4, field)) Corrupt();
    const std::int32_t dataLength = GetI32(field.data());
    if (dataLength < 0) Corrupt();
    std::span<const std::uint8_t> data;
    if (!reader.Take(static_cast<std::size_t>(dataLength), data)) Corrupt();
    // AddStream copies the data out of body and sorts by name, so the file's entry order does not
    // matter. Entries with an empty or repeated name are not stored, so the list can end up
    // shorter than count.
    loaded.AddStream(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), data);
  }

  // Nothing below can be reached by a failed load. Taking over the key and both flags means a
  // later save uses the same format as the loaded file.
  entries_ = std::move(loaded.entries_);
  Key = std::move(key);
  Compressed = compressed;
  Encrypted = enciphered;
}

void TPackedStreams::LoadFromStream(std::istream& in) {
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Cannot read the container stream");
  LoadFromBytes(file);
}

void TPackedStreams::SaveToStream(std::ostream& out) const {
  // The image is complete before the first write, so an unusable key or an oversized body throws
  // with the stream untouched.
  const Bytes file = SaveToBytes();
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) throw std::runtime_error("Cannot write the container stream");
}

void TPackedStreams::LoadFromFile(const std::string& path) {
  // Binary mode prevents newline translation, which would alter the bytes on some platforms.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::filesystem::filesystem_error("Cannot open file", path, std::error_code(errno, std::generic_category()));
  }
  LoadFromStream(in);
}

void TPackedStreams::SaveToFile(const std::string& path) const {
  const Bytes file = SaveToBytes();
  std::string why;
  if (!KitWriteFileDurably(path, file, {}, &why)) {
    throw std::filesystem::filesystem_error("Cannot write file: " + why, path,
                                            std::make_error_code(std::errc::io_error));
  }
}
