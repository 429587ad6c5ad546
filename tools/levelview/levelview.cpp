// levelview: draws compiled levels with the game's own renderer, headless: the whole
// world scaled down to one screen (with the collision outlines the game shows outside
// user mode) and the opening screen at full size; and cuts the first frame of every
// level piece into a PNG of its own, which the Tiled tileset of assets/maps shows.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kit/KitArchive.h"
#include "kit/KitCanvas.h"
#include "kit/KitDevice.h"
#include "kit/KitImages.h"
#include "streams/KSIniFile.h"
#include "streams/KSPackedStreams.h"

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kWorldWidth = 6400, kWorldHeight = 4800;
constexpr float kSkyScale = 10.5f;  // the gameplay frame draws its sky this much enlarged
constexpr int kPhysicsFirst = 6, kPhysicsLast = 7, kPocket = 10;
constexpr int kEnemy = 5, kTarget = 9;

const char* const kUsage =
    "usage: levelview --images IMAGES.ksdb --out DIR LEVEL.ksc...\n"
    "       levelview --images IMAGES.ksdb --pieces DIR\n"
    "\n"
    "For each level container writes DIR/<name>-world.png (the whole level scaled onto one\n"
    "screen, collision outlines on) and DIR/<name>-start.png (the screen the level\n"
    "opens on). --pieces writes the first frame of every .level picture as DIR/<key>.png.\n"
    "Pictures the archive lacks are drawn as magenta frames.\n";

// One placed body with its picture. X and Y are the centre of both, in world units, and Angle is
// in radians. A BodyWidth of 0 means there is no outline to draw.
struct TBox {
  std::string Image;
  int SpriteType = 0, Z = 1, Frames = 1;
  float X = 0, Y = 0, Angle = 0;
  bool Mirror = false;
  int BodyWidth = 0, BodyHeight = 0;
  int Order = 0;
};

struct TLevel {
  std::string Sky, Background;
  int CameraX = 0, CameraY = 0;
  std::vector<TBox> Boxes;
};

// Missing keys fall back to defaults, so a sparse level still yields a full record. The name
// "nil.level" stands for no picture.
TLevel ReadLevel(const std::string& file, const std::string& key) {
  TPackedStreams streams;
  streams.Key = key;
  streams.LoadFromFile(file);
  const TKSIniFile ini = TKSIniFile::FromText(streams.GetText("map.ini"));
  TLevel level;
  level.Sky = ini.ReadString("Sky", "ImageName", "nil.level");
  level.Background = ini.ReadString("Background", "ImageName", "nil.level");
  level.CameraX = ini.ReadInteger("Camera", "X", 0);
  level.CameraY = ini.ReadInteger("Camera", "Y", 0);
  const int count = ini.ReadInteger("Box", "Count", 0);
  for (int i = 0; i < count; ++i) {
    const std::string s = "Box" + std::to_string(i);
    TBox b;
    b.Image = ini.ReadString(s, "ImageName", "nil.level");
    b.SpriteType = ini.ReadInteger(s, "SpriteType", 0);
    b.X = static_cast<float>(ini.ReadInteger(s, "StaticX", 0));
    b.Y = static_cast<float>(ini.ReadInteger(s, "StaticY", 0));
    b.Z = ini.ReadInteger(s, "Z", 1);
    b.Angle = static_cast<float>(ini.ReadFloat(s, "Angle", 0));
    // Replaces whatever angle was read just above, so it has to come after that line. 1.57 radians
    // is about a quarter turn.
    if (ini.ReadInteger(s, "CollideType", 3) == 25) b.Angle = 1.57f;  // the loader raises drawbridges
    b.Mirror = ini.ReadBool(s, "MirrorX", false);
    b.BodyWidth = ini.ReadInteger(s, "BodyWidth", 0);
    b.BodyHeight = ini.ReadInteger(s, "BodyHeight", 0);
    b.Order = i;
    level.Boxes.push_back(b);
  }
  // the sprite engine draws by Z, equal Z in creation order
  std::stable_sort(level.Boxes.begin(), level.Boxes.end(), [](const TBox& a, const TBox& b) { return a.Z < b.Z; });
  return level;
}

class TViewer {
 public:
  // Throws when the archive or the device fails to open, so a viewer that exists has both ready.
  explicit TViewer(const std::string& archiveFile) : images_(device_), canvas_(device_) {
    archive_.FileName = archiveFile;
    archive_.OpenMode = TKitArchiveMode::ReadOnly;
    if (!archive_.Open()) throw std::runtime_error(archiveFile + ": " + archive_.LastError());
    device_.Width = kScreenWidth;
    device_.Height = kScreenHeight;
    if (!device_.Initialise()) throw std::runtime_error("device: " + device_.LastError());
  }

  TKitArchive& Archive() { return archive_; }

