/*
 * Turns encoded pictures into named images, each a converted surface in memory plus a texture on
 * the current renderer. Archive records and raw bytes pass the format checks, are decoded and
 * converted, and end in Store, which cuts the picture into equal patterns and works out
 * per-pattern facts for drawing. The surface is kept because textures die with the renderer:
 * OnLost drops them and OnRestore makes them again from the surfaces. A name index, blind to ASCII
 * case, must stay in step with the image list.
 */
#include "kit/KitImages.h"

#include "kit/KitArchive.h"
#include "kit/KitDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>

namespace {

// Folds only A to Z and leaves other bytes, such as UTF-8 sequences, alone. Storing and looking up
// both go through it, so "Sky" and "sky" are one entry.
std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Decoding allocates width x height x 4 bytes up front; a forged header must not
// get to ask for gigabytes. Far beyond any picture of the game.
constexpr std::uint32_t MaxSide = 16384;
// Needed beside MaxSide: 16384 x 16384 passes the side limit but is 268,435,456 pixels, four times
// this one.
constexpr std::uint64_t MaxPixels = 64ull * 1024 * 1024;

// For PNG bytes, whether the IHDR size and the chunk layout are acceptable (other formats pass).
bool PlausiblePng(std::span<const std::uint8_t> bytes, std::string& why) {
  static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin())) return true;
  // The size fields end at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type, then width
  // at 16 and height at 20, big-endian.
  if (bytes.size() < 24) {
    why = "truncated PNG header";
    return false;
  }
  const auto be32 = [&](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t width = be32(16);
  const std::uint32_t height = be32(20);
  if (width == 0 || height == 0 || width > MaxSide || height > MaxSide ||
      std::uint64_t{width} * height > MaxPixels) {
    why = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return false;
  }
  // Every chunk must lie inside the bytes, up to the closing IEND: the image library
  // trusts a chunk's length and spins for seconds on one that runs past the end.
  std::size_t at = 8;
  while (true) {
    // A chunk takes at least 12 bytes: length, type and checksum. at never passes the end, so the
    // subtraction cannot wrap, and this test keeps the one below from wrapping too.
    if (bytes.size() - at < 12) {
      why = "truncated PNG chunk list";
      return false;
    }
    const std::uint32_t length = be32(at);
    if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12) {
      why = "PNG chunk of " + std::to_string(length) + " bytes runs past the end";
      return false;
    }
    const bool last = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
    // Steps over the whole chunk: an IHDR of 13 data bytes moves at from 8 to 33. Each turn
    // advances by 12 or more, so the loop ends.
    at += 12 + std::size_t{length};
    if (last) return true;
  }
}

// The image library's name of the picture's format, nullptr unless PNG or JPEG.
const char* PictureFormat(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t Png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t Jpeg[3] = {0xFF, 0xD8, 0xFF};
  if (bytes.size() >= sizeof Png && std::equal(std::begin(Png), std::end(Png), bytes.begin())) return "PNG";
  if (bytes.size() >= sizeof Jpeg && std::equal(std::begin(Jpeg), std::end(Jpeg), bytes.begin())) return "JPG";
  return nullptr;
}

}  // namespace

SDL_Rect TKitImage::PatternRect(int pattern) const {
  if (FPatternCount <= 0 || FPatternWidth <= 0 || FPatternHeight <= 0) return SDL_Rect{0, 0, Width(), Height()};
  // Out-of-range numbers wrap round: with 8 patterns, 9 gives 1, and -1 gives 7, since C++ leaves
  // the remainder negative.
  int index = pattern % FPatternCount;
  if (index < 0) index += FPatternCount;
  const int columns = std::max(Width() / FPatternWidth, 1);
  // Patterns run left to right, then down: in a 256-wide picture of 64 x 64 patterns there are 4
  // columns, so pattern 6 sits at (128, 64).
  return SDL_Rect{(index % columns) * FPatternWidth, (index / columns) * FPatternHeight, FPatternWidth,
                  FPatternHeight};
}

bool TKitImage::Opaque(int pattern) const {
  if (FOpaque.empty() || FPatternCount <= 0) return false;
  // Wraps as PatternRect does, so both speak of the same cell.
  int index = pattern % FPatternCount;
  if (index < 0) index += FPatternCount;
  return FOpaque[static_cast<std::size_t>(index)];
}

