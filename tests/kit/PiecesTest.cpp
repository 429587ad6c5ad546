// A big, mostly see-through picture is drawn in the pieces that hold something to see;
// the screen must come out as from drawing it whole, for every effect and every way of
// drawing that uses the pieces, and the pieces must leave the see-through middle out.
#include "KitTestSupport.h"

#include "kit/KitCanvas.h"
#include "kit/KitImages.h"
#include "kit/KitPieces.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace {

// A frame like the game's screen border: opaque and half-transparent edges, a soft
// pixel and a lone dot in the see-through middle, over 400 x 300.
TKitSurfacePtr FramePicture() {
  // Later fills replace earlier pixels, so the strips' order settles the corners: the top right 20
  // x 24 ends up at alpha 90, not 255. About 29,000 of the 120,000 pixels are visible.
  TKitSurfacePtr s = MakeSurface(400, 300, KitColor(0, 0, 0, 0));
  FillSurfaceRect(*s, SDL_Rect{0, 0, 400, 24}, KitColor(200, 120, 40, 255));
  FillSurfaceRect(*s, SDL_Rect{0, 276, 400, 24}, KitColor(40, 120, 200, 160));
  FillSurfaceRect(*s, SDL_Rect{0, 0, 20, 300}, KitColor(90, 200, 90, 255));
  FillSurfaceRect(*s, SDL_Rect{380, 0, 20, 300}, KitColor(250, 250, 250, 90));
  FillSurfaceRect(*s, SDL_Rect{200, 150, 1, 1}, KitColor(255, 0, 0, 255));
  // Alpha 1 is the faintest visible value: a search that took nearly clear pixels for empty would
  // lose this dot.
  FillSurfaceRect(*s, SDL_Rect{96, 95, 1, 1}, KitColor(0, 255, 255, 1));
  return s;
}

struct TPieceDraw {
  const char* Name;
  std::function<void(TKitCanvas&, const TKitImage&)> Draw;
};

// Renders one parameter's drawing with pieces on or off, over the same background, and hands back
// the screen.
class PiecesDrawLikeTheWhole : public TKitDeviceTest, public ::testing::WithParamInterface<TPieceDraw> {
protected:
  std::vector<std::uint32_t> Screen(bool split) {
    TKitCanvas canvas(Device);
    TKitImages images(Device);
    // Set before AddSurface, so the picture is added under the wanted setting. Canvas and image
    // list are new in each call, so the second run cannot reuse the first run's picture of the
    // same name.
    images.SplitPictures = split;
    TKitSurfacePtr frame = FramePicture();
    const TKitImage* image = images.AddSurface("frame.engine", *frame, 0, 0);
    EXPECT_NE(image, nullptr);
    // Without this check both runs could draw the picture whole, and comparing them would prove
    // nothing about pieces.
    EXPECT_EQ(image->Pieces(0) != nullptr, split);
    Frame(KitColor(30, 60, 90), [&] {
      // Something under the frame for it to blend with.
      canvas.FillRect({0, 0, 800, 600}, TKitColor4{KitColor(255, 0, 0), KitColor(0, 255, 0), KitColor(0, 0, 255),
                                                   KitColor(255, 255, 0)});
      GetParam().Draw(canvas, *image);
    });
    // Returned as a copy, since the next Frame() refills Pixels.
    return Pixels;
  }
};

// The comparison is exact, without ColorNear's tolerance. It also catches overlapping pieces: a
// half-transparent pixel held by two of them would be blended twice and come out different.
TEST_P(PiecesDrawLikeTheWhole, SameScreen) {
  const std::vector<std::uint32_t> whole = Screen(false);
  const std::vector<std::uint32_t> pieces = Screen(true);
  ASSERT_EQ(whole.size(), pieces.size());
  // Counted rather than checked one by one, so a bad run reports one number instead of up to
  // 480,000 failures.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != pieces[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
}

TKitColor4 Tint(TKitColor c) { return TKitColor4{c, c, c, c}; }

