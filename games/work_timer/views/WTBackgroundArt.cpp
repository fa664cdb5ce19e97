/*
 * Paints two vertical gradients pixel by pixel and hands them to the background manager under
 * fixed names. Both painters go through Draw and differ only in their colours.
 */
#include "games/work_timer/views/WTBackgroundArt.h"

#include <cmath>
#include <memory>

#include "frame/scenes/BackgroundManager.h"

namespace work_timer {

namespace {
constexpr int kWidth = 270;
constexpr int kHeight = 480;

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A vertical wash with a few soft, large discs, so the screen reads calm rather than flat.
engine::render::TexturePtr Draw(engine::Color top, engine::Color bottom, engine::Color glow) {
  auto tex = std::make_shared<engine::render::Texture>(kWidth, kHeight);
  struct Disc {
    float x, y, r;
  };
  const Disc discs[] = {{40, 70, 90}, {240, 190, 70}, {70, 390, 110}, {230, 440, 60}};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Dividing by kHeight - 1 lets t reach 1 on the last row, so row 0 is exactly `top` and row
      // 479 exactly `bottom`.
      engine::Color c = Mix(top, bottom, static_cast<float>(y) / (kHeight - 1));
      for (const Disc& d : discs) {
        float dist = std::hypot(x - d.x, y - d.y);
        // The glow falls from 18% at a disc's centre to nothing at its edge, so half-way out it is
        // 9%. Where two discs overlap, the second blends onto the first one's result.
        if (dist < d.r) c = Mix(c, glow, 0.18f * (1 - dist / d.r));
      }
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}
}  // namespace

engine::render::TexturePtr DrawWorkBackground() {
  return Draw(engine::Color::FromRGBA8(0x2B, 0x3A, 0x67),
              engine::Color::FromRGBA8(0x49, 0x6A, 0x9C),
              engine::Color::FromRGBA8(0xB8, 0xD4, 0xF5));
}

engine::render::TexturePtr DrawRestBackground() {
  return Draw(engine::Color::FromRGBA8(0x2E, 0x7D, 0x5B),
              engine::Color::FromRGBA8(0x8C, 0xC9, 0x8A),
              engine::Color::FromRGBA8(0xF4, 0xF1, 0xC4));
}

void CacheBackgrounds() {
  BackgroundManager* background = BackgroundManager::Instance();
  if (!background) return;
  // A picture already held is not painted again, so repeated calls cost only the lookups.
  if (!background->CachedTexture(BackgroundWork))
    background->CacheTexture(BackgroundWork, DrawWorkBackground());
  if (!background->CachedTexture(BackgroundRest))
    background->CacheTexture(BackgroundRest, DrawRestBackground());
}

}  // namespace work_timer
