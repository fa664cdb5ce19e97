/*
 * Finds the convex outline of a sprite's visible pixels and places it on the screen. Each row
 * gives the corners of its first and last pixel above the cutoff, and their hull is scaled to
 * local units around the pivot. That outline is cached by sprite pointer and cutoff; each screen
 * query runs it through the transform and the camera.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine::render {
namespace {
// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; counter-clockwise, no collinear points.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  // The chain needs points in order of x, then y, and std::unique removes only equal neighbours,
  // so sorting comes first.
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(),
                           [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return {};
  std::vector<Vec2> hull(points.size() * 2);
  size_t k = 0;
  for (const Vec2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The way back adds the upper side; `t` keeps it from popping the finished lower side. It ends
  // on the starting point again, which the resize drops.
  for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}
}  // namespace

std::vector<Vec2> SpriteMask::AlphaOutline(const Sprite& s, float cutoff) {
  if (!s.texture || s.pixelsPerUnit <= 0) return {};
  const Texture& tex = *s.texture;
  const int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
  const int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
  // Only the pixels on a row's ends can be on the outline: two per row keep it cheap.
  std::vector<Vec2> corners;
  for (int row = 0; row < h; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < w; ++col)
      if (tex.GetPixel(x0 + col, y0 + row).a > cutoff) {
        if (first < 0) first = col;
        last = col;
      }
    if (first < 0) continue;
    // Texture rows run down from the top; local y runs up from the sprite's foot.
    float top = static_cast<float>(h - row), bottom = top - 1;
    // A pixel ends one past its column: with 4 rows, columns 1 to 2 of row 0 give x 1 and 3, y 3
    // and 4.
    for (float x : {static_cast<float>(first), static_cast<float>(last + 1)})
      for (float y : {bottom, top}) corners.push_back({x, y});
  }
  std::vector<Vec2> hull = Hull(std::move(corners));
  const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  const Vec2 origin = Vec2::Scale(s.pivot, size);
  for (Vec2& p : hull) p = (p - origin) / s.pixelsPerUnit;
  return hull;
}

std::vector<Vec2> SpriteMask::ScreenOutline(const Camera& camera) const {
  if (!sprite) return {};
  if (_outlineOf != sprite.get() || _outlineCutoff != alphaCutoff) {
    _outline = AlphaOutline(*sprite, alphaCutoff);
    _outlineOf = sprite.get();
    _outlineCutoff = alphaCutoff;
  }
  Mat4 m = transform().LocalToWorld();
  std::vector<Vec2> out;
  out.reserve(_outline.size());
  for (const Vec2& p : _outline) out.push_back(camera.WorldToScreenPoint(m.MultiplyPoint(Vec3(p))));
  // A mirrored transform turns the outline clockwise.
  if (out.size() >= 3) {
    // The shoelace sum is negative for clockwise points; mask clipping needs them
    // counter-clockwise, since it keeps what lies left of each edge.
    float area = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const Vec2 &a = out[i], &b = out[(i + 1) % out.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(out.begin(), out.end());
  }
  return out;
}

}  // namespace engine::render
