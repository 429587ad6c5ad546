#pragma once
// The input of a container reader's fuzz target. The first byte chooses the layer: odd,
// the rest is a whole container, read as it stands; even, the rest is the text of the one
// stream the reader looks for, packed by the given (keyed) packer into a valid container,
// so that the text reader behind the container is reached as well.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "streams/KSPackedStreams.h"

// data holds at least one byte.
inline std::vector<std::uint8_t> ContainerFromFuzzInput(const std::uint8_t* data, std::size_t size,
                                                        TPackedStreams packer, const std::string& streamName) {
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] % 2 != 0) return {rest.begin(), rest.end()};
  packer.AddStream(streamName, std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
  return packer.SaveToBytes();
}
