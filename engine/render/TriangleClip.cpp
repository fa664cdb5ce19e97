#include "engine/render/TriangleClip.h"

#include <array>
#include <cmath>

namespace engine::render {

namespace {

bool Inside(const SDL_FPoint& p, const SDL_FRect& b) {
  return p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h;
}

Uint8 Mix(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t,
                a.position.y + (b.position.y - a.position.y) * t};
  v.color = {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t),
             Mix(a.color.b, b.color.b, t), Mix(a.color.a, b.color.a, t)};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return v;
}

// A convex polygon of at most 3 + 4 corners: each of the four cuts adds at most one.
struct Polygon {
  std::array<SDL_Vertex, 8> corners;
  int count = 0;
};

// Keeps the part of `in` where side(position) >= 0; side is linear along an edge, so the cut
// point of an edge is where it changes sign.
template <class Side>
Polygon Cut(const Polygon& in, Side side) {
  Polygon out;
  for (int i = 0; i < in.count; ++i) {
    const SDL_Vertex& a = in.corners[i];
    const SDL_Vertex& b = in.corners[(i + 1) % in.count];
    const float sa = side(a.position), sb = side(b.position);
    if (sa >= 0) out.corners[out.count++] = a;
    if ((sa >= 0) != (sb >= 0)) out.corners[out.count++] = Between(a, b, sa / (sa - sb));
  }
  return out;
}

}  // namespace

void ClipTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                   const SDL_FRect& bounds) {
  bool anyOutside = false;
  for (const SDL_Vertex& v : vertices)
    if (!Inside(v.position, bounds)) {
      anyOutside = true;
      break;
    }
  if (!anyOutside) return;
  const float x0 = bounds.x, x1 = bounds.x + bounds.w, y0 = bounds.y, y1 = bounds.y + bounds.h;
  std::vector<int> kept;
  kept.reserve(indices.size());
  const size_t n = indices.size() - indices.size() % 3;
  for (size_t i = 0; i < n; i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    if (Inside(vertices[ia].position, bounds) && Inside(vertices[ib].position, bounds) &&
        Inside(vertices[ic].position, bounds)) {
      kept.insert(kept.end(), {ia, ib, ic});
      continue;
    }
    Polygon p;
    p.corners[0] = vertices[ia];
    p.corners[1] = vertices[ib];
    p.corners[2] = vertices[ic];
    p.count = 3;
    p = Cut(p, [x0](SDL_FPoint q) { return q.x - x0; });
    p = Cut(p, [x1](SDL_FPoint q) { return x1 - q.x; });
    p = Cut(p, [y0](SDL_FPoint q) { return q.y - y0; });
    p = Cut(p, [y1](SDL_FPoint q) { return y1 - q.y; });
    if (p.count < 3) continue;
    // The cut polygon is convex: a fan from its first corner covers it in the triangle's order.
    const int first = static_cast<int>(vertices.size());
    for (int k = 0; k < p.count; ++k) vertices.push_back(p.corners[k]);
    for (int k = 1; k + 1 < p.count; ++k) kept.insert(kept.end(), {first, first + k, first + k + 1});
  }
  indices = std::move(kept);
}

}  // namespace engine::render
