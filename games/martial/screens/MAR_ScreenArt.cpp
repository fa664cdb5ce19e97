/*
 * Turns shapes written as signed distances into sprites: the distance at a pixel's centre,
 * negative inside, becomes that pixel's alpha through Coverage. White shapes go through Draw,
 * which samples a lambda over a square texture with y counted up from the bottom; inside a lambda,
 * min joins parts and max keeps their overlap. The mode thumbnails, the host logo, the round
 * silhouette and the team tiles run their own pixel loops because they mix colours, mask another
 * picture or repeat. Pictures without parameters are drawn on first use and kept in function
 * statics, thumbnails and tiles are kept by id, while Ring and Burst draw a new texture on each
 * call.
 */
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

// Softens an edge over one pixel: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
// Distances must therefore be in pixels, or the edge turns blurred or jagged.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A white picture of `size` from a signed distance (negative inside, y up from the bottom).
SpritePtr Draw(int size, const char* name, const std::function<float(float, float)>& distance,
               float alpha = 1) {
  auto tex = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Texture rows run down from the top while shapes count y upwards, so row 0 of a 128-pixel
      // picture samples y = 127.5. The added half moves the sample to the pixel's centre.
      float d = distance(x + 0.5f, size - (y + 0.5f));
      tex->SetPixel(x, y, Color::White().WithAlpha(alpha * Coverage(d)));
    }
  return engine::render::Sprite::FromTexture(tex, name);
}

float CircleDistance(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// Takes half extents, not full sizes. Outside, the first term is the distance to the nearest side
// or corner; inside it is 0 and the second term gives the negative depth. Callers subtract a
// radius from the result to grow the box and round its corners.
float BoxDistance(float x, float y, float cx, float cy, float hw, float hh) {
  float qx = std::abs(x - cx) - hw, qy = std::abs(y - cy) - hh;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// Distance to a segment, less its half width: a stroke with round ends.
float StrokeDistance(float x, float y, engine::Vec2 a, engine::Vec2 b, float halfWidth) {
  engine::Vec2 ab = b - a, ap{x - a.x, y - a.y};
  // The projection of the point on the segment as a fraction of its length, held to 0..1 so that
  // points beyond an end measure to that end, which makes the ends round. The squared length is
  // the divisor, so a and b must differ.
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) - halfWidth;
}

// A star polygon's distance, approximated by its rays as strokes tapering to points.
float StarDistance(float x, float y, float c, float outer, float inner, int points) {
  float angle = std::atan2(y - c, x - c);
  float r = std::hypot(x - c, y - c);
  float sector = 2 * engine::kPi / points;
  // Folds the angle into one ray's sector, measured from the ray's middle. The added 8 pi keeps
  // the value positive, since fmod keeps the sign of its input. With 5 points a sector is 72
  // degrees, and straight up gives 180 mod 72 - 36 = 0, so a tip points up.
  float a = std::fmod(angle + engine::kPi / 2 + 8 * engine::kPi, sector) - sector / 2;
  // The radius of the outline in this direction: `outer` at the middle of a ray, falling linearly
  // to `inner` at the sector's borders.
  float edge = inner + (outer - inner) * (1 - std::abs(a) / (sector / 2));
  // The gap along the radius is longer than the true distance to a slanted side, so it is scaled
  // down before it serves as a pixel distance.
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
    // The ring is the band around a middle circle drawn in by half the width, so its outer edge
    // stays at radius 63 whatever the width. A width of 10 has its middle at 58 and covers 53 to
    // 63.
    return std::abs(CircleDistance(x, y, 64, 64, 63 - width / 2)) - width / 2;
  });
}

SpritePtr MAR_ScreenArt::QuarterRing() {
  static SpritePtr sprite = Draw(256, "MAR_QuarterRing", [](float x, float y) {
    const float fromCorner = 256 - x;  // the corner at the bottom right
    float r = std::hypot(fromCorner, y);
    // The larger of the two keeps what is inside the outer circle and outside the inner one: radii
    // 76.8 to 255. The square's own right and bottom sides cut the ring to a quarter.
    return std::max(r - 255, 0.3f * 256 - r);
  }, 0.45f);  // a light ring under the opaque hand or foot of the same colour
  return sprite;
}

