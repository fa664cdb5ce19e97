/*
 * Turns a sprite into one screen quad, or into a triangle fan when a mask cuts it. Local corners
 * are shifted by the pivot, placed by the transform and projected by the camera. With a mask, the
 * quad is clipped in screen pixels together with its texture coordinates, so quad and outline must
 * come from the same camera.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteMask.h"

namespace engine::render {

void SpriteRenderer::Emit(const Camera& camera, DrawList& out) const {
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0 || color.a <= 0) return;
  const Sprite& s = *sprite;
  const Texture& tex = *s.texture;
  // In Simple mode 200 pixels at 100 per unit are 2 units wide; the other modes take `size` as it
  // is.
  Vec2 size = drawMode == DrawMode::Simple ? s.rect.size() / s.pixelsPerUnit : this->size;
  Vec2 origin = Vec2::Scale(s.pivot, size);
  // Corners in local units: bottom-left, top-left, top-right, bottom-right.
  Vec2 local[4] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
  Mat4 m = transform().LocalToWorld();
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 world = m.MultiplyPoint(Vec3(local[i] - origin));
    corners[i] = camera.WorldToScreenPoint(world);
  }
  float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());
  Rect uv{s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
  // Starting at the far edge with a negative width mirrors the picture: x 0.25 and width 0.5
  // become x 0.75 and width -0.5.
  if (flipX) uv = Rect{uv.xMax(), uv.y, -uv.width, uv.height};
  if (flipY) uv = Rect{uv.x, uv.yMax(), uv.width, -uv.height};
  if (maskInteraction == MaskInteraction::None) {
    out.AddQuad(&tex, corners, uv, color);
    return;
  }
  if (!mask || !mask->IsActiveAndEnabled()) return;
  // Texture y runs down from the top row, so the bottom corners take yMax and the top ones yMin.
  Vertex quad[4] = {{corners[0], {uv.xMin(), uv.yMax()}, color},
                    {corners[1], {uv.xMin(), uv.yMin()}, color},
                    {corners[2], {uv.xMax(), uv.yMin()}, color},
                    {corners[3], {uv.xMax(), uv.yMax()}, color}};
  std::vector<Vertex> poly = ClipToMask(quad, mask->ScreenOutline(camera));
  if (poly.size() < 3) return;
  std::vector<int> indices;
  // A fan around vertex 0 fills a convex polygon: five vertices give (0,1,2), (0,2,3) and (0,3,4).
  for (size_t i = 1; i + 1 < poly.size(); ++i)
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  out.AddTriangles(&tex, poly.data(), static_cast<int>(poly.size()), indices.data(),
                   static_cast<int>(indices.size()));
}

std::vector<Vertex> SpriteRenderer::ClipToMask(const Vertex quad[4],
                                               const std::vector<Vec2>& outline) {
  std::vector<Vertex> poly(quad, quad + 4);
  if (outline.size() < 3) return {};
  auto lerp = [](const Vertex& a, const Vertex& b, float t) {
    return Vertex{a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t, a.color};
  };
  // Sutherland-Hodgman against each edge of the convex, counter-clockwise outline.
  for (size_t e = 0; e < outline.size() && !poly.empty(); ++e) {
    Vec2 a = outline[e], b = outline[(e + 1) % outline.size()];
    // Zero or more means left of the edge or on it, which is inside for a counter-clockwise
    // outline.
    auto side = [&](Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    std::vector<Vertex> next;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vertex &p = poly[i], &q = poly[(i + 1) % poly.size()];
      float sp = side(p.pos), sq = side(q.pos);
      if (sp >= 0) next.push_back(p);
      // The side changes, so a vertex is added at the crossing: sp = 3 and sq = -1 cut at t = 3/4.
      // Differing signs also keep the divisor from being zero.
      if ((sp >= 0) != (sq >= 0)) next.push_back(lerp(p, q, sp / (sp - sq)));
    }
    poly = std::move(next);
  }
  return poly;
}

}  // namespace engine::render
