/*
 * Computes a 270 by 480 texture pixel by pixel: each row takes a blend of two colours, and pixels
 * inside one of five circles are lightened.
 */
#include "games/quorvel/views/QVBackgroundArt.h"

#include <cmath>
#include <memory>

namespace quorvel {

engine::render::TexturePtr DrawBackground() {
  constexpr int kWidth = 270;
  constexpr int kHeight = 480;
  const engine::Color top{0.99f, 0.62f, 0.45f, 1};
  const engine::Color bottom{0.93f, 0.36f, 0.52f, 1};
  const engine::Color bubble{1, 1, 1, 0.16f};
  struct Circle {
    float x, y, r;
  };
  const Circle bubbles[] = {
      {40, 60, 28}, {220, 120, 40}, {70, 300, 34}, {210, 400, 24}, {150, 230, 18}};
  auto tex = std::make_shared<engine::render::Texture>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Dividing by kHeight - 1 makes t exactly 0 on row 0 and exactly 1 on row 479, so both end
    // colours appear unmixed.
    float t = static_cast<float>(y) / (kHeight - 1);
    engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t, 1};
    for (int x = 0; x < kWidth; ++x) {
      engine::Color p = c;
      for (const Circle& b : bubbles) {
        float dx = static_cast<float>(x) - b.x, dy = static_cast<float>(y) - b.y;
        if (std::sqrt(dx * dx + dy * dy) < b.r) {
          // Moves every channel 16% of the way to white: 0.5 becomes 0.5 + 0.5 * 0.16 = 0.58.
          p = {p.r + (1 - p.r) * bubble.a, p.g + (1 - p.g) * bubble.a, p.b + (1 - p.b) * bubble.a,
               1};
        }
      }
      tex->SetPixel(x, y, p);
    }
  }
  tex->Apply();
  return tex;
}

}  // namespace quorvel
