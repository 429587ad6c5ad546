#pragma once
// TPackedStreams: a set of named byte streams kept in memory and read or written as one
// file, optionally lh5-compressed and optionally Blowfish-enciphered.
//
// File layout: byte 0 '&' (compressed) or ' ', byte 1 '*' (enciphered) or ' ', then the
// payload: the body, compressed if so marked (4-byte length + lh5 data), then padded and
// enciphered if so marked. Body: signature 01..08, entry count (int32), per entry a
// uint16 name length, the name, an int32 data length and the data; all little-endian,
// entries in name order (letter case ignored).
//
// Typical use: load (or start empty) -> GetStream/AddStream -> save if writing -> Clear.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "streams/KSStreamErrors.h"


// The key the game's own containers are enciphered with: the build setting
// SENTINEL_CONTAINER_KEY.
std::string DefaultContainerKey();

class TPackedStreams {
 public:
  using TAskForKeyEvent = std::function<std::string(TPackedStreams& sender)>;
  using TNotifyEvent = std::function<void(TPackedStreams& sender)>;

  TPackedStreams() = default;
  ~TPackedStreams() = default;
  TPackedStreams(const TPackedStreams&) = delete;
  TPackedStreams& operator=(const TPackedStreams&) = delete;
  TPackedStreams(TPackedStreams&&) = default;
  TPackedStreams& operator=(TPackedStreams&&) = default;

  // Compress the body when saving; set from the file when loading.
  bool Compressed = true;
  // Encipher the body when saving (only with a non-empty Key); set from the file when loading.
  bool Encrypted = false;
  // The cipher key (raw bytes). A key whose length is a multiple of 256 cannot be used.
  std::string Key;
  // When assigned, asked for the key when an enciphered file is loaded.
  TAskForKeyEvent OnAskForKey;
  // Called just before a load fails as corrupt.
  TNotifyEvent OnCorrupt;

  // Stores a copy under the name unless the name is empty or already present (letter
  // case ignored); returns whether it was stored.
  bool AddStream(std::string_view name, std::span<const std::uint8_t> data);
  bool AddStream(std::string_view name, std::string_view text);
  // Appends a copy of the named stream to dest; returns false (dest untouched) when the
  // name is empty or not present.
  bool GetStream(std::string_view name, std::vector<std::uint8_t>& dest) const;
  bool GetStream(std::string_view name, std::string& dest) const;
  // The named stream as text; empty when missing.
  std::string GetText(std::string_view name) const;
  bool HasStream(std::string_view name) const;
  // Names in stored (sorted) order.
  std::vector<std::string> Names() const;
  std::size_t Count() const { return entries_.size(); }

  void Clear();

  // Loading replaces the list only when the whole file is valid; on ECorruptFile the
  // list is left as it was. An unopenable file raises std::filesystem::filesystem_error.
  void LoadFromFile(const std::string& path);
  // Writes durably (KitWriteFileDurably), so a failed save leaves the previous file
  // intact. Raises std::filesystem::filesystem_error.
  void SaveToFile(const std::string& path) const;
  void LoadFromStream(std::istream& in);
  void SaveToStream(std::ostream& out) const;
  void LoadFromBytes(std::span<const std::uint8_t> file);
  std::vector<std::uint8_t> SaveToBytes() const;

 private:
  struct Entry {
    std::string Name;
    std::vector<std::uint8_t> Data;
  };

  const Entry* Find(std::string_view name) const;
  std::vector<std::uint8_t> BuildBody() const;
  [[noreturn]] void Corrupt(const char* message = nullptr);

  std::vector<Entry> entries_;  // sorted by name, letter case ignored
};
