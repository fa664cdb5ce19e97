/*
 * Draws the icon pictures pixel by pixel into new textures and wraps them as sprites. The smooth
 * shapes measure a signed distance at each pixel's centre, hence the + 0.5f, and turn it into
 * alpha through Coverage; the crown uses plain inside tests with hard edges.
 */
#include "ui/icons/IconShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace common {

namespace {

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel wide.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Folds the point into one quadrant and measures from the centre of the corner's arc. For size 10
// and radius 2, the centre (5, 5) gives -3 - 2 = -5, five pixels inside, and (10, 5) gives 2 - 2 =
// 0, on the edge.
float RoundedSquareDistance(float x, float y, float size, float radius) {
  float half = size / 2;
  float qx = std::abs(x - half) - (half - radius);
  float qy = std::abs(y - half) - (half - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

engine::Color Over(engine::Color dst, engine::Color src, float coverage) {
  float a = src.a * coverage;
  float outA = a + dst.a * (1 - a);
  // Two fully transparent colours would otherwise divide by zero in mix. Over an opaque colour, a
  // source at half coverage gives outA = 1 and the average of the two.
  if (outA <= 0) return engine::Color::Clear();
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

}  // namespace

engine::render::SpritePtr IconShapes::RoundedSquare(int size, int radius, engine::Color color) {
  auto tex = std::make_shared<engine::render::Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = RoundedSquareDistance(x + 0.5f, y + 0.5f, static_cast<float>(size),
                                      static_cast<float>(radius));
      tex->SetPixel(x, y, color.WithAlpha(color.a * Coverage(d)));
    }
  auto sprite = engine::render::Sprite::FromTexture(tex, "RoundedSquare");
  // The slice borders equal the corner radius, so stretching leaves the corners undistorted.
  sprite->left = sprite->right = sprite->top = sprite->bottom = static_cast<float>(radius);
  return sprite;
}

engine::render::SpritePtr IconShapes::Disc(int size, engine::Color color) {
  auto tex = std::make_shared<engine::render::Texture>(size, size);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) - r;
      tex->SetPixel(x, y, color.WithAlpha(color.a * Coverage(d)));
    }
  return engine::render::Sprite::FromTexture(tex, "Disc");
}

engine::render::SpritePtr IconShapes::Silhouette(int size) {
  const engine::Color back{0.80f, 0.83f, 0.87f, 1}, figure{0.60f, 0.64f, 0.70f, 1};
  auto tex = std::make_shared<engine::render::Texture>(size, size);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float frame = Coverage(RoundedSquareDistance(px, py, s, s * 0.12f));
      engine::Color c = back.WithAlpha(frame);
      // Head: a disc in the upper middle; shoulders: a wide disc cut by the bottom edge.
      float head = std::hypot(px - s * 0.5f, py - s * 0.38f) - s * 0.18f;
      // The 0.8 factor widens the disc to 0.38 / 0.8 = 0.475 of the size each way. At size 100 its
      // top is at 102 - 38 = 64, below the head, which ends at 38 + 18 = 56.
      float shoulders = std::hypot((px - s * 0.5f) * 0.8f, py - s * 1.02f) - s * 0.38f;
      // The smaller distance joins both shapes into one; multiplying by the frame keeps the figure
      // inside the rounded corners.
      float body = Coverage(std::min(head, shoulders)) * frame;
      c = Over(c, figure, body);
      tex->SetPixel(x, y, c);
    }
  return engine::render::Sprite::FromTexture(tex, "Silhouette");
}

engine::render::SpritePtr IconShapes::Crown(engine::Color color) {
  constexpr int w = 84, h = 52;
  auto tex = std::make_shared<engine::render::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // y = 0 is the top row: the points above, the band below.
      bool band = y >= 36 && y < 50 && x >= 8 && x < w - 8;
      float peaks[] = {12, 42, 72};
      bool point = false;
      for (float px : peaks) {
        // Each point widens downwards from its tip at row 6: at row 37 the half width is 31 * 0.42
        // = 13.02, so points 30 apart stay separate until the band joins them.
        float half = (y - 6) * 0.42f;
        point |= y >= 6 && y < 38 && std::abs(x - px) <= half;
      }
      // A disc of radius 4 on the tip of the middle point.
      bool jewel = (x - 42) * (x - 42) + (y - 5) * (y - 5) <= 16;
      tex->SetPixel(x, y, band || point || jewel ? color : engine::Color::Clear());
    }
  tex->Apply();
  return engine::render::Sprite::FromTexture(tex, "Crown");
}

}  // namespace common
