/*
 * Checks the pixels DrawingBase paints, by counts and bounding boxes for small shapes and by
 * whole-buffer comparison for lines. ReferenceLine walks a line point by point into a plain vector
 * of colours, and DrawLine must give the same pixels even when the ends lie outside the picture.
 * The walk costs one strip per point, so lines of a million pixels or more are compared with a
 * short equivalent or probed at single pixels instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CanvasWorld.h"
#include "ui/canvas/DrawingBase.h"

using common::DrawingBase;
using common::Vector2Int;
using engine::Color;

namespace {

// The line as first written: Bresenham stepped from c0 over every point, each painting a
// band along the normal, pixels kept only inside the picture. Only for short lines.
void ReferenceLine(std::vector<Color>& px, int w, int h, Vector2Int c0, Vector2Int c1, int t) {
  // Each axis is tested by itself, because x + y * w alone would turn x = w on row y into column 0
  // of row y + 1.
  auto paint = [&](long x, long y) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(x + y * w)] = Color::Black();
  };
  // The direction turned by a quarter: (10, 10) to (20, 10) gives the normal (0, -1). A line of no
  // length gets a zero normal, so all t steps of strip hit the same two-by-two block.
  float nx = static_cast<float>(c1.y - c0.y), ny = static_cast<float>(c0.x - c1.x);
  float len = std::sqrt(nx * nx + ny * ny);
  if (len > 0.00001f) {
    nx /= len;
    ny /= len;
  } else {
    nx = ny = 0;
  }
  // Takes t unit steps along the normal, starting half the thickness to one side, and paints a
  // two-by-two block at each. With t = 8, y = 10 and normal (0, -1) the steps run from 14 down to
  // 7, the blocks start at 13 down to 6, and rows 6 to 14 are painted.
  auto strip = [&](long x, long y) {
    float sx = x - nx * t * 0.5f, sy = y - ny * t * 0.5f;
    for (int i = 0; i < t; ++i) {
      long xi = static_cast<long>(sx) - 1, yi = static_cast<long>(sy) - 1;
      paint(xi, yi);
      paint(xi + 1, yi);
      paint(xi, yi + 1);
      paint(xi + 1, yi + 1);
      sx += nx;
      sy += ny;
    }
  };
  long x = c0.x, y = c0.y;
  long dx = std::labs(c1.x - c0.x), dy = std::labs(c1.y - c0.y);
  long stepX = c0.x < c1.x ? 1 : -1, stepY = c0.y < c1.y ? 1 : -1;
  if (dx > dy) {
    // Error term, kept in whole numbers. With dx = 10 and dy = 5 it starts at -10, reaches 0 after
    // the first point and drops to -20, so y moves after the 1st, 3rd and 5th points and so on.
    long e = -dx;
    for (long i = 0; i <= dx; ++i) {
      strip(x, y);
      e += 2 * dy;
      x += stepX;
      if (e >= 0) {
        y += stepY;
        e -= 2 * dx;
      }
    }
  } else {
    // Also taken when dx equals dy, and for a single point, which is still visited once.
    long e = -dy;
    for (long i = 0; i <= dy; ++i) {
      strip(x, y);
      e += 2 * dx;
      if (e >= 0) x += stepX;
      y += stepY;
      if (e >= 0) e -= 2 * dy;
    }
  }
}

// Starts inverted, so the first black pixel sets all four limits; with no black pixel xMin stays
// above xMax.
struct Box {
  int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
};
Box BlackBox(const DrawingBase& d) {
  Box b;
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      if (d.GetPixels()[static_cast<size_t>(x + y * d.Width())] == Color::Black()) {
        b.xMin = std::min(b.xMin, x);
        b.xMax = std::max(b.xMax, x);
        b.yMin = std::min(b.yMin, y);
        b.yMax = std::max(b.yMax, y);
      }
  return b;
}

}  // namespace

TEST(DrawingBase, StartsWhiteAndClearsToWhite) {
  DrawingBase d(64, 32);
  EXPECT_EQ(d.Width(), 64);
  EXPECT_EQ(d.Height(), 32);
  ASSERT_EQ(d.GetPixels().size(), 64u * 32u);
  EXPECT_TRUE(AllWhite(d));
  d.DrawPoint({10, 10}, Color::Black(), 8);
  EXPECT_FALSE(AllWhite(d));
  d.Clear();
  EXPECT_TRUE(AllWhite(d));
}

TEST(DrawingBase, AnEightPixelDotCoversThePointsWithinFourOfItsCentre) {
  DrawingBase d(64, 64);
  d.DrawPoint({20, 30}, Color::Black(), 8);
  // 49 whole points lie within 4 of a centre; the dot stops at +3 on both axes, which drops (4, 0)
  // and (0, 4) and leaves 47.
  EXPECT_EQ(CountBlack(d), 47u);
  Box b = BlackBox(d);
  EXPECT_EQ(b.xMin, 16);
  EXPECT_EQ(b.xMax, 23);
  EXPECT_EQ(b.yMin, 26);
  EXPECT_EQ(b.yMax, 33);
  // The pixel (x, y) is element x + y * width.
  EXPECT_EQ(d.GetPixels()[20 + 30 * 64], Color::Black());
}

TEST(DrawingBase, AHorizontalLinePaintsElevenBandsAcrossIt) {
  DrawingBase d(64, 64);
  d.DrawLine({10, 10}, {20, 10}, Color::Black(), 8);
  // Eleven points, each a band of eight steps along the vertical normal, two pixels wide.
  Box b = BlackBox(d);
  EXPECT_EQ(b.xMin, 9);
  EXPECT_EQ(b.xMax, 20);
  EXPECT_EQ(b.yMin, 6);
  EXPECT_EQ(b.yMax, 14);
  EXPECT_EQ(CountBlack(d), 12u * 9u);
}

TEST(DrawingBase, NothingIsPaintedWithoutThickness) {
  DrawingBase d(32, 32);
  d.DrawPoint({5, 5}, Color::Black(), 0);
  d.DrawLine({1, 1}, {20, 20}, Color::Black(), 0);
  d.DrawLine({1, 1}, {20, 20}, Color::Black(), -3);
  EXPECT_TRUE(AllWhite(d));
}

TEST(DrawingBase, PixelsPastTheLastColumnOrRowDoNotWrapIntoTheNextRow) {
  DrawingBase d(32, 32);
  d.DrawPoint({31, 10}, Color::Black(), 8);
  d.DrawPoint({10, 31}, Color::Black(), 8);
  d.DrawLine({31, 20}, {31, 25}, Color::Black(), 8);  // a band across the right edge
  d.DrawLine({0, 2}, {0, 6}, Color::Black(), 8);      // and across the left edge
  // Without clipping, x = 32 on row y would land in column 0 of row y + 1, and x = -1 in column 31
  // of row y - 1.
  for (int y = 0; y < 32; ++y) {
    // Column 0 and 1 hold only the left line's pixels, rows 2 to 6 and their band.
    bool leftLine = y >= 1 && y <= 7;
    if (!leftLine) {
      EXPECT_EQ(d.GetPixels()[static_cast<size_t>(y * 32)], Color::White()) << y;
    }
  }
  // Nothing of the left line wrapped to the end of the row below.
  for (int y = 0; y < 6; ++y)
    EXPECT_EQ(d.GetPixels()[static_cast<size_t>(31 + y * 32)], Color::White()) << y;
  // The right edge itself is painted.
  EXPECT_EQ(d.GetPixels()[31 + 10 * 32], Color::Black());
  EXPECT_EQ(d.GetPixels()[31 + 22 * 32], Color::Black());
}

TEST(DrawingBase, LinesMatchTheSteppedWalkInsideThePicture) {
  struct Case {
    Vector2Int c0, c1;
    int thickness;
  };
  // Flat, steep, diagonal, zero-length and reversed lines, with ends inside and far outside the
  // picture. The longest takes 4501 points in the reference.
  const Case cases[] = {
      {{10, 10}, {20, 10}, 8},      {{5, 5}, {5, 5}, 8},        {{3, 60}, {90, 7}, 8},
      {{50, 2}, {57, 95}, 8},       {{0, 0}, {99, 99}, 8},      {{99, 0}, {0, 99}, 3},
      {{-40, 30}, {140, 70}, 8},    {{60, -300}, {20, 400}, 8}, {{-2000, -1500}, {2500, 1900}, 8},
      {{150, 150}, {-3000, 40}, 5}, {{-500, 20}, {-10, 30}, 8}, {{100, 50}, {3000, 52}, 1},
      {{20, 20}, {80, 35}, 40},     {{70, -10}, {10, 110}, 15},
  };
  for (const Case& c : cases) {
    DrawingBase d(100, 100);
    d.DrawLine(c.c0, c.c1, Color::Black(), c.thickness);
    std::vector<Color> expected(100 * 100, Color::White());
    ReferenceLine(expected, 100, 100, c.c0, c.c1, c.thickness);
    EXPECT_EQ(d.GetPixels(), expected) << "(" << c.c0.x << "," << c.c0.y << ")-(" << c.c1.x << ","
                                       << c.c1.y << ") t " << c.thickness;
  }
}

TEST(DrawingBase, CoordinatesAMillionPixelsAwayAreClippedToWhatShows) {
  DrawingBase far(512, 512), near(512, 512);
  // The far ends are off the picture; what shows is what a short line paints.
  far.DrawLine({-1000000, 100}, {1000000, 100}, Color::Black(), 8);
  far.DrawLine({200, 1000000}, {200, -1000000}, Color::Black(), 8);
  // Drawn in the same directions as the far lines, since truncation makes the band depend on
  // direction: going right it covers y 96 to 104, going left 95 to 103.
  near.DrawLine({-20, 100}, {600, 100}, Color::Black(), 8);
  near.DrawLine({200, 600}, {200, -20}, Color::Black(), 8);
  EXPECT_EQ(far.GetPixels(), near.GetPixels());
  DrawingBase diagonal(512, 512);
  diagonal.DrawLine({0, 0}, {1000000, 1000000}, Color::Black(), 8);
  EXPECT_EQ(diagonal.GetPixels()[300 + 300 * 512], Color::Black());
  EXPECT_EQ(diagonal.GetPixels()[511 + 511 * 512], Color::Black());
  EXPECT_EQ(diagonal.GetPixels()[300 + 200 * 512], Color::White());

  // The extremes of 32-bit samples, both ways and off the picture altogether.
  DrawingBase d(512, 512);
  // The coordinate differences reach 4294967295 here, more than 32-bit int arithmetic can hold.
  d.DrawLine({-2147483647 - 1, -2147483647 - 1}, {2147483647, 2147483647}, Color::Black(), 8);
  d.DrawLine({2147483647, -5}, {-2147483647 - 1, 40}, Color::Black(), 8);
  d.DrawLine({-1000000, -1000000}, {-999000, 2000000}, Color::Black(), 8);
  d.DrawPoint({2147483647, 2147483647}, Color::Black(), 8);
  d.DrawPoint({-2147483647 - 1, 100}, Color::Black(), 2147483647);
  EXPECT_EQ(d.GetPixels()[256 + 256 * 512], Color::Black());
  // The second line climbs 45 rows over the whole int range, so near x = 0 it is halfway, at about
  // -5 + 22.5 = 17.5.
  EXPECT_EQ(d.GetPixels()[256 + 18 * 512], Color::Black());
}

TEST(DrawingBase, UpdateBufferCopiesFromTheStartAndIgnoresNone) {
  DrawingBase d(4, 2);
  d.UpdateBuffer(nullptr);
  EXPECT_TRUE(AllWhite(d));
  std::vector<Color> three(3, Color::Black());
  d.UpdateBuffer(&three);
  EXPECT_EQ(CountBlack(d), 3u);
  EXPECT_EQ(d.GetPixels()[3], Color::White());
  std::vector<Color> many(20, Color{1, 0, 0, 1});
  d.UpdateBuffer(&many);
  EXPECT_EQ(d.GetPixels().size(), 8u);
  EXPECT_EQ(d.GetPixels()[7], (Color{1, 0, 0, 1}));
}