// Offscreen puts the 400 x 300 picture at x -150 to 249 and y 420 to 719, so the left strip and
// the bottom strip lie wholly outside the 800 x 600 screen and other parts are cut. The names
// become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ways, PiecesDrawLikeTheWhole,
    ::testing::Values(
        TPieceDraw{"Plain",
                   [](TKitCanvas& c, const TKitImage& i) { c.DrawPattern(i, 0, 100, 50, Tint(KitWhite), KitEffectNormal); }},
        TPieceDraw{"Offscreen",
                   [](TKitCanvas& c, const TKitImage& i) { c.DrawPattern(i, 0, -150, 420, Tint(KitWhite), KitEffectNormal); }},
        TPieceDraw{"Tinted",
                   [](TKitCanvas& c, const TKitImage& i) {
                     // The tint's alpha of 120 makes even the opaque strips blend with the
                     // background.
                     c.DrawPattern(i, 0, 0, 0, Tint(KitColor(200, 100, 50, 120)), KitEffectNormal);
                   }},
        TPieceDraw{"Added",
                   [](TKitCanvas& c, const TKitImage& i) { c.DrawPattern(i, 0, 10, 10, Tint(KitWhite), KitEffectAdd); }},
        TPieceDraw{"Highlighted",
                   [](TKitCanvas& c, const TKitImage& i) { c.DrawPattern(i, 0, 10, 10, Tint(KitWhite), KitEffectHighlight); }},
        TPieceDraw{"Translucent",
                   [](TKitCanvas& c, const TKitImage& i) {
                     c.DrawPattern(i, 0, 10, 10, Tint(KitWhite), KitEffectTranslucent);
                   }},
        TPieceDraw{"Centred",
                   [](TKitCanvas& c, const TKitImage& i) {
                     // The 0.5 pivots put the picture's middle at 400, 300, so its corner falls on
                     // the whole pixel 200, 150. With no turn and a scale of 1 this is a plain
                     // copy, reached through DrawRotated.
                     c.DrawRotated(i, 0, 400, 300, 0.0f, 1.0f, 1.0f, 0.5f, 0.5f, false, false, Tint(KitWhite),
                                   KitEffectNormal);
                   }},
        // These are drawn whole either way.
        TPieceDraw{"HalfPixel",
                   [](TKitCanvas& c, const TKitImage& i) { c.DrawPattern(i, 0, -10.5f, 20.5f, Tint(KitWhite), KitEffectNormal); }},
        TPieceDraw{"Mirrored",
                   [](TKitCanvas& c, const TKitImage& i) {
                     c.DrawPattern(i, 0, 10, 10, Tint(KitWhite), KitEffectNormal, true, false);
                   }},
        TPieceDraw{"Turned",
                   [](TKitCanvas& c, const TKitImage& i) {
                     c.DrawRotated(i, 0, 400, 300, 0.3f, 1.0f, 1.0f, 0.5f, 0.5f, false, false, Tint(KitWhite),
                                   KitEffectNormal);
                   }},
        TPieceDraw{"Scaled",
                   [](TKitCanvas& c, const TKitImage& i) {
                     // Doubled about the screen's centre, the picture fills 800 x 600 exactly.
                     c.DrawRotated(i, 0, 400, 300, 0.0f, 2.0f, 2.0f, 0.5f, 0.5f, false, false, Tint(KitWhite),
                                   KitEffectNormal);
                   }}),
    [](const ::testing::TestParamInfo<TPieceDraw>& param) { return std::string(param.param.Name); });

