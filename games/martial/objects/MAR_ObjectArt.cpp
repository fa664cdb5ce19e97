/*
 * Draws sprites from formulas instead of image files. A shape function gives the alpha, and
 * sometimes a grey level, for each point of a 64 by 64 texture, and Make turns the result into a
 * sprite. Most shapes are distance fields, negative inside, which Edge converts to a soft border.
 * Each sprite is kept in a function-local static, so it is built on first use and then shared.
 */
#include "games/martial/objects/MAR_ObjectArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace martial {
namespace {
using engine::Color;
using engine::render::SpritePtr;

constexpr int kPixels = 64;

// A sprite from a per-pixel alpha (x, y in 0..1 from the bottom left) of a white texture, or a
// grey level when `shade` is given.
SpritePtr Make(const char* name, const std::function<float(float, float)>& alpha,
               const std::function<float(float, float)>& shade = nullptr) {
  auto tex = std::make_shared<engine::render::Texture>(kPixels, kPixels);
  for (int y = 0; y < kPixels; ++y)
    for (int x = 0; x < kPixels; ++x) {
      // Samples are taken at pixel centres, and v is flipped because texture rows run downwards
      // here: row 0 gives v = 0.992, near the top.
      float u = (x + 0.5f) / kPixels, v = 1 - (y + 0.5f) / kPixels;
      float a = std::clamp(alpha(u, v), 0.0f, 1.0f);
      float g = shade ? std::clamp(shade(u, v), 0.0f, 1.0f) : 1.0f;
      tex->SetPixel(x, y, Color{g, g, g, a});
    }
  tex->Apply();
  auto sprite = engine::render::Sprite::FromTexture(tex, name);
  // As many pixels per unit as the texture has across makes the sprite exactly one unit wide.
  sprite->pixelsPerUnit = kPixels;
  return sprite;
}

// Soft edge of one pixel around the inside of a distance field (negative inside).
float Edge(float d) { return 0.5f - d * kPixels; }

float Disc(float u, float v, float r) { return std::hypot(u - 0.5f, v - 0.5f) - r; }

constexpr float kPi = 3.14159265f;
}  // namespace

SpritePtr MAR_ObjectArt::Ring() {
  static SpritePtr s = Make("MARRing", [](float u, float v) {
    // The band lies 0.03 to either side of radius 0.46, so the ring runs from 0.43 to 0.49.
    float d = std::fabs(std::hypot(u - 0.5f, v - 0.5f) - 0.46f) - 0.03f;
    return Edge(d);
  });
  return s;
}

SpritePtr MAR_ObjectArt::Star() {
  static SpritePtr s = Make("MARStar", [](float u, float v) {
    float x = u - 0.5f, y = v - 0.5f;
    float a = std::atan2(y, x) - kPi / 2;
    // Radius of a five-pointed star at this angle: points at 0.5, valleys at 0.22.
    float k = std::fmod(std::fabs(a) + 2 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
    // t is 1 at both ends of a fifth of the circle and 0 in its middle. So k = 0 gives the radius
    // 0.48, a point, and k = 0.5 gives 0.22, a valley.
    float t = std::fabs(k - 0.5f) * 2;
    float r = 0.22f + (0.48f - 0.22f) * t * t;
    return Edge(std::hypot(x, y) - r);
  });
  return s;
}

SpritePtr MAR_ObjectArt::Clock() {
  static SpritePtr s = Make(
      "MARClock", [](float u, float v) { return Edge(Disc(u, v, 0.47f)); },
      [](float u, float v) {
        float x = u - 0.5f, y = v - 0.5f;
        bool rim = std::hypot(x, y) > 0.4f;
        // The upright hand reaches 0.3 and the level one 0.22; both start 0.02 behind the centre
        // so that they join there.
        bool hour = std::fabs(x) < 0.03f && y > -0.02f && y < 0.3f;
        bool minute = std::fabs(y) < 0.03f && x > -0.02f && x < 0.22f;
        return rim || hour || minute ? 0.25f : 1.0f;
      });
  return s;
}

SpritePtr MAR_ObjectArt::Barrel() {
  static SpritePtr s = Make(
      "MARBarrel",
      [](float u, float v) {
        // The half width grows from 0.4 at the top and bottom to 0.48 at mid-height.
        float bulge = 0.4f + 0.08f * std::sin(v * kPi);
        return Edge(std::max(std::fabs(u - 0.5f) - bulge, std::fabs(v - 0.5f) - 0.48f));
      },
      [](float, float v) {
        bool hoop = std::fabs(v - 0.25f) < 0.04f || std::fabs(v - 0.75f) < 0.04f;
        return hoop ? 0.45f : 1.0f;
      });
  return s;
}

SpritePtr MAR_ObjectArt::Spikes() {
  static SpritePtr s = Make("MARSpikes", [](float u, float v) {
    if (v < 0.3f) return 1.0f;
    // Four spikes fit across. Their half width shrinks from 0.5 at v = 0.3 to 0 at the top, so at
    // v = 0.65 it is 0.25.
    float k = std::fmod(u * 4, 1.0f);
    float half = (1 - (v - 0.3f) / 0.7f) * 0.5f;
    return Edge(std::fabs(k - 0.5f) - half);
  });
  return s;
}

SpritePtr MAR_ObjectArt::Stripes() {
  // The pattern repeats every 0.5, twice per unit, so the stripes meet at the seams when the
  // sprite is tiled.
  static SpritePtr s = Make(
      "MARStripes", [](float u, float v) { return std::fmod(u + v, 0.5f) < 0.25f ? 0.6f : 0.15f; });
  return s;
}

SpritePtr MAR_ObjectArt::Arrow() {
  static SpritePtr s = Make("MARArrow", [](float u, float v) {
    float shaft = std::max(std::fabs(v - 0.5f) - 0.12f, std::fabs(u - 0.35f) - 0.3f);
    float head = std::max(u - 0.95f, std::fabs(v - 0.5f) - (0.95f - u) * 0.9f);
    // Cuts the head off at u = 0.6, where its half height is 0.315. The shaft runs on to 0.65, so
    // the two overlap, and the smaller distance joins them.
    head = std::max(head, 0.6f - u);
    return Edge(std::min(shaft, head));
  });
  return s;
}

SpritePtr MAR_ObjectArt::Crate() {
  static SpritePtr s = Make(
      "MARCrate", [](float, float) { return 1.0f; },
      [](float u, float v) {
        bool border = u < 0.1f || u > 0.9f || v < 0.1f || v > 0.9f;
        bool brace = std::fabs(u - v) < 0.06f;
        return border || brace ? 0.6f : 1.0f;
      });
  return s;
}

}  // namespace martial
