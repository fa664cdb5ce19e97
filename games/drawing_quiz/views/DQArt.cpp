/*
 * Paints the quiz's simple pictures in code, pixel by pixel. Each mark is a distance function
 * handed to Shape, which turns distance into opacity and wraps the texture in a sprite; the
 * background grid is painted directly. Nothing is cached, so every call paints again and callers
 * should keep what they get.
 */
#include "games/drawing_quiz/views/DQArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace drawing_quiz {

namespace {

// A shape given by its signed distance (negative inside), antialiased over one pixel.
engine::render::SpritePtr Shape(int size, engine::Color color, const char* name,
                                const std::function<float(float, float)>& distance) {
  auto tex = std::make_shared<engine::render::Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured at the pixel's centre, hence the added 0.5. A distance of 0 gives half cover,
      // -0.5 or less gives full cover and 0.5 or more gives none.
      const float cover = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      tex->SetPixel(x, y, color.WithAlpha(color.a * cover));
    }
  tex->Apply();
  return engine::render::Sprite::FromTexture(tex, name);
}

// Projects the point onto the segment; clamping t to 0..1 measures points past an end from that
// end, which rounds the stroke's ends. The two ends must differ, or the division is by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}  // namespace

engine::render::SpritePtr DQArt::Ring(int size, float thickness, engine::Color color) {
  // The band's middle radius, set one pixel in so its soft edge isn't cut off. For size 256 and
  // thickness 36, c is 128 and r is 109, so the band runs from 91 to 127.
  const float c = size / 2.0f, r = c - thickness / 2 - 1;
  return Shape(size, color, "DQRing", [=](float x, float y) {
    return std::abs(std::hypot(x - c, y - c) - r) - thickness / 2;
  });
}

engine::render::SpritePtr DQArt::Cross(int size, float thickness, engine::Color color) {
  // Strokes reach half a thickness past their ends, so this inset leaves a margin: for 256 and 36
  // they run from 36 to 220 and cover 18 to 238.
  const float lo = thickness, hi = size - thickness;
  return Shape(size, color, "DQCross", [=](float x, float y) {
    // Taking the smaller distance joins the two strokes into one shape.
    return std::min(SegmentDistance(x, y, lo, lo, hi, hi), SegmentDistance(x, y, lo, hi, hi, lo)) -
           thickness / 2;
  });
}

engine::render::SpritePtr DQArt::Arrow(int size, engine::Color color) {
  const float s = static_cast<float>(size);
  // A triangle pointing right: inside when left of both slanted edges and right of the back.
  return Shape(size, color, "DQArrow", [=](float x, float y) {
    const float back = s * 0.2f - x;
    // The half-height falls from 0.5 of the size at the back to 0 at the tip, over 0.7 of the
    // width. At size 100 the back is at x = 20 and the tip at 90, and at x = 55 the half-height is
    // 25.
    const float k = 0.5f / 0.7f;
    // The absolute value covers both slanted edges at once; the square root turns a vertical gap
    // into a perpendicular distance, so these edges are as soft as the back.
    const float upper = (std::abs(y - s / 2) - (s * 0.9f - x) * k) / std::sqrt(1 + k * k);
    return std::max(back, upper);
  });
}

engine::render::TexturePtr DQArt::Background() {
  // The reference screen, so that it fills the screen and the share picture at native size.
  constexpr int kWidth = 1080, kHeight = 1920, kCell = 40;
  const engine::Color paper{0.99f, 0.97f, 0.90f, 1};
  const engine::Color line{0.86f, 0.91f, 0.97f, 1};
  const engine::Color strong{0.74f, 0.83f, 0.95f, 1};
  auto tex = std::make_shared<engine::render::Texture>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Major lines are 3 pixels wide every 160, minor ones 2 pixels every 40. Major must win
      // below because each major line starts on a minor one: away from horizontal lines, x = 161
      // is strong, x = 41 is line and x = 45 is paper.
      const bool major = x % (kCell * 4) < 3 || y % (kCell * 4) < 3;
      const bool minor = x % kCell < 2 || y % kCell < 2;
      tex->SetPixel(x, y, major ? strong : minor ? line : paper);
    }
  tex->Apply();
  return tex;
}

}  // namespace drawing_quiz
