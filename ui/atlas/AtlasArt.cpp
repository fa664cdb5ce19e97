/*
 * Paints disc sprites into one texture and registers the lamp set under a name. BuildLampAtlas
 * works out the names and colours, and BuildDiscAtlas turns them into pixels and one sprite per
 * frame, all sharing that texture.
 */
#include "ui/atlas/AtlasArt.h"

#include <algorithm>
#include <cstdio>

#include "frame/content/SpriteAtlasAsset.h"

namespace common {

std::shared_ptr<engine::render::SpriteAtlas> AtlasArt::BuildDiscAtlas(
    const std::vector<std::string>& names, const std::vector<engine::Color>& colors, int size) {
  // Names and colours are paired by index; extras in the longer list are ignored. With no pairs
  // the texture is still one pixel wide.
  const int n = static_cast<int>(std::min(names.size(), colors.size()));
  auto atlas = std::make_shared<engine::render::SpriteAtlas>();
  atlas->texture = std::make_shared<engine::render::Texture>(std::max(1, n * size), size);
  atlas->texture->SetFilter(engine::render::FilterMode::Point);
  // For size 64 the radius is 28.8 and the centre 31.5, between pixels 31 and 32, which keeps the
  // disc symmetric and clear of the neighbouring frames.
  const float r = size * 0.45f, c = (size - 1) / 2.0f;
  for (int i = 0; i < n; ++i) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float dx = x - c, dy = y - c;
        float d2 = dx * dx + dy * dy;
        if (d2 > r * r) continue;
        // A lighter spot up and left gives the disc some roundness.
        float hx = x - c * 0.7f, hy = y - c * 0.7f;
        // Strongest at the spot's centre, 35% towards white, and falling to 0 with the squared
        // distance.
        float shine = std::max(0.0f, 1 - (hx * hx + hy * hy) / (r * r * 0.35f)) * 0.35f;
        engine::Color col = engine::Lerp(colors[i], engine::Color::White(), shine);
        atlas->texture->SetPixel(i * size + x, y, col);
      }
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->name = names[i];
    sprite->texture = atlas->texture;
    sprite->rect = engine::Rect(static_cast<float>(i * size), 0, static_cast<float>(size),
                                static_cast<float>(size));
    atlas->sprites[names[i]] = sprite;
  }
  atlas->texture->Apply();
  return atlas;
}

std::shared_ptr<engine::render::SpriteAtlas> AtlasArt::BuildLampAtlas() {
  std::vector<std::string> names;
  std::vector<engine::Color> colors;
  for (int i = 0; i < kLampFrames; ++i) {
    char name[16];
    // Two digits keep name order equal to frame order, which the atlas's sorted map relies on for
    // playback.
    std::snprintf(name, sizeof name, "lamp_%02d", i);
    names.emplace_back(name);
    // Four frames give 0, 1/3, 2/3 and 1; the division needs at least two frames.
    float t = static_cast<float>(i) / (kLampFrames - 1);
    colors.push_back(engine::Lerp(engine::Color::FromRGBA8(0x5A, 0x3A, 0x10),
                                  engine::Color::FromRGBA8(0xFF, 0xD4, 0x3B), t));
  }
  return BuildDiscAtlas(names, colors, kLampSize);
}

void AtlasArt::Register() {
  SpriteAtlasRegistry::Register(kLampAtlas, [] { return BuildLampAtlas(); });
}

}  // namespace common
