#include "games/martial/screens/MAR_ScreenArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/Texture.h"
#include "ui/icons/IconShapes.h"

namespace martial {

namespace {

using engine::Color;
using engine::render::SpritePtr;
using engine::render::Texture;

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A white picture of `size` from a signed distance (negative inside, y up from the bottom).
SpritePtr Draw(int size, const char* name, const std::function<float(float, float)>& distance,
               float alpha = 1) {
  auto tex = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = distance(x + 0.5f, size - (y + 0.5f));
      tex->SetPixel(x, y, Color::White().WithAlpha(alpha * Coverage(d)));
    }
  return engine::render::Sprite::FromTexture(tex, name);
}

float CircleDistance(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

float BoxDistance(float x, float y, float cx, float cy, float hw, float hh) {
  float qx = std::abs(x - cx) - hw, qy = std::abs(y - cy) - hh;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// Distance to a segment, less its half width: a stroke with round ends.
float StrokeDistance(float x, float y, engine::Vec2 a, engine::Vec2 b, float halfWidth) {
  engine::Vec2 ab = b - a, ap{x - a.x, y - a.y};
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) - halfWidth;
}

// A star polygon's distance, approximated by its rays as strokes tapering to points.
float StarDistance(float x, float y, float c, float outer, float inner, int points) {
  float angle = std::atan2(y - c, x - c);
  float r = std::hypot(x - c, y - c);
  float sector = 2 * engine::kPi / points;
  float a = std::fmod(angle + engine::kPi / 2 + 8 * engine::kPi, sector) - sector / 2;
  float edge = inner + (outer - inner) * (1 - std::abs(a) / (sector / 2));
  return (r - edge) * 0.8f;
}

}  // namespace

SpritePtr MAR_ScreenArt::Disc() {
  static SpritePtr sprite =
      Draw(128, "MAR_Disc", [](float x, float y) { return CircleDistance(x, y, 64, 64, 63); });
  return sprite;
}

SpritePtr MAR_ScreenArt::Ring(float width) {
  return Draw(128, "MAR_Ring", [width](float x, float y) {
    return std::abs(CircleDistance(x, y, 64, 64, 63 - width / 2)) - width / 2;
  });
}

SpritePtr MAR_ScreenArt::QuarterRing() {
  static SpritePtr sprite = Draw(256, "MAR_QuarterRing", [](float x, float y) {
    const float fromCorner = 256 - x;  // the corner at the bottom right
    float r = std::hypot(fromCorner, y);
    return std::max(r - 255, 0.3f * 256 - r);
  }, 0.45f);  // a light ring under the opaque hand or foot of the same colour
  return sprite;
}

SpritePtr MAR_ScreenArt::QuarterRingOutline() {
  static SpritePtr sprite = Draw(256, "MAR_QuarterRingOutline", [](float x, float y) {
    const float fromCorner = 256 - x;
    float r = std::hypot(fromCorner, y);
    float ring = std::max(r - 252, 0.3f * 256 + 3 - r);
    float edges = std::max(ring, std::min(fromCorner, y) - 3);
    return std::min(std::abs(ring) - 3, edges);
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::Star() {
  static SpritePtr sprite = Draw(128, "MAR_Star", [](float x, float y) {
    return StarDistance(x, y, 64, 62, 26, 5);
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::Burst(int points) {
  return Draw(256, "MAR_Burst", [points](float x, float y) {
    return StarDistance(x, y, 128, 126, 92, points);
  });
}

SpritePtr MAR_ScreenArt::Hand() {
  static SpritePtr sprite = Draw(128, "MAR_Hand", [](float x, float y) {
    float d = BoxDistance(x, y, 60, 44, 26, 24) - 8;
    const std::array<float, 4> fingers{36, 52, 68, 84};
    const std::array<float, 4> tops{92, 104, 104, 94};
    for (size_t i = 0; i < fingers.size(); ++i)
      d = std::min(d, StrokeDistance(x, y, {fingers[i], 56}, {fingers[i], tops[i]}, 7));
    d = std::min(d, StrokeDistance(x, y, {90, 40}, {112, 62}, 8));  // the thumb
    return d;
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::Foot() {
  static SpritePtr sprite = Draw(128, "MAR_Foot", [](float x, float y) {
    float d = BoxDistance(x, y, 58, 46, 36, 22) - 14;
    const std::array<float, 5> toes{24, 44, 62, 80, 96};
    for (size_t i = 0; i < toes.size(); ++i)
      d = std::min(d, CircleDistance(x, y, toes[i], 92 - std::abs(static_cast<float>(i) - 1) * 4,
                                     i == 0 ? 11.0f : 8.0f));
    return d;
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::RoundSilhouette() {
  static SpritePtr sprite = [] {
    constexpr int size = 128;
    SpritePtr square = common::IconShapes::Silhouette(size);
    auto tex = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        Color c = square->texture->GetPixel(x, y);
        float disc = Coverage(CircleDistance(x + 0.5f, y + 0.5f, 64, 64, 63));
        tex->SetPixel(x, y, c.WithAlpha(c.a * disc));
      }
    return engine::render::Sprite::FromTexture(tex, "MAR_RoundSilhouette");
  }();
  return sprite;
}

SpritePtr MAR_ScreenArt::Check() {
  static SpritePtr sprite = Draw(128, "MAR_Check", [](float x, float y) {
    return std::min(StrokeDistance(x, y, {18, 64}, {50, 30}, 11),
                    StrokeDistance(x, y, {50, 30}, {110, 100}, 11));
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::TeamPattern(uint8_t team) {
  static std::array<SpritePtr, 5> tiles{};
  if (team >= tiles.size()) team = 0;
  if (tiles[team]) return tiles[team];
  constexpr int size = 64;
  auto tex = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f, d = 1;
      switch (team) {
        case 1:  // diagonal stripes
          d = std::abs(std::fmod(fx + fy, 32.0f) - 16) - 6;
          break;
        case 2:  // dots
          d = CircleDistance(std::fmod(fx, 32.0f), std::fmod(fy, 32.0f), 16, 16, 7);
          break;
        case 3:  // checks
          d = ((x / 16 + y / 16) % 2 == 0) ? -1.0f : 1.0f;
          break;
        case 4:  // zigzags
          d = std::abs(std::fmod(fy + std::abs(std::fmod(fx, 32.0f) - 16), 32.0f) - 16) - 5;
          break;
        default:
          break;
      }
      tex->SetPixel(x, y, Color::White().WithAlpha(0.22f * Coverage(d)));
    }
  tiles[team] = engine::render::Sprite::FromTexture(tex, "MAR_TeamPattern");
  return tiles[team];
}

Color MAR_ScreenArt::TeamColor(uint8_t team) {
  static const std::array<Color, 5> colors{
      Color{0.55f, 0.55f, 0.60f, 1}, Color{0.93f, 0.27f, 0.30f, 1}, Color{0.20f, 0.52f, 0.93f, 1},
      Color{0.25f, 0.75f, 0.38f, 1}, Color{0.98f, 0.76f, 0.18f, 1}};
  return colors[team < colors.size() ? team : 0];
}

}  // namespace martial
