/*
 * Feeds an lh5 stream without an archive header to the library through a read callback and
 * collects the output in one buffer.
 */
#pragma once
// liblhasa's lh5 decoder over a raw stream: the reference our decoder and encoder are
// checked against (tests) and measured beside (benchmark).
#include <lha_decoder.h>

#include <algorithm>
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> LhasaDecodeLh5(const std::vector<std::uint8_t>& packed, std::size_t originalSize) {
  struct Source {
    const std::vector<std::uint8_t>* Data;
    std::size_t Pos;
  } source{&packed, 0};
  auto feed = [](void* buffer, std::size_t length, void* user) -> std::size_t {
    auto* s = static_cast<Source*>(user);
    // Once the input is used up this gives 0, which the library takes as the end of the data.
    const std::size_t n = std::min(length, s->Data->size() - s->Pos);
    std::copy_n(s->Data->data() + s->Pos, n, static_cast<std::uint8_t*>(buffer));
    s->Pos += n;
    return n;
  };
  char method[] = "-lh5-";
  LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(method), feed, &source, originalSize);
  if (decoder == nullptr) return {};
  std::vector<std::uint8_t> out(originalSize);
  std::size_t produced = 0;
  while (produced < originalSize) {
    const std::size_t n = lha_decoder_read(decoder, out.data() + produced, originalSize - produced);
    if (n == 0) break;
    produced += n;
  }
  lha_decoder_free(decoder);
  // Input that ends early leaves the result shorter than originalSize, so a caller comparing
  // contents sees the difference.
  out.resize(produced);
  return out;
}
