// LoadFromBytes on hostile input. The first byte chooses how the rest is presented:
// bit 0 set: enciphered with the container key first (so the fuzzer reaches the body
// behind the cipher; bit 3 leaves the padding to the fuzzer as well), bit 1: compression
// marker, bit 2: the rest is the whole file as is.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "streams/KSBlowfish.h"
#include "streams/KSPackedStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  std::vector<std::uint8_t> file;
  if ((mode & 4) != 0) {
    file.assign(data + 1, data + size);
  } else {
    std::vector<std::uint8_t> payload(data + 1, data + size);
    if ((mode & 1) != 0) {
      if ((mode & 8) != 0) {
        payload.resize(payload.size() / 8 * 8);  // the padding is the fuzzer's too
      } else {
        const std::size_t pad = 8 - ((payload.size() + 1) % 8);
        payload.insert(payload.end(), pad, 1);
        payload.push_back(static_cast<std::uint8_t>(pad));
      }
      TKSBlowfish(DefaultContainerKey()).EncryptEcbLittleEndian(payload);
    }
    file.push_back((mode & 2) != 0 ? '&' : ' ');
    file.push_back((mode & 1) != 0 ? '*' : ' ');
    file.insert(file.end(), payload.begin(), payload.end());
  }

  TPackedStreams streams;
  streams.Key = DefaultContainerKey();
  streams.AddStream("before", std::string_view("kept"));
  try {
    streams.LoadFromBytes(file);
  } catch (const ECorruptFile&) {
    // A failed load leaves the list as it was.
    if (streams.Count() != 1 || streams.GetText("before") != "kept") std::abort();
    return 0;
  }
  // What loads saves and loads back to the same streams.
  TPackedStreams again;
  again.Key = DefaultContainerKey();
  again.LoadFromBytes(streams.SaveToBytes());
  if (again.Names() != streams.Names()) std::abort();
  for (const auto& name : streams.Names()) {
    if (again.GetText(name) != streams.GetText(name)) std::abort();
  }
  return 0;
}
