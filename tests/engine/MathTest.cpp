/*
 * Checks byte-angle trigonometry, clamped steps, a rectangle test and a distance against results
 * that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "KSMath.h"

TEST(Math, ByteAnglesUseTheCosineTable) {
  EXPECT_FLOAT_EQ(ksmath::TableCos(0), 1.0f);
  // 64 of 256 is a quarter turn, where a float cosine may miss zero slightly, hence the tolerance.
  EXPECT_NEAR(ksmath::TableCos(64), 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(ksmath::TableCos(128), -1.0f);
  // Table sine of i is entry (i + 192) mod 256: 64 points down (+1).
  EXPECT_FLOAT_EQ(ksmath::TableSin(64), 1.0f);
  EXPECT_FLOAT_EQ(ksmath::TableSin(192), -1.0f);
  EXPECT_FLOAT_EQ(ksmath::TableCos(256 + 128), ksmath::TableCos(128));
  EXPECT_NEAR(ksmath::DirectHalfSin(64), 0.5f, 1e-5);
}

TEST(Math, ClampedStepsAndStrictRectangles) {
  // 250 + 10 is 260, cut to the limit 255.
  EXPECT_EQ(ksmath::IncMax(250, 10, 255), 255);
  EXPECT_EQ(ksmath::DecMin(5, 10, 0), 0);
  EXPECT_FLOAT_EQ(ksmath::IncMax(0.5f, 0.25f, 1.0f), 0.75f);
  EXPECT_FLOAT_EQ(ksmath::DecMin(0.1f, 0.25f, 0.0f), 0.0f);
  EXPECT_TRUE(ksmath::PointInRect(5, 5, 0, 0, 10, 10));
  // x = 0 lies on the left edge, which counts as outside.
  EXPECT_FALSE(ksmath::PointInRect(0, 5, 0, 0, 10, 10));
  EXPECT_FALSE(ksmath::PointInRect(10, 5, 0, 0, 10, 10));
  EXPECT_EQ(ksmath::Distance(0, 0, 3, 4), 5);
  EXPECT_FLOAT_EQ(ksmath::Distance(0.0f, 0.0f, 3.0f, 4.0f), 5.0f);
}