// The pieces hold every visible pixel, each with its neighbours, and leave most of the
// see-through middle out.
TEST(KitPieces, HoldEveryVisiblePixelAndSpareTheEmptyMiddle) {
  TKitSurfacePtr frame = FramePicture();
  TKitPieces pieces;
  ASSERT_TRUE(FindPieces(*frame, SDL_Rect{0, 0, frame->w, frame->h}, pieces));
  // The right and bottom edges are exclusive, as in SDL: a piece at x 0 with width 20 holds 0 to
  // 19.
  const auto inPiece = [&](int x, int y) {
    for (const SDL_Rect& r : pieces.Rects) {
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
  };
  long area = 0;
  for (const SDL_Rect& r : pieces.Rects) area += static_cast<long>(r.w) * r.h;
  // The pieces together must stay below 60,000 of the 120,000 pixels. Overlaps count twice in the
  // sum, so they cannot make it look smaller.
  EXPECT_LT(area * 2, static_cast<long>(frame->w) * frame->h);
  const auto* bytes = static_cast<const std::uint8_t*>(frame->pixels);
  for (int y = 0; y < frame->h; ++y) {
    for (int x = 0; x < frame->w; ++x) {
      // RGBA32 keeps alpha in the fourth byte on either byte order. Rows are stepped by pitch,
      // which may be larger than width * 4.
      if (bytes[y * frame->pitch + x * 4 + 3] == 0) continue;
      // For the dot at 96, 95 this asks for x 95 to 97 and y 94 to 96. A piece cut tight around a
      // visible pixel fails here.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= frame->w || ny >= frame->h) continue;
          // ASSERT ends the test at the first miss; EXPECT could report the same gap thousands of
          // times.
          ASSERT_TRUE(inPiece(nx, ny)) << nx << ", " << ny << " next to the visible " << x << ", " << y;
        }
      }
    }
  }
}

// Small pictures and pictures with little to spare are drawn whole.
TEST(KitPieces, SmallOrFullPicturesStayWhole) {
  TKitPieces pieces;
  // Only 5 of 100 rows are visible, so there is plenty to leave out and the refusal must come from
  // the size.
  TKitSurfacePtr small = MakeSurface(100, 100, KitColor(0, 0, 0, 0));
  FillSurfaceRect(*small, SDL_Rect{0, 0, 100, 5}, KitWhite);
  EXPECT_FALSE(FindPieces(*small, SDL_Rect{0, 0, 100, 100}, pieces));
  // Large enough, but alpha 40 everywhere counts as visible, so nothing can be left out.
  TKitSurfacePtr full = MakeSurface(300, 300, KitColor(10, 10, 10, 40));
  EXPECT_FALSE(FindPieces(*full, SDL_Rect{0, 0, 300, 300}, pieces));
  // Both calls share this list, so neither refusal may leave rectangles behind.
  EXPECT_TRUE(pieces.Rects.empty());
}

}  // namespace

