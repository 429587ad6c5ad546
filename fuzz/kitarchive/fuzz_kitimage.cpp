// Decodes a PNG image record from arbitrary bytes: the first two bytes are the record's
// pattern width and height, the rest its PNG bytes. A record that loads has patterns
// that lie inside the picture; one that does not is refused as a data fault.
#include "kit/KitArchive.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {
// Small cells reach the pattern arithmetic without huge pictures.
constexpr int kMaxPattern = 64;
}  // namespace

// SDL keeps one error buffer per thread, made at its first error, and the image library
// loads its decoders once: both happen before the runs, so the leak check does not
// count them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetError("start");
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // No renderer: pictures are decoded and kept, no textures are made.
  static TKitDevice device;
  TKitImages images(device);
  TKitArchive archive;
  const std::span<const std::uint8_t> png(data + 2, size - 2);
  // PNG only: the image library's JPEG reader leaks a little on broken input, which is
  // not this code's to fix; damaged JPEG records end the game anyway.
  static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < sizeof kPngSignature || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), png.begin()))
    return 0;
  if (!archive.WriteRecord("fuzz.image", png, KitRecordImage, data[0] % (kMaxPattern + 1),
                           data[1] % (kMaxPattern + 1), false))
    return 0;
  TKitImage* image = nullptr;
  try {
    image = images.LoadFromArchive(archive, "fuzz.image");
  } catch (const EKitDataFault&) {
    if (images.Find("fuzz.image") != nullptr) std::abort();
    return 0;
  }
  if (image == nullptr || image->PatternCount() < 1) std::abort();
  for (const int pattern : {0, image->PatternCount() - 1, image->PatternCount(), -1}) {
    const SDL_Rect cell = image->PatternRect(pattern);
    if (cell.x < 0 || cell.y < 0 || cell.x + cell.w > image->Width() || cell.y + cell.h > image->Height()) std::abort();
  }
  return 0;
}
