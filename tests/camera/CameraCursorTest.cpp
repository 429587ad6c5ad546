// The camera's follow and clamping, the cursor's hint and pointer moves, the overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../particles/ParticleTestEngine.h"
#include "KSCamera.h"
#include "KSCursor.h"
#include "KSOverlay.h"
#include "kit/KitDevice.h"

// One camera mode and facing with the anchor expected for it, in pixels of an 800 x 600 screen.
struct AnchorCase {
  int Mode;
  bool FacingLeft;
  float X, Y;
};

class CameraAnchor : public ::testing::TestWithParam<AnchorCase> {};

// A point resting on the anchor leaves the camera where it is.
TEST_P(CameraAnchor, PointOnTheAnchorDoesNotMoveTheCamera) {
  const AnchorCase c = GetParam();
  TKSCamera camera(800, 600);
  // The world is large enough that a camera at 1000, 500 stays clear of every limit, so clamping
  // cannot hide an unwanted move.
  camera.SetWorldWidth(6400);
  camera.SetWorldHeight(4800);
  camera.Mode = static_cast<std::uint8_t>(c.Mode);
  camera.FacingLeft = c.FacingLeft;
  camera.X = 1000.0f;
  camera.Y = 500.0f;
  EXPECT_NEAR(camera.Anchor().X, c.X, 0.01);
  EXPECT_NEAR(camera.Anchor().Y, c.Y, 0.01);
  camera.Follow(camera.Anchor());
  EXPECT_FLOAT_EQ(camera.X, 1000.0f);
  EXPECT_FLOAT_EQ(camera.Y, 500.0f);
  // Within the step plus one pixel it rests too; beyond, it steps towards the point.
  camera.Follow(TKitPoint{c.X + 1.0f, c.Y - 1.0f});
  EXPECT_FLOAT_EQ(camera.X, 1000.0f);
  camera.Follow(TKitPoint{c.X + 400.0f, c.Y});
  // 400 pixels are half the screen width, so the step is sin(0.785) * 10, about 7.07 pixels.
  EXPECT_NEAR(camera.X, 1000.0f + std::sin(0.5f * 1.57f) * 10.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraAnchor,
                         ::testing::Values(AnchorCase{0, false, 400.0f, 300.0f}, AnchorCase{1, false, 400.0f, 400.0f},
                                           AnchorCase{2, false, 266.667f, 300.0f},
                                           AnchorCase{2, true, 533.333f, 300.0f},
                                           AnchorCase{3, true, 533.333f, 400.0f},
                                           AnchorCase{4, false, 305.6f, 370.8f}, AnchorCase{4, true, 494.4f, 370.8f},
                                           AnchorCase{9, false, 0.0f, 0.0f}));

TEST(Camera, StepGrowsWithDistanceUpToFollowSpeed) {
  TKSCamera camera(800, 600);
  // Without this the camera could not reach the negative Y expected at the end.
  camera.Clamp = false;
  camera.Mode = 0;
  camera.Follow(TKitPoint{1200.0f, 300.0f});  // a full screen right of the anchor
  EXPECT_NEAR(camera.X, std::sin(1.57f) * 10.0f, 1e-4);
  // Points are given relative to the screen, so the anchor is still 400, 300 after the first move.
  // The distances are half the width and half the height, and X goes from about 10 back to about
  // 2.93.
  camera.Follow(TKitPoint{0.0f, 0.0f});  // half a screen up and left
  EXPECT_NEAR(camera.X, std::sin(1.57f) * 10.0f - std::sin(0.5f * 1.57f) * 10.0f, 1e-4);
  EXPECT_NEAR(camera.Y, -std::sin(0.5f * 1.57f) * 10.0f, 1e-4);
}

// Far off screen (a hero placed beyond the view) the camera still heads for the point
// at full speed instead of slowing down or turning away.
TEST(Camera, PointBeyondAScreenIsFollowedAtFullSpeed) {
  TKSCamera camera(800, 600);
  camera.Clamp = false;
  camera.Mode = 0;
  // The distance has to be capped at one screen before the sine is taken. Uncapped, 1600 would
  // give sin(3.14), almost no step, and 2400 would give sin(4.71), a full step the wrong way.
  for (const float distance : {800.0f, 1600.0f, 2400.0f, 5000.0f}) {
    camera.X = 0.0f;
    camera.Follow(TKitPoint{400.0f + distance, 300.0f});
    EXPECT_NEAR(camera.X, std::sin(1.57f) * 10.0f, 1e-4) << distance;
    camera.X = 0.0f;
    camera.Follow(TKitPoint{400.0f - distance, 300.0f});
    EXPECT_NEAR(camera.X, -std::sin(1.57f) * 10.0f, 1e-4) << distance;
  }
}

TEST(Camera, ClampKeepsTheViewInsideTheWorldBelowZeroFirst) {
  TKSCamera camera(800, 600);
  camera.Mode = 0;
  camera.SetWorldWidth(6400);
  camera.SetWorldHeight(4800);
  // The limits are the world less the screen: 6400 - 800 and 4800 - 600.
  EXPECT_EQ(camera.MaxX, 5600);
  EXPECT_EQ(camera.MaxY, 4200);
  camera.Follow(TKitPoint{-1000.0f, -1000.0f});
  EXPECT_EQ(camera.X, 0.0f);
  EXPECT_EQ(camera.Y, 0.0f);
  // One pixel short of both limits, a full step of about 10 would overshoot; the camera must land
  // exactly on them.
  camera.X = 5599.0f;
  camera.Y = 4199.0f;
  camera.Follow(TKitPoint{2000.0f, 2000.0f});
  EXPECT_EQ(camera.X, 5600.0f);
  EXPECT_EQ(camera.Y, 4200.0f);
  // A world narrower than the screen: MaxX is negative and the test for below 0 wins.
  camera.SetWorldWidth(600);
  camera.X = -3.0f;
  // Following the anchor asks for no movement, which leaves the clamp as the only thing that can
  // change X.
  camera.Follow(camera.Anchor());
  EXPECT_EQ(camera.X, 0.0f);
  camera.Clamp = false;
  camera.X = -3.0f;
  camera.Follow(camera.Anchor());
  EXPECT_EQ(camera.X, -3.0f);
}

// The pointer, the size of the hint and whether a cursor image is in use, with the top-left corner
// expected for the hint.
struct HintCase {
  float X, Y, W, H;
  bool Custom;
  float HintX, HintY;
};

class CursorHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(CursorHint, IsPlacedInsideTheScreen) {
  const HintCase c = GetParam();
  const TKitPoint at = TKSCursor::HintPlace(c.X, c.Y, c.W, c.H, 800, 600, c.Custom, 32);
  EXPECT_EQ(at.X, c.HintX);
  EXPECT_EQ(at.Y, c.HintY);
}

// In the first row the hint's left edge is 400 - 50 = 350; with a 32-pixel image it is 400 + 16 -
// 50 = 366. For a hint wider than the screen the right edge wins over the left: 800 - 900 = -100.
// At the bottom, 130 - 100 = 30 below the pointer would end at 610, so the hint moves up to 580.
INSTANTIATE_TEST_SUITE_P(Cursor, CursorHint,
                         ::testing::Values(HintCase{400, 100, 100, 20, false, 350, 130},   // centred under the pointer
                                           HintCase{400, 100, 100, 20, true, 366, 140},    // offset by half the image
                                           HintCase{10, 100, 100, 20, false, 0, 130},      // left edge
                                           HintCase{790, 100, 100, 20, false, 700, 130},   // right edge
                                           HintCase{770, 100, 100, 20, true, 700, 140},    // 770 + 16 + 50 > 800
                                           HintCase{400, 100, 900, 20, false, -100, 130},  // wider than the screen
                                           HintCase{400, 560, 100, 20, false, 350, 580},   // bottom edge
                                           HintCase{400, 540, 100, 20, true, 366, 580},    // 540 + 60 = 600 still fits
                                           HintCase{400.7f, 100.6f, 101, 21, false, 350, 129}));  // truncated

using CursorTest = TParticleTest;

TEST_F(CursorTest, HintFadesInAndOutAndOutWhilePaused) {
  TKSCursor cursor(EngineObject.Images.get());
  EXPECT_EQ(cursor.ImageWidth, TestCursorSize);
  cursor.Hint = "Jump";
  cursor.HintVisible = true;
  std::vector<int> alphas;
  for (int i = 0; i < 8; ++i) {
    cursor.Update(EngineObject.CursorFrame());
    alphas.push_back(cursor.HintAlpha);
  }
  // Each Update adds 40 and the sum stops at 255, where 240 + 40 would overflow a byte.
  EXPECT_EQ(alphas, (std::vector<int>{40, 80, 120, 160, 200, 240, 255, 255}));
  EngineObject.Paused = true;
  cursor.Update(EngineObject.CursorFrame());
  // Pausing fades the hint by the same 40 although HintVisible is still true.
  EXPECT_EQ(cursor.HintAlpha, 215);
  EngineObject.Paused = false;
  cursor.HintVisible = false;
  // Five updates would take 215 down to 15; the sixth has to stop at 0 and not go negative.
  for (int i = 0; i < 6; ++i) cursor.Update(EngineObject.CursorFrame());
  EXPECT_EQ(cursor.HintAlpha, 0);
}

TEST_F(CursorTest, FollowsTheMouseAndDrawsItsPicture) {
  TKSCursor cursor(EngineObject.Images.get());
  Sprites().MouseX = 300;
  Sprites().MouseY = 200;
  cursor.SetPressed(true);
  EXPECT_TRUE(cursor.Pressed);
  EXPECT_EQ(cursor.ImageName, "cursor_down.engine");
  std::vector<std::uint32_t> pixels;
  // Update also draws the cursor, so it runs inside Render for its pixels to reach the screen that
  // is read back.
  EngineObject.Device->Render(KitBlack, [&] { cursor.Update(EngineObject.CursorFrame()); });
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  EXPECT_EQ(cursor.GetPosition().X, 300.0f);
  // The index is row * 800 + column: this pixel lies 10 to the right of and below the mouse, the
  // next one 10 to its left. The mask drops the top byte, leaving only the colour.
  EXPECT_EQ(pixels[210u * 800u + 310u] & 0xFFFFFFu, 0x00FF00u);  // top-left corner at the mouse
  EXPECT_EQ(pixels[210u * 800u + 290u] & 0xFFFFFFu, 0u);
  cursor.SetPressed(false);
  EXPECT_EQ(cursor.ImageName, "cursor_up.engine");
  cursor.DrawCursor = false;
  EngineObject.Device->Render(KitBlack, [&] { cursor.Update(EngineObject.CursorFrame()); });
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  // The pixel that was green before must now be black, which shows that the picture is gone and
  // not merely changed.
  EXPECT_EQ(pixels[210u * 800u + 310u] & 0xFFFFFFu, 0u);
}

TEST_F(CursorTest, PlaceAtShowsTheHand) {
  TKSCursor cursor(EngineObject.Images.get());
  // PlaceAt reaches the engine through this port, so it is set before the call.
  cursor.Pointer = EngineObject.PointerPort();
  cursor.PlaceAt(400.0f, 300.0f);
  EXPECT_EQ(EngineObject.PanelCursor, -21);
  // The panel is twice the size of the 800 x 600 screen and offset by 100, 50: 100 + 400 * 2 = 900
  // and 50 + 300 * 2 = 650.
  const TKitPoint at = TKSCursor::PanelPoint(400.0f, 300.0f, TKitRect{100, 50, 1600, 1200}, 800, 600);
  EXPECT_EQ(at.X, 900.0f);
  EXPECT_EQ(at.Y, 650.0f);
}

TEST(Cursor, ClipMovesOneSideAtATimeFromTheFirstReading) {
  // The right and bottom edges are exclusive, so a pointer beyond them is moved to 899 or 649, the
  // last pixel inside.
  const TKitRect panel{100, 50, 800, 600};  // right 900, bottom 650
  TKitPoint moves[4];
  EXPECT_EQ(TKSCursor::ClipMoves(500, 300, panel, moves), 0);
  ASSERT_EQ(TKSCursor::ClipMoves(50, 300, panel, moves), 1);
  EXPECT_EQ(moves[0].X, 100.0f);
  ASSERT_EQ(TKSCursor::ClipMoves(950, 300, panel, moves), 1);
  EXPECT_EQ(moves[0].X, 899.0f);
  // Out past a corner: two moves, each from the reading, so the last leaves x outside.
  ASSERT_EQ(TKSCursor::ClipMoves(950, 700, panel, moves), 2);
  EXPECT_EQ(moves[0].X, 899.0f);
  EXPECT_EQ(moves[0].Y, 700.0f);
  EXPECT_EQ(moves[1].X, 950.0f);
  EXPECT_EQ(moves[1].Y, 649.0f);
}

using Overlay = TParticleTest;

namespace {
// Whether any pixel of the rows [top, top + 12) left of x 300 is lit.
bool RowsLit(const std::vector<std::uint32_t>& pixels, int top, int left = 0) {
  // Text leaves most pixels of a line black, so one lit pixel in the band is enough. The rows are
  // 800 pixels wide.
  for (int y = top; y < top + 12; ++y) {
    for (int x = left; x < 300; ++x) {
      if ((pixels[static_cast<std::size_t>(y) * 800u + static_cast<std::size_t>(x)] & 0xFFFFFFu) != 0) return true;
    }
  }
  return false;
}
}  // namespace

TEST_F(Overlay, FullOverlayFillsItsLinesAndOnlyFpsOneLine) {
  std::vector<std::uint32_t> pixels;
  EngineObject.OnlyFPS = false;
  EngineObject.Device->Render(KitBlack, [&] { DrawDiagnosticOverlay(EngineObject); });
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  for (int y : {5, 35, 50, 65, 95, 200, 245, 320, 365, 425, 440, 470}) EXPECT_TRUE(RowsLit(pixels, y)) << y;
  EXPECT_FALSE(RowsLit(pixels, 490));
  // Row band 5 is already known to be lit, so the pixel at column 2 of row 10 decides: the margin
  // must stay black.
  EXPECT_FALSE(RowsLit(pixels, 5, 0) && (pixels[10u * 800u + 2u] & 0xFFFFFFu) != 0);  // starts at x 5
  EngineObject.OnlyFPS = true;
  EngineObject.Device->Render(KitBlack, [&] { DrawDiagnosticOverlay(EngineObject); });
  ASSERT_TRUE(EngineObject.Device->ReadScreen(pixels));
  // In this mode the single line sits at row 19, and bands that the full overlay filled must be
  // empty.
  EXPECT_TRUE(RowsLit(pixels, 19));
  EXPECT_FALSE(RowsLit(pixels, 50));
  EXPECT_FALSE(RowsLit(pixels, 470));
  // The top colour of the gradient: light green.
  bool green = false;
  for (int x = 3; x < 12; ++x) {
    const std::uint32_t p = pixels[19u * 800u + static_cast<std::size_t>(x)];
    // One pixel with full green and a partial value in bits 16 to 23 is enough. White fails
    // because that value is 255, and pure green because it is 0.
    green = green || (((p >> 8) & 0xFFu) == 255u && ((p >> 16) & 0xFFu) < 255u && ((p >> 16) & 0xFFu) > 60u);
  }
  EXPECT_TRUE(green);
}