const TKitPieces* TKitImage::Pieces(int pattern) const {
  if (FSplit.empty() || FPatternCount <= 0) return nullptr;
  int index = pattern % FPatternCount;
  if (index < 0) index += FPatternCount;
  const auto k = static_cast<std::size_t>(index);
  // Points into the image's own list, so it holds only until the picture is reloaded or removed.
  return FSplit[k] ? &FPieces[k] : nullptr;
}

TKitImages::TKitImages(TKitDevice& device)
    : FDevice(device),
      FRestoreSubscription(device.OnRestore.Subscribe([this] { Restore(); })),
      FLostSubscription(device.OnLost.Subscribe([this] { ReleaseTextures(); })) {}

TKitImages::~TKitImages() = default;

void TKitImages::Clear() {
  // Destroys the image objects, so pointers from Find or a load end here.
  FImages.clear();
  FIndex.clear();
}

void TKitImages::RebuildIndex() {
  FIndex.clear();
  for (std::size_t i = 0; i < FImages.size(); ++i) FIndex.emplace(LowerName(FImages[i]->FName), i);
}

TKitImage* TKitImages::LoadFromArchive(TKitArchive& archive, const std::string& key) {
  std::vector<std::uint8_t> bytes;
  if (archive.IndexOf(key) < 0) {
    // The key is known to be missing; this read is made for the archive's error text, which is
    // passed on below.
    archive.ReadRecord(key, bytes);
    FLastError = archive.LastError();
    return nullptr;
  }
  // From here the record exists, so a failure means damaged data and throws instead of returning
  // nullptr.
  if (!archive.ReadRecord(key, bytes)) throw EKitDataFault(KitRecordFault(archive, archive.LastError()));
  int patternWidth = 0, patternHeight = 0;
  archive.PatternSize(key, patternWidth, patternHeight);
  TKitImage* image = LoadFromMemory(key, bytes, patternWidth, patternHeight);
  if (!image) throw EKitDataFault(KitRecordFault(archive, FLastError));
  return image;
}

TKitImage* TKitImages::LoadFromMemory(const std::string& name, std::span<const std::uint8_t> bytes, int patternWidth,
                                      int patternHeight) {
  // SDL takes the length as an int, so larger sizes are refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    FLastError = "Image \"" + name + "\" has no readable data.";
    return nullptr;
  }
  std::string why;
  if (!PlausiblePng(bytes, why)) {
    FLastError = "Image \"" + name + "\" cannot be decoded: " + why + ".";
    return nullptr;
  }
  // Only the two picture formats the game's data uses: every other decoder of the image
  // library would be one more reader of outside bytes.
  const char* format = PictureFormat(bytes);
  if (!format) {
    FLastError = "Image \"" + name + "\" cannot be decoded: it is neither a PNG nor a JPEG picture.";
    return nullptr;
  }
  TKitRWopsPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  // The stream reads bytes in place, and the 0 tells the library not to close it, because the
  // smart pointer does. A null stream falls into the same error branch.
  TKitSurfacePtr decoded(stream ? IMG_LoadTyped_RW(stream.get(), 0, format) : nullptr);
  if (!decoded) {
    FLastError = "Image \"" + name + "\" cannot be decoded: " + IMG_GetError();
    return nullptr;
  }
  return AddSurface(name, *decoded, patternWidth, patternHeight);
}

TKitImage* TKitImages::AddSurface(const std::string& name, const SDL_Surface& surface, int patternWidth,
                                  int patternHeight) {
  // SDL's parameter is not const, but the conversion makes a new surface and the caller keeps its
  // own.
  TKitSurfacePtr converted(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted) {
    FLastError = std::string("Image \"") + name + "\" cannot be converted: " + SDL_GetError();
    return nullptr;
  }
  return Store(name, std::move(converted), patternWidth, patternHeight);
}

