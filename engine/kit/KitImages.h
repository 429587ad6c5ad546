// The image list: decoded pictures (kept, so textures can be re-made after a device
// reset) split into equal pattern cells, looked up by name.
#pragma once

#include "kit/KitEvent.h"
#include "kit/KitPieces.h"
#include "kit/KitSdl.h"
#include "kit/KitTypes.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TKitArchive;
class TKitDevice;

class TKitImage {
public:
  const std::string& Name() const { return FName; }
  int Width() const { return FSurface ? FSurface->w : 0; }    // whole picture
  int Height() const { return FSurface ? FSurface->h : 0; }
  int PatternWidth() const { return FPatternWidth; }
  int PatternHeight() const { return FPatternHeight; }
  int PatternCount() const { return FPatternCount; }
  // Cell of a pattern in picture pixels; a pattern index outside 0..count-1 is
  // wrapped into range (count 0: the whole picture).
  SDL_Rect PatternRect(int pattern) const;
  // nullptr until the device has a renderer.
  SDL_Texture* Texture() const { return FTexture.get(); }
  // Decoded pixels, RGBA32.
  const SDL_Surface* Surface() const { return FSurface.get(); }
  // The parts of the pattern worth drawing when it is drawn unscaled and unturned
  // (see KitPieces.h); nullptr when it is drawn whole.
  const TKitPieces* Pieces(int pattern) const;
  // Whether every pixel of the pattern is fully opaque.
  bool Opaque(int pattern) const;

private:
  friend class TKitImages;
  std::string FName;
  TKitSurfacePtr FSurface;
  TKitTexturePtr FTexture;
  int FPatternWidth = 0;
  int FPatternHeight = 0;
  int FPatternCount = 0;
  // Per pattern; empty when no pattern is split.
  std::vector<TKitPieces> FPieces;
  std::vector<bool> FSplit;
  std::vector<bool> FOpaque;  // per pattern
};

class TKitImages {
public:
  explicit TKitImages(TKitDevice& device);
  ~TKitImages();
  TKitImages(const TKitImages&) = delete;
  TKitImages& operator=(const TKitImages&) = delete;

  void Clear();

  // Loads the image record key (a PNG) with its pattern size. The image is named
  // by the key; an image of that name already in the list is replaced in place.
  // nullptr when the archive has no such record (LastError says so); a record that is
  // there but fails its check or does not decode raises EKitDataFault.
  TKitImage* LoadFromArchive(TKitArchive& archive, const std::string& key);
  // Same from encoded bytes (PNG); pattern size 0 means the whole picture.
  TKitImage* LoadFromMemory(const std::string& name, std::span<const std::uint8_t> bytes, int patternWidth,
                            int patternHeight);
  // Same from a surface (copied and converted to RGBA32).
  TKitImage* AddSurface(const std::string& name, const SDL_Surface& surface, int patternWidth, int patternHeight);

  // Lookups by name ignore ASCII case.
  TKitImage* Find(std::string_view name) const;   // nullptr when absent
  int IndexOf(std::string_view name) const;       // -1 when absent
  TKitImage* Image(int index) const;              // nullptr for a bad index
  int Count() const { return static_cast<int>(FImages.size()); }
  void Remove(int index);                         // bad index: nothing happens

  // Re-creates every texture from the kept pictures (also run on device restore).
  void Restore();
  // Whether pictures stored from now on are split into the pieces worth drawing.
  bool SplitPictures = true;
  const std::string& LastError() const { return FLastError; }

private:
  TKitImage* Store(const std::string& name, TKitSurfacePtr surface, int patternWidth, int patternHeight);
  void MakeTexture(TKitImage& image);
  void ReleaseTextures();
  void RebuildIndex();

  TKitDevice& FDevice;
  std::vector<std::unique_ptr<TKitImage>> FImages;
  std::unordered_map<std::string, std::size_t> FIndex;  // lower-case name -> position
  std::string FLastError;
  TKitEvent::TSubscription FRestoreSubscription;
  TKitEvent::TSubscription FLostSubscription;
};
