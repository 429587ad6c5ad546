// Sprites drawing their image patterns into the headless device.
#include "kit/KitCanvas.h"

#include "SpriteFixture.h"

#include <cstdint>

namespace {

// Sprites are drawn through a real canvas and the screen is read back, so the tests judge finished
// pixels instead of calls. A test sets up its sprites, calls Render() and samples single points
// with At(); a later change to a sprite shows only after another Render(). The colours carry no
// alpha, because At() masks it off.
constexpr std::uint32_t kRed = 0xFF0000u;
constexpr std::uint32_t kGreen = 0x00FF00u;
constexpr std::uint32_t kBlack = 0x000000u;

class SpriteDraw : public TSpriteTest {
protected:
  // The device must be initialised before the image is added. The picture is 8 x 4 pixels cut into
  // 4 x 4 patterns, which gives the indices 0 and 1.
  void SetUp() override {
    ASSERT_TRUE(Device.Initialise()) << Device.LastError();
    Canvas.Smooth = false;
    Engine.Canvas = &Canvas;
    // Two patterns side by side: 0 red, 1 green.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Rect left{0, 0, 4, 4};
    SDL_Rect right{4, 0, 4, 4};
    SDL_FillRect(surface, &left, 0xFFFF0000u);
    SDL_FillRect(surface, &right, 0xFF00FF00u);
    ASSERT_NE(Images.AddSurface("tiles.engine", *surface, 4, 4), nullptr) << Images.LastError();
    SDL_FreeSurface(surface);
  }

  // Fills Pixels with the frame just drawn. It must run before the first At(), since Pixels starts
  // empty.
  void Render() {
    ASSERT_TRUE(Device.Render(KitBlack, [this] { Engine.Draw(); }));
    ASSERT_TRUE(Device.ReadScreen(Pixels)) << Device.LastError();
  }
  // Pixels holds the rows one after another, Device.Width entries each. Neither coordinate is
  // checked, so both must lie on the screen.
  std::uint32_t At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Device.Width) + static_cast<std::size_t>(x)] &
           0xFFFFFFu;
  }

  TKitCanvas Canvas{Device};
  std::vector<std::uint32_t> Pixels;
};

}  // namespace

// A 4 x 4 pattern at (10, 20) covers x 10 to 13 and y 20 to 23, so the black samples are the
// pixels just past its edges.
TEST_F(SpriteDraw, APatternLandsOnItsPixels) {
  auto* sprite = new TSpriteEx(&Engine);
  sprite->SetImageName("tiles.engine");
  sprite->X = 10;
  sprite->Y = 20;
  auto* second = new TSprite(&Engine);  // the plain sprite draws too
  second->SetImageName("tiles.engine");
  second->SetPatternIndex(1);
  second->X = 30;
  second->Y = 20;
  Render();
  EXPECT_EQ(At(10, 20), kRed);
  EXPECT_EQ(At(13, 23), kRed);
  EXPECT_EQ(At(14, 20), kBlack);
  EXPECT_EQ(At(9, 20), kBlack);
  EXPECT_EQ(At(10, 24), kBlack);
  EXPECT_EQ(At(31, 21), kGreen);

  // The world offset shifts the picture; alpha 0 hides it.
  Engine.WorldX = 5;
  // With WorldX at 5 this sprite would cover x 25 to 28; the black pixel at 26 shows that it is
  // hidden, not merely moved.
  second->Visible = false;
  Render();
  EXPECT_EQ(At(5, 20), kRed);
  EXPECT_EQ(At(10, 20), kBlack);
  EXPECT_EQ(At(26, 21), kBlack);
  sprite->SetAlpha(0);
  Render();
  EXPECT_EQ(At(5, 20), kBlack);
}

// Scaled by 2, the pattern is 8 pixels wide and reaches from 96 to 103 about the centre 100.
TEST_F(SpriteDraw, DrawModeOneScalesAboutTheCentre) {
  auto* sprite = new TSpriteEx(&Engine);
  sprite->SetImageName("tiles.engine");
  sprite->SetDrawMode(1);
  sprite->X = 100;
  sprite->Y = 100;
  sprite->ScaleX = 2;
  sprite->ScaleY = 2;
  Render();
  EXPECT_EQ(At(96, 96), kRed);
  EXPECT_EQ(At(103, 103), kRed);
  EXPECT_EQ(At(95, 100), kBlack);
  EXPECT_EQ(At(104, 100), kBlack);

  // Above in Z, a green one covers the middle.
  auto* cover = new TSpriteEx(&Engine);
  cover->SetImageName("tiles.engine");
  cover->SetPatternIndex(1);
  cover->DoCenter = true;
  cover->X = 100;
  cover->Y = 100;
  // The unscaled cover spans only 98 to 101, so it hides the middle and leaves the red at 96 in
  // view. At Z -1 the larger red sprite covers it completely.
  cover->SetZ(1);
  Render();
  EXPECT_EQ(At(99, 99), kGreen);
  EXPECT_EQ(At(96, 96), kRed);
  cover->SetZ(-1);
  Render();
  EXPECT_EQ(At(99, 99), kRed);
}

// SetImageName() is called just once, so the sprite must find the new picture, and later its
// absence, without being told.
TEST_F(SpriteDraw, AReloadedImageListIsPickedUpByTheNextFrame) {
  auto* sprite = new TSpriteEx(&Engine);
  sprite->SetImageName("tiles.engine");
  sprite->X = 10;
  sprite->Y = 10;
  Render();
  ASSERT_EQ(At(10, 10), kRed);

  // Reloaded under the same name with other pixels (a device reload does this).
  Images.Clear();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0xFF00FF00u);
  ASSERT_NE(Images.AddSurface("tiles.engine", *surface, 4, 4), nullptr);
  SDL_FreeSurface(surface);
  Render();
  EXPECT_EQ(At(10, 10), kGreen);

  Images.Remove(Images.IndexOf("tiles.engine"));  // gone: nothing to draw, nothing dangling
  Render();
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(sprite->Image(), nullptr);
}