TKitImage* TKitImages::Store(const std::string& name, TKitSurfacePtr surface, int patternWidth, int patternHeight) {
  const int width = surface->w;
  const int height = surface->h;
  // Zero or less means the full side, so a picture without a pattern size becomes one pattern.
  if (patternWidth <= 0) patternWidth = width;
  if (patternHeight <= 0) patternHeight = height;
  // Passing this guarantees at least one pattern and no division by zero below. A refusal comes
  // before the lookup, so an image already stored under the name is untouched.
  if (width <= 0 || height <= 0 || patternWidth > width || patternHeight > height) {
    FLastError = "Image \"" + name + "\": pattern " + std::to_string(patternWidth) + "x" +
                 std::to_string(patternHeight) + " does not fit the picture " + std::to_string(width) + "x" +
                 std::to_string(height) + ".";
    return nullptr;
  }
  TKitImage* image = Find(name);
  if (!image) {
    FImages.push_back(std::make_unique<TKitImage>());
    image = FImages.back().get();
    FIndex.emplace(LowerName(name), FImages.size() - 1);
  }
  // A reload keeps the object, so pointers held by sprites stay valid.
  image->FName = name;
  image->FTexture.reset();
  image->FSurface = std::move(surface);
  image->FPatternWidth = patternWidth;
  image->FPatternHeight = patternHeight;
  // Only whole patterns count: 100 x 64 cut into 32 x 32 gives 3 x 2 = 6, and the last 4 columns
  // of pixels belong to none.
  image->FPatternCount = (width / patternWidth) * (height / patternHeight);
  image->FOpaque.assign(static_cast<std::size_t>(image->FPatternCount), false);
  for (int pattern = 0; pattern < image->FPatternCount; ++pattern) {
    // PatternRect reads the pattern size and count, so those must be set before this loop.
    image->FOpaque[static_cast<std::size_t>(pattern)] = AllOpaque(*image->FSurface, image->PatternRect(pattern));
  }
  image->FPieces.clear();
  image->FSplit.clear();
  if (SplitPictures) {
    image->FPieces.resize(static_cast<std::size_t>(image->FPatternCount));
    image->FSplit.resize(static_cast<std::size_t>(image->FPatternCount));
    bool any = false;
    for (int pattern = 0; pattern < image->FPatternCount; ++pattern) {
      const auto k = static_cast<std::size_t>(pattern);
      image->FSplit[k] = FindPieces(*image->FSurface, image->PatternRect(pattern), image->FPieces[k]);
      any = any || image->FSplit[k];
    }
    // Both lists are either empty or one entry per pattern; Pieces tests only FSplit before
    // indexing both.
    if (!any) {
      image->FPieces.clear();
      image->FSplit.clear();
    }
  }
  MakeTexture(*image);
  return image;
}

void TKitImages::MakeTexture(TKitImage& image) {
  SDL_Renderer* renderer = FDevice.Renderer();
  // Without a renderer the image simply waits with its surface, and Restore makes the texture
  // later.
  if (!renderer || !image.FSurface) return;
  image.FTexture.reset(SDL_CreateTextureFromSurface(renderer, image.FSurface.get()));
  if (!image.FTexture) {
    FLastError = "Texture of \"" + image.FName + "\" cannot be made: " + SDL_GetError();
    return;
  }
  SDL_SetTextureBlendMode(image.FTexture.get(), SDL_BLENDMODE_BLEND);
}

void TKitImages::Restore() {
  for (auto& image : FImages) MakeTexture(*image);
}

// Must run while the renderer is alive, which DestroyRenderer ensures by raising OnLost first. The
// surfaces stay as the source for Restore.
void TKitImages::ReleaseTextures() {
  for (auto& image : FImages) image->FTexture.reset();
}

TKitImage* TKitImages::Find(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : FImages[static_cast<std::size_t>(index)].get();
}

int TKitImages::IndexOf(std::string_view name) const {
  const auto found = FIndex.find(LowerName(name));
  return found == FIndex.end() ? -1 : static_cast<int>(found->second);
}

TKitImage* TKitImages::Image(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FImages[static_cast<std::size_t>(index)].get();
}

void TKitImages::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  FImages.erase(FImages.begin() + index);
  // Later images move down one place (after removing 1, old 2 is 1), so stored positions would be
  // wrong without this. Pointers to the other images stay valid, since each is held by its own
  // unique_ptr.
  RebuildIndex();
}