namespace {

// The frame's clear is left out only when its first drawing covers the whole screen with
// opaque pixels: every frame must come out as if it had been cleared first.
struct TCoverCase {
  const char* Name;
  std::function<void(TKitCanvas&, const TKitImage& opaque, const TKitImage& holed)> Draw;
  // What LastFrameCleared() must report when the case draws straight into the frame, with nothing
  // before it.
  bool Cleared;
};

class ClearUnderACover : public TKitDeviceTest, public ::testing::WithParamInterface<TCoverCase> {};

// Each case is rendered twice per clear colour: first with the clear forced, as the reference,
// then by itself. The second frame must give the same pixels, whether or not it was cleared.
TEST_P(ClearUnderACover, LeavesTheScreenAsAClearedFrame) {
  TKitCanvas canvas(Device);
  TKitImages images(Device);
  TKitSurfacePtr opaque = MakeSurface(100, 75, KitColor(20, 200, 120));
  FillSurfaceRect(*opaque, SDL_Rect{10, 10, 30, 20}, KitColor(250, 30, 30));
  TKitSurfacePtr holed = MakeSurface(100, 75, KitColor(20, 200, 120));
  // One clear pixel is enough to make the picture not opaque. Scaled by 8 it becomes the block
  // from 400, 320 to 407, 327, where the clear colour has to show.
  FillSurfaceRect(*holed, SDL_Rect{50, 40, 1, 1}, KitColor(0, 0, 0, 0));
  const TKitImage* cover = images.AddSurface("cover.engine", *opaque, 0, 0);
  const TKitImage* holey = images.AddSurface("holed.engine", *holed, 0, 0);
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(holey, nullptr);
  EXPECT_TRUE(cover->Opaque(0));
  EXPECT_FALSE(holey->Opaque(0));
  for (const TKitColor clear : {KitColor(255, 0, 255), KitColor(0, 0, 0)}) {
    // The same frame, cleared for sure first: a see-through fill makes the clear happen.
    Frame(clear, [&] {
      canvas.FillRect({0, 0, 1, 1}, KitColor(0, 0, 0, 0));
      GetParam().Draw(canvas, *cover, *holey);
    });
    ASSERT_TRUE(Device.LastFrameCleared());
    const std::vector<std::uint32_t> cleared = Pixels;
    Frame(clear, [&] { GetParam().Draw(canvas, *cover, *holey); });
    // Both checks are needed: the pixels alone cannot tell a needless clear from a skipped one,
    // and the flag alone cannot tell whether skipping it was right.
    EXPECT_EQ(Device.LastFrameCleared(), GetParam().Cleared);
    EXPECT_TRUE(Pixels == cleared) << "clear " << int(clear.R) << "," << int(clear.G) << "," << int(clear.B);
  }
}

// Repeats the colour with its alpha unchanged; it does not force 255, which SeeThroughCover relies
// on.
TKitColor4 Opaque(TKitColor c) { return TKitColor4{c, c, c, c}; }

// At scale 8 the 100 x 75 pictures cover 800 x 600 exactly, centred on the screen.
void Stretch(TKitCanvas& canvas, const TKitImage& image, float scaleX, float scaleY, TKitColor tint = KitWhite,
             std::uint8_t effect = KitEffectNormal) {
  canvas.DrawRotated(image, 0, 400, 300, 0.0f, scaleX, scaleY, 0.5f, 0.5f, false, false, Opaque(tint), effect);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ClearUnderACover,
    ::testing::Values(
        TCoverCase{"OpaqueCoverFirst", [](TKitCanvas& c, const TKitImage& o, const TKitImage&) { Stretch(c, o, 8.0f, 8.0f); },
                   false},
        TCoverCase{"TintedCoverFirst",
                   [](TKitCanvas& c, const TKitImage& o, const TKitImage&) { Stretch(c, o, 8.0f, 8.0f, KitColor(90, 90, 255)); },
                   false},
        TCoverCase{"SmallPictureFirst",
                   [](TKitCanvas& c, const TKitImage& o, const TKitImage&) {
                     // The small picture comes first and covers little, so the clear must happen
                     // even though the next drawing hides everything.
                     c.DrawPattern(o, 0, 10, 10, Opaque(KitWhite), KitEffectNormal);
                     Stretch(c, o, 8.0f, 8.0f);
                   },
                   true},
        TCoverCase{"CoverWithAHole", [](TKitCanvas& c, const TKitImage&, const TKitImage& h) { Stretch(c, h, 8.0f, 8.0f); },
                   true},
        TCoverCase{"CoverOneRowShort",
                   [](TKitCanvas& c, const TKitImage& o, const TKitImage&) {
                     // From the top edge down to the last row but one.
                     c.DrawRotated(o, 0, 400, 0, 0.0f, 8.0f, 599.0f / 75.0f, 0.5f, 0.0f, false, false, Opaque(KitWhite),
                                   KitEffectNormal);
                   },
                   true},
        TCoverCase{"SeeThroughCover",
                   [](TKitCanvas& c, const TKitImage& o, const TKitImage&) {
                     // One step below opaque: a trace of the clear colour still comes through.
                     Stretch(c, o, 8.0f, 8.0f, KitColor(255, 255, 255, 254));
                   },
                   true},
        TCoverCase{"AddedCover",
                   [](TKitCanvas& c, const TKitImage& o, const TKitImage&) {
                     // Adding builds on what is already on the screen, so even an opaque picture
                     // needs the clear under it.
                     Stretch(c, o, 8.0f, 8.0f, KitWhite, KitEffectAdd);
                   },
                   true},
        TCoverCase{"TurnedCover",
                   [](TKitCanvas& c, const TKitImage& o, const TKitImage&) {
                     // At 1200 x 900 the picture still covers the whole screen after this small
                     // turn. The clear is expected all the same: a turned picture does not count
                     // as a cover.
                     c.DrawRotated(o, 0, 400, 300, 0.05f, 12.0f, 12.0f, 0.5f, 0.5f, false, false, Opaque(KitWhite),
                                   KitEffectNormal);
                   },
                   true},
        TCoverCase{"NothingDrawn", [](TKitCanvas&, const TKitImage&, const TKitImage&) {}, true}),
    [](const ::testing::TestParamInfo<TCoverCase>& param) { return std::string(param.param.Name); });

}  // namespace