SpritePtr MAR_ScreenArt::QuarterRingOutline() {
  static SpritePtr sprite = Draw(256, "MAR_QuarterRingOutline", [](float x, float y) {
    const float fromCorner = 256 - x;
    float r = std::hypot(fromCorner, y);
    // Both radii move 3 pixels into the band, to 252 and 79.8, so that strokes 6 wide centred on
    // them end on the body's own edges at 255 and 76.8.
    float ring = std::max(r - 252, 0.3f * 256 + 3 - r);
    // The straight ends: the part of the ring within 3 pixels of the right or the bottom side.
    float edges = std::max(ring, std::min(fromCorner, y) - 3);
    // Taking the absolute value turns the filled ring into strokes along its two arcs, and min
    // adds the straight ends to close the outline.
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
    // The palm: the box grown by 8 with rounded corners, covering 26 to 94 across and 12 to 76 up.
    // The fingers start at height 56, inside it, so the union leaves no gap at their roots.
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
    // The toes follow an arch that peaks at the second one: heights 88, 92, 88, 84 and 80. The
    // first has radius 11, the others 8.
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
        // Multiplying the picture's own alpha by the disc's coverage cuts it round and keeps its
        // transparent parts. The row needs no flip here because the disc is centred.
        float disc = Coverage(CircleDistance(x + 0.5f, y + 0.5f, 64, 64, 63));
        tex->SetPixel(x, y, c.WithAlpha(c.a * disc));
      }
    return engine::render::Sprite::FromTexture(tex, "MAR_RoundSilhouette");
  }();
  return sprite;
}