  // The part of the world the level's pictures cover (invisible bodies left out), as a
  // view origin and scale that fit it on one screen.
  void Fit(const TLevel& level, float& viewX, float& viewY, float& scale) {
    // The bounds start inside out, left at the far edge and right at 0, so the first visible
    // picture sets all four.
    float left = kWorldWidth, top = kWorldHeight, right = 0, bottom = 0;
    for (const TBox& b : level.Boxes) {
      if (b.Image == "nil.level") continue;
      const TKitImage* image = Image(b.Image);
      // A picture missing from the archive counts as 20 units each way, matching the 40-unit
      // magenta frame DrawBox puts in its place.
      const float hw = image ? image->PatternWidth() / 2.0f : 20, hh = image ? image->PatternHeight() / 2.0f : 20;
      left = std::min(left, b.X - hw);
      right = std::max(right, b.X + hw);
      top = std::min(top, b.Y - hh);
      bottom = std::max(bottom, b.Y + hh);
    }
    left = std::max(left, 0.0f);
    top = std::max(top, 0.0f);
    // Widens a narrow area to a full screen first, then cuts it at the world's edge: pictures
    // spanning 100 to 300 become 100 to 900.
    right = std::min(std::max(right, left + kScreenWidth), float(kWorldWidth));
    bottom = std::min(std::max(bottom, top + kScreenHeight), float(kWorldHeight));
    // The smaller ratio wins so that both directions fit. An area 3200 by 1200 gives 0.25 and 0.5,
    // so the scale is 0.25.
    scale = std::min(kScreenWidth / (right - left), kScreenHeight / (bottom - top));
    // Centres the area on the screen, sharing any spare room between both sides. At scale 0.25 the
    // screen shows 2400 units of height, so an area from 1000 to 2200 has its centre at 1600 and
    // viewY becomes 1600 - 1200 = 400.
    viewX = (left + right) / 2 - kScreenWidth / 2 / scale;
    viewY = (top + bottom) / 2 - kScreenHeight / 2 / scale;
  }
  TKitImages& Images() { return images_; }

  // Looks among the images already loaded before turning to the archive. Returns null for a name
  // the archive lacks, so callers must test the result.
  TKitImage* Image(const std::string& name) {
    if (TKitImage* image = images_.Find(name)) return image;
    if (archive_.IndexOf(name) < 0) return nullptr;
    return images_.LoadFromArchive(archive_, name);
  }

  // view: world point at the screen's top-left, and the world-to-screen scale
  void Draw(const TLevel& level, float viewX, float viewY, float scale, bool outlines, const std::string& png) {
    // Later drawing covers earlier, so the order inside is sky, background, then boxes. The result
    // is kept and checked together with the screenshot, and either failure throws.
    const bool ok = device_.Render(KitBlack, [&] {
      if (TKitImage* sky = Image(level.Sky)) {
        canvas_.DrawRotated(*sky, 0, kScreenWidth / 2.0f, kScreenHeight / 2.0f, 0, kSkyScale, kSkyScale, 0.5f, 0.5f,
                            false, false, KitColor4(KitWhite), KitEffectNormal);
      }
      if (TKitImage* back = Image(level.Background)) {
        // A shrunken view gets the whole background stretched over the screen, because the panning
        // offsets below are worked out for a full-size view.
        if (scale < 1) {
          canvas_.DrawPart(*back, 0, {0, 0, float(back->PatternWidth()), float(back->PatternHeight())},
                           {0, 0, float(kScreenWidth), float(kScreenHeight)}, KitColor4(KitWhite), KitEffectNormal);
        } else {
          // the background pans over its extra size as the camera crosses the world
          const float bx = -(back->PatternWidth() - kScreenWidth) * viewX / kWorldWidth;
          // A background 900 high has 300 to spare, so at viewY 2400, halfway down the world, it
          // is shifted up by 150. One exactly as high as the screen does not move.
          const float by = -(back->PatternHeight() - kScreenHeight) * viewY / kWorldHeight;
          canvas_.DrawPattern(*back, 0, bx, by, KitColor4(KitWhite), KitEffectNormal);
        }
      }
      // The boxes are already sorted by Z, so plain list order gives the right overlap. Each
      // outline is drawn right after its own picture and may be covered by a later one.
      for (const TBox& b : level.Boxes) DrawBox(b, viewX, viewY, scale, outlines);
    });
    if (!ok || !device_.SaveScreenshot(png)) throw std::runtime_error(png + ": " + device_.LastError());
  }

