/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved float samples, and measures how
 * far such samples jump from frame to frame. vorbisfile pulls the bytes through read, seek and
 * tell callbacks that share one position in the caller's span. Decoding runs to the end before
 * returning, so the span is needed only during the call.
 */
#include "AudioDecode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct TMemoryStream {
  std::span<const std::uint8_t> Bytes;
  std::size_t Position = 0;
};

// Follows fread: the result counts whole items, and 0 marks the end of the bytes. Position never
// passes the size, so the subtraction cannot wrap.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
  auto* stream = static_cast<TMemoryStream*>(source);
  const std::size_t wanted = size * count;
  const std::size_t left = stream->Bytes.size() - stream->Position;
  const std::size_t n = std::min(wanted, left);
  std::memcpy(into, stream->Bytes.data() + stream->Position, n);
  stream->Position += n;
  return size ? n / size : 0;
}

// A target equal to the size is allowed; one outside the bytes returns -1 and leaves Position as
// it was.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<TMemoryStream*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream->Position);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(stream->Bytes.size());
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(stream->Bytes.size())) return -1;
  stream->Position = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<TMemoryStream*>(source)->Position); }

struct TVorbisCloser {
  void operator()(OggVorbis_File* file) const {
    ov_clear(file);
    delete file;
  }
};

}  // namespace

audio::TAudioBuffer DecodeVorbis(std::span<const std::uint8_t> bytes) {
  TMemoryStream stream{bytes, 0};
  const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
  auto* raw = new OggVorbis_File;
  if (ov_open_callbacks(&stream, raw, nullptr, 0, callbacks) != 0) {
    delete raw;
    throw audio::TAudioFileError("not an Ogg Vorbis stream");
  }
  // Ownership starts only after a successful open, because the deleter calls ov_clear. stream is
  // declared earlier and so outlives the file that reads from it.
  std::unique_ptr<OggVorbis_File, TVorbisCloser> file(raw);
  const vorbis_info* info = ov_info(file.get(), -1);
  audio::TAudioBuffer buffer;
  buffer.Rate = static_cast<int>(info->rate);
  buffer.Channels = info->channels;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(file.get(), &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames < 0) throw audio::TAudioFileError("corrupt Ogg Vorbis data");
    // pcm holds one array per channel; the samples are interleaved here.
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < buffer.Channels; ++c) buffer.Samples.push_back(pcm[c][f]);
  }
  return buffer;
}

double StepQuantile(const audio::TAudioBuffer& buffer, double q) {
  const auto channels = static_cast<std::size_t>(buffer.Channels);
  std::vector<float> steps;
  for (std::size_t f = 1; f < buffer.Frames(); ++f)
    for (std::size_t c = 0; c < channels; ++c)
      steps.push_back(std::fabs(buffer.Samples[f * channels + c] - buffer.Samples[(f - 1) * channels + c]));
  if (steps.empty()) return 0.0;
  // Five steps with q 0.5 give index 2, the median; nth_element puts just that position in order,
  // without a full sort.
  const auto nth = steps.begin() + static_cast<long>(static_cast<double>(steps.size() - 1) * q);
  std::nth_element(steps.begin(), nth, steps.end());
  return static_cast<double>(*nth);
}
