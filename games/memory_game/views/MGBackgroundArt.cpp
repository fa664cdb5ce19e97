#include "games/memory_game/views/MGBackgroundArt.h"

#include <cmath>
#include <memory>

namespace memorygame {

engine::render::TexturePtr DrawBackgroundTile() {
  constexpr int kSize = 240;
  constexpr int kCell = 120;
  const engine::Color base{0.34f, 0.80f, 0.93f, 1};
  const engine::Color light{0.55f, 0.88f, 0.97f, 1};
  const engine::Color line{0.72f, 0.93f, 0.99f, 1};
  auto tex = std::make_shared<engine::render::Texture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Every other cell is shifted by half a cell, so the cards sit in a brick pattern.
      int row = y / kCell;
      int cx = (x + (row % 2) * kCell / 2) % kCell, cy = y % kCell;
      float u = std::fabs(cx - kCell / 2.f), v = std::fabs(cy - kCell / 2.f);
      bool card = u < 26 && v < 36;
      bool edge = card && (u > 22 || v > 32);
      tex->SetPixel(x, y, edge ? line : card ? light : base);
    }
  tex->Apply();
  return tex;
}

}  // namespace memorygame