SpritePtr MAR_ScreenArt::Check() {
  // Two strokes sharing the end (50, 30), where their round ends form a smooth corner.
  static SpritePtr sprite = Draw(128, "MAR_Check", [](float x, float y) {
    return std::min(StrokeDistance(x, y, {18, 64}, {50, 30}, 11),
                    StrokeDistance(x, y, {50, 30}, {110, 100}, 11));
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::Crown() {
  static SpritePtr sprite = Draw(128, "MAR_Crown", [](float x, float y) {
    float band = BoxDistance(x, y, 64, 34, 46, 14) - 4;
    float points = std::min({StrokeDistance(x, y, {22, 40}, {14, 104}, 9),
                             StrokeDistance(x, y, {64, 40}, {64, 112}, 10),
                             StrokeDistance(x, y, {106, 40}, {114, 104}, 9)});
    float sides = std::min(StrokeDistance(x, y, {22, 48}, {64, 80}, 10),
                           StrokeDistance(x, y, {106, 48}, {64, 80}, 10));
    return std::min({band, points, sides});
  });
  return sprite;
}

SpritePtr MAR_ScreenArt::ModeThumbnail(uint8_t mode) {
  // Indexed by mode id. Slot 0 stays empty, since ids 0 and 5 upwards return before the lookup.
  static std::array<SpritePtr, 5> thumbs{};
  if (mode == 0 || mode >= thumbs.size()) return nullptr;
  if (thumbs[mode]) return thumbs[mode];
  constexpr int w = 256, h = 160;
  auto tex = std::make_shared<Texture>(w, h);
  // A small figure: a round body with four limbs.
  auto figure = [](float x, float y, float cx, float cy, float r) {
    float d = CircleDistance(x, y, cx, cy, r);
    d = std::min(d, StrokeDistance(x, y, {cx - r, cy}, {cx - 1.9f * r, cy + 0.8f * r}, r * 0.22f));
    d = std::min(d, StrokeDistance(x, y, {cx + r, cy}, {cx + 1.9f * r, cy + 0.8f * r}, r * 0.22f));
    d = std::min(d, StrokeDistance(x, y, {cx - 0.5f * r, cy - r}, {cx - 0.8f * r, cy - 1.9f * r}, r * 0.22f));
    d = std::min(d, StrokeDistance(x, y, {cx + 0.5f * r, cy - r}, {cx + 0.8f * r, cy - 1.9f * r}, r * 0.22f));
    return d;
  };
  const Color sky[5] = {{}, {0.36f, 0.70f, 0.95f, 1}, {0.55f, 0.85f, 0.55f, 1},
                        {0.98f, 0.72f, 0.45f, 1}, {0.80f, 0.45f, 0.85f, 1}};
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      float x = px + 0.5f, y = h - (py + 0.5f);
      Color c = sky[mode];
      // Darkens the sky towards the floor: the factor runs from about 0.75 at the bottom row to
      // about 1 at the top.
      c = Color{c.r * (0.75f + 0.25f * y / h), c.g * (0.75f + 0.25f * y / h),
                c.b * (0.75f + 0.25f * y / h), 1};
      // Blends `ink` over the colour so far by the shape's coverage, so the order of the calls
      // below is the order of the layers and a later shape covers an earlier one.
      auto paint = [&](float d, Color ink) {
        float a = Coverage(d);
        c = Color{c.r + (ink.r - c.r) * a, c.g + (ink.g - c.g) * a, c.b + (ink.b - c.b) * a, 1};
      };
      switch (mode) {
        case 1:  // every puppet for itself: four figures of four teams on a floor
          paint(BoxDistance(x, y, 128, 18, 120, 8), {0.30f, 0.25f, 0.22f, 1});
          for (int i = 0; i < 4; ++i)
            paint(figure(x, y, 44 + 56.0f * i, 70 + (i % 2) * 14, 15), TeamColor(i + 1));
          break;
        case 2:  // two against two: pairs facing each other
          paint(BoxDistance(x, y, 128, 18, 120, 8), {0.30f, 0.25f, 0.22f, 1});
          paint(figure(x, y, 50, 72, 15), TeamColor(1));
          paint(figure(x, y, 90, 86, 15), TeamColor(1));
          paint(figure(x, y, 166, 86, 15), TeamColor(2));
          paint(figure(x, y, 206, 72, 15), TeamColor(2));
          break;
        case 3:  // climb-down: boards falling away under one figure
          for (int i = 0; i < 4; ++i)
            paint(BoxDistance(x, y, 40 + 60.0f * i, 130 - 32.0f * i, 26, 5), {0.36f, 0.26f, 0.18f, 1});
          paint(figure(x, y, 220, 24, 14), TeamColor(4));
          break;
        case 4:  // two players a puppet: two big figures and a burst between them
          // StarDistance takes one centre value for both axes, so x is shifted by 64 to put the
          // burst at (128, 64).
          paint(StarDistance(x - 64, y, 64, 40, 16, 12), {1, 0.95f, 0.4f, 1});
          paint(figure(x, y, 56, 80, 17), TeamColor(1));
          paint(figure(x, y, 200, 80, 17), TeamColor(2));
          break;
        default:
          break;
      }
      tex->SetPixel(px, py, c);
    }
  thumbs[mode] = engine::render::Sprite::FromTexture(tex, "MAR_ModeThumbnail");
  return thumbs[mode];
}

SpritePtr MAR_ScreenArt::HostLogo() {
  static SpritePtr sprite = [] {
    constexpr int size = 256;
    auto tex = std::make_shared<Texture>(size, size);
    const Color ink{0.16f, 0.72f, 0.60f, 1};
    for (int py = 0; py < size; ++py)
      for (int px = 0; px < size; ++px) {
        float x = px + 0.5f, y = size - (py + 0.5f);
        // The bubble: a rounded square with a tail at its lower left.
        float bubble = BoxDistance(x, y, 128, 140, 96, 84) - 24;
        bubble = std::min(bubble, StrokeDistance(x, y, {70, 60}, {44, 18}, 14));
        float letter = std::min({StrokeDistance(x, y, {98, 88}, {98, 192}, 14),
                                 StrokeDistance(x, y, {104, 140}, {164, 192}, 14),
                                 StrokeDistance(x, y, {120, 150}, {166, 88}, 14)});
        float a = Coverage(bubble);
        float k = Coverage(letter);
        // The letter's coverage shifts the ink towards white, while alpha comes from the bubble
        // alone. The letter thus changes the colour inside the bubble and never its outline.
        Color c{ink.r + (1 - ink.r) * k, ink.g + (1 - ink.g) * k, ink.b + (1 - ink.b) * k, a};
        tex->SetPixel(px, py, c);
      }
    return engine::render::Sprite::FromTexture(tex, "MAR_HostLogo");
  }();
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
      // With d left at 1 the coverage is 0, so team 0 gets a wholly transparent tile rather than a
      // null sprite.
      float fx = x + 0.5f, fy = y + 0.5f, d = 1;
      switch (team) {
        case 1:  // diagonal stripes
          // The stripes, dots and zigzags repeat every 32 pixels, which divides the 64-pixel tile,
          // so copies laid side by side join without a seam. A period that does not divide 64
          // would show the tile's edges.
          d = std::abs(std::fmod(fx + fy, 32.0f) - 16) - 6;
          break;
        case 2:  // dots
          d = CircleDistance(std::fmod(fx, 32.0f), std::fmod(fy, 32.0f), 16, 16, 7);
          break;
        case 3:  // checks
          d = ((x / 16 + y / 16) % 2 == 0) ? -1.0f : 1.0f;
          break;
        case 4:  // zigzags
          // The inner term shifts the row by 0 to 16 pixels, back and forth along x, which bends
          // level bands into zigzags.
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

engine::text::TextStyle MAR_ScreenArt::BigOutline() {
  engine::text::TextStyle outline;
  outline.outlineWidth = 6;
  outline.outlineColor = {0.1f, 0.1f, 0.1f, 1};
  return outline;
}

}  // namespace martial