 private:
  void DrawBox(const TBox& b, float viewX, float viewY, float scale, bool outlines) {
    // From world to screen: with viewX 600 and scale 0.5, a box at X 1000 lands at 200.
    const float x = (b.X - viewX) * scale, y = (b.Y - viewY) * scale;
    TKitImage* image = Image(b.Image);
    if (image) {
      canvas_.DrawRotated(*image, 0, x, y, b.Angle, scale, scale, 0.5f, 0.5f, b.Mirror, false, KitColor4(KitWhite),
                          KitEffectNormal);
    } else if (b.Image != "nil.level") {
      const float size = 40 * scale;
      canvas_.FrameRect({x - size / 2, y - size / 2, size, size}, KitColor(255, 0, 255));
    }
    // Boxes without a picture also get this far, which is how invisible bodies become visible in
    // the world view.
    if (!outlines || b.BodyWidth <= 0) return;
    // Green is the default and the tests below replace it: yellow for type 5, cyan for 6, 7 and
    // 10, red for 9. No type matches two of them.
    TKitColor colour = KitColor(0, 255, 0);
    if (b.SpriteType == kEnemy) colour = KitColor(255, 255, 0);
    if ((b.SpriteType >= kPhysicsFirst && b.SpriteType <= kPhysicsLast) || b.SpriteType == kPocket) colour = KitColor(0, 255, 255);
    if (b.SpriteType == kTarget) colour = KitColor(255, 0, 0);
    const float w = b.BodyWidth * scale, h = b.BodyHeight * scale;
    // Thin bodies keep at least one pixel: 4 units at scale 0.125 would be only half a pixel wide.
    canvas_.FrameRect({x - w / 2, y - h / 2, std::max(w, 1.0f), std::max(h, 1.0f)}, colour);
  }

  TKitArchive archive_;
  // Must stay declared before images_ and canvas_. Members are built in declaration order, and
  // both of those are constructed from the device.
  TKitDevice device_;
  TKitImages images_;
  TKitCanvas canvas_;
};

// Writes one PNG for each image record whose key ends in ".level". Records whose picture or
// surface cannot be had are skipped and left out of the printed count, while a failed save throws
// and ends the run.
int Pieces(TViewer& viewer, const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  auto& archive = viewer.Archive();
  int written = 0;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string key = archive.RecordKey(i);
    if (archive.RecordKind(i) != KitRecordImage || !key.ends_with(".level")) continue;
    TKitImage* image = viewer.Image(key);
    if (!image || !image->Surface()) continue;
    // Pattern 0 is the first cell of the picture, so an animated piece is represented by its
    // opening frame.
    const SDL_Rect cell = image->PatternRect(0);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, cell.w, cell.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame) continue;
    SDL_Surface* source = const_cast<SDL_Surface*>(image->Surface());
    // With blending off the blit copies colour and alpha unchanged. Blending would mix translucent
    // pixels with the empty frame and darken them. The mode is set on the image's own surface,
    // hence the const_cast, and stays set afterwards.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect from = cell;
    SDL_BlitSurface(source, &from, frame, nullptr);
    const std::string png = (out / (key + ".png")).string();
    const bool saved = IMG_SavePNG(frame, png.c_str()) == 0;
    // Freed before the result is checked, so the throw below does not leak the surface.
    SDL_FreeSurface(frame);
    if (!saved) throw std::runtime_error(png + ": cannot write");
    ++written;
  }
  std::cout << "levelview: " << written << " piece pictures in " << out.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string images, out, pieces, key = DefaultContainerKey();
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if ((arg == "--images" || arg == "--out" || arg == "--pieces" || arg == "--key") && i + 1 < argc) {
      (arg == "--images" ? images : arg == "--out" ? out : arg == "--pieces" ? pieces : key) = argv[++i];
    } else if (arg.starts_with("--")) {
      std::cerr << "levelview: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      levels.push_back(arg);
    }
  }
  // Images are needed in both modes. Beyond that, either --pieces or an output folder with at
  // least one level will do.
  if (images.empty() || (pieces.empty() && (out.empty() || levels.empty()))) {
    std::cerr << kUsage;
    return 2;
  }
  // headless: no display is needed, the software renderer draws into memory
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  try {
    // Has to follow the setenv call, because the constructor starts the device and SDL picks its
    // video driver at that moment.
    TViewer viewer(images);
    // Piece cutting takes precedence: when --pieces is given, any levels on the command line are
    // not drawn.
    if (!pieces.empty()) return Pieces(viewer, pieces);
    std::filesystem::create_directories(out);
    for (const auto& file : levels) {
      const TLevel level = ReadLevel(file, key);
      const std::string stem = std::filesystem::path(file).stem().string();
      float viewX = 0, viewY = 0, scale = 1;
      viewer.Fit(level, viewX, viewY, scale);
      viewer.Draw(level, viewX, viewY, scale, true, (std::filesystem::path(out) / (stem + "-world.png")).string());
      // The opening screen skips Fit and uses the level's camera position as the top-left corner,
      // at full size and without outlines.
      viewer.Draw(level, float(level.CameraX), float(level.CameraY), 1.0f, false,
                  (std::filesystem::path(out) / (stem + "-start.png")).string());
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "levelview: " << error.what() << "\n";
    return 1;
  }
}
