// Mesh generation of Image: simple, nine-sliced, tiled and filled (linear and radial).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Maps a local point inside `r` to the uv rectangle `uv` (top-left origin).
Vec2 UVAt(Rect r, Rect uv, Vec2 p) {
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + fx * uv.width, uv.yMax() - fy * uv.height};
}

// Borders (left, bottom, right, top) in local units, shrunk in proportion when the rectangle
// is smaller than the two borders of an axis together.
struct Borders {
  float left = 0, bottom = 0, right = 0, top = 0;
};
Borders AdjustedBorders(const render::Sprite& s, float ppu, Rect r) {
  Borders b{s.left / ppu, s.bottom / ppu, s.right / ppu, s.top / ppu};
  float h = b.left + b.right, v = b.bottom + b.top;
  if (h > 0 && r.width < h) {
    float k = r.width / h;
    b.left *= k;
    b.right *= k;
  }
  if (v > 0 && r.height < v) {
    float k = r.height / v;
    b.bottom *= k;
    b.top *= k;
  }
  return b;
}

// Fills `area` with copies of the uv rectangle `uv`, each `tile` big; a zero tile size along an
// axis stretches instead. Partial tiles at the top and right keep the tile's lower-left part.
void TileArea(VertexHelper& vh, Rect area, Rect uv, Vec2 tile, Color color) {
  if (area.width <= 0 || area.height <= 0) return;
  float tw = tile.x > 0 ? tile.x : area.width;
  float th = tile.y > 0 ? tile.y : area.height;
  for (float y = area.y; y < area.yMax() - 1e-4f; y += th) {
    float h = std::min(th, area.yMax() - y);
    float fv = h / th;
    for (float x = area.x; x < area.xMax() - 1e-4f; x += tw) {
      float w = std::min(tw, area.xMax() - x);
      float fu = w / tw;
      Rect piece{x, y, w, h};
      Rect pieceUV{uv.x, uv.yMax() - uv.height * fv, uv.width * fu, uv.height * fv};
      vh.AddRect(piece, pieceUV, color);
    }
  }
}

enum Dir { Up, Right, Down, Left };
Dir Cw(Dir d) { return static_cast<Dir>((d + 1) % 4); }
Dir Ccw(Dir d) { return static_cast<Dir>((d + 3) % 4); }

// The vector from p to the edge of r along d.
Vec2 Extent(Rect r, Vec2 p, Dir d) {
  switch (d) {
    case Up:
      return {0, r.yMax() - p.y};
    case Right:
      return {r.xMax() - p.x, 0};
    case Down:
      return {0, r.yMin() - p.y};
    case Left:
    default:
      return {r.xMin() - p.x, 0};
  }
}

// One quarter of a radial fill: the quadrant of r at pivot p between directions d1 and d2, filled
// from d1 towards d2 by `amount` of a right angle, the angle measured in the quadrant's own
// normalised space so that the cut always runs to the quadrant's far corner at one half.
void RadialQuarter(VertexHelper& vh, Rect r, Rect uv, Vec2 p, Dir d1, Dir d2, float amount,
                   Color color) {
  if (amount <= 0.0001f) return;
  Vec2 e1 = Extent(r, p, d1), e2 = Extent(r, p, d2);
  std::vector<Vec2> poly;  // canonical: start edge along x, sweep towards y
  if (amount >= 0.9999f) {
    poly = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  } else {
    float theta = amount * kPi / 2;
    if (theta <= kPi / 4)
      poly = {{0, 0}, {1, 0}, {1, std::tan(theta)}};
    else
      poly = {{0, 0}, {1, 0}, {1, 1}, {1 / std::tan(theta), 1}};
  }
  int first = -1;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 local = p + e1 * poly[i].x + e2 * poly[i].y;
    int idx = vh.AddVert(local, color, UVAt(r, uv, local));
    if (first < 0) first = idx;
  }
  for (size_t i = 1; i + 1 < poly.size(); ++i)
    vh.AddTriangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
}

}  // namespace

void Image::GenerateSimple(VertexHelper& vh) const {
  vh.AddRect(DrawingDimensions(_preserveAspect), OuterUV(), _color);
}

void Image::GenerateSliced(VertexHelper& vh) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Rect o = OuterUV(), in = InnerUV();
  Borders b = AdjustedBorders(*_sprite, pixelsPerUnit() * _pixelsPerUnitMultiplier, r);
  const float xs[4] = {r.xMin(), r.xMin() + b.left, r.xMax() - b.right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.bottom, r.yMax() - b.top, r.yMax()};
  const float us[4] = {o.xMin(), in.xMin(), in.xMax(), o.xMax()};
  const float vs[4] = {o.yMax(), in.yMax(), in.yMin(), o.yMin()};  // bottom to top
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!_fillCenter && x == 1 && y == 1) continue;
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      Rect piece{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
      Rect pieceUV{us[x], vs[y + 1], us[x + 1] - us[x], vs[y] - vs[y + 1]};
      vh.AddRect(piece, pieceUV, _color);
    }
}

void Image::GenerateTiled(VertexHelper& vh) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  float ppu = pixelsPerUnit() * _pixelsPerUnitMultiplier;
  Rect o = OuterUV(), in = InnerUV();
  Borders b = AdjustedBorders(*_sprite, ppu, r);
  Vec2 tile{(_sprite->rect.width - _sprite->left - _sprite->right) / ppu,
            (_sprite->rect.height - _sprite->bottom - _sprite->top) / ppu};
  Rect centre{r.x + b.left, r.y + b.bottom, r.width - b.left - b.right,
              r.height - b.bottom - b.top};
  if (tile.x <= 0) tile.x = centre.width;
  if (tile.y <= 0) tile.y = centre.height;
  // Too many tiles would flood the draw list: grow them instead.
  constexpr float kMaxTiles = 16384;
  if (tile.x > 0 && tile.y > 0) {
    float count = std::ceil(centre.width / tile.x) * std::ceil(centre.height / tile.y);
    if (count > kMaxTiles) {
      float k = std::sqrt(count / kMaxTiles);
      tile = tile * k;
    }
  }
  if (!hasBorder()) {
    TileArea(vh, r, o, tile, _color);
    return;
  }
  float x0 = r.xMin(), x1 = centre.xMin(), x2 = centre.xMax(), x3 = r.xMax();
  float y0 = r.yMin(), y1 = centre.yMin(), y2 = centre.yMax(), y3 = r.yMax();
  auto uvRect = [](float u0, float u1, float vTop, float vBottom) {
    return Rect{u0, vTop, u1 - u0, vBottom - vTop};
  };
  // Corners stretch, edges tile along their length, the centre tiles both ways.
  TileArea(vh, {x0, y0, x1 - x0, y1 - y0}, uvRect(o.xMin(), in.xMin(), in.yMax(), o.yMax()), {},
           _color);
  TileArea(vh, {x2, y0, x3 - x2, y1 - y0}, uvRect(in.xMax(), o.xMax(), in.yMax(), o.yMax()), {},
           _color);
  TileArea(vh, {x0, y2, x1 - x0, y3 - y2}, uvRect(o.xMin(), in.xMin(), o.yMin(), in.yMin()), {},
           _color);
  TileArea(vh, {x2, y2, x3 - x2, y3 - y2}, uvRect(in.xMax(), o.xMax(), o.yMin(), in.yMin()), {},
           _color);
  TileArea(vh, {x1, y0, x2 - x1, y1 - y0}, uvRect(in.xMin(), in.xMax(), in.yMax(), o.yMax()),
           {tile.x, 0}, _color);
  TileArea(vh, {x1, y2, x2 - x1, y3 - y2}, uvRect(in.xMin(), in.xMax(), o.yMin(), in.yMin()),
           {tile.x, 0}, _color);
  TileArea(vh, {x0, y1, x1 - x0, y2 - y1}, uvRect(o.xMin(), in.xMin(), in.yMin(), in.yMax()),
           {0, tile.y}, _color);
  TileArea(vh, {x2, y1, x3 - x2, y2 - y1}, uvRect(in.xMax(), o.xMax(), in.yMin(), in.yMax()),
           {0, tile.y}, _color);
  if (_fillCenter) TileArea(vh, centre, in, tile, _color);
}

void Image::GenerateFilled(VertexHelper& vh) const {
  if (_fillAmount < 0.001f) return;
  Rect r = DrawingDimensions(_preserveAspect);
  if (r.width <= 0 || r.height <= 0) return;
  Rect uv = OuterUV();
  auto addPiece = [&](Rect piece) {
    const Vec2 pos[4] = {{piece.xMin(), piece.yMin()},
                         {piece.xMin(), piece.yMax()},
                         {piece.xMax(), piece.yMax()},
                         {piece.xMax(), piece.yMin()}};
    const Vec2 uvs[4] = {UVAt(r, uv, pos[0]), UVAt(r, uv, pos[1]), UVAt(r, uv, pos[2]),
                         UVAt(r, uv, pos[3])};
    vh.AddQuad(pos, uvs, _color);
  };
  float a = _fillAmount;
  switch (_fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * a;
      addPiece(_fillOrigin == static_cast<int>(OriginHorizontal::Right)
                   ? Rect{r.xMax() - w, r.y, w, r.height}
                   : Rect{r.x, r.y, w, r.height});
      return;
    }
    case FillMethod::Vertical: {
      float h = r.height * a;
      addPiece(_fillOrigin == static_cast<int>(OriginVertical::Top)
                   ? Rect{r.x, r.yMax() - h, r.width, h}
                   : Rect{r.x, r.y, r.width, h});
      return;
    }
    case FillMethod::Radial90: {
      static const Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
      static const Dir kFirstCw[4] = {Up, Right, Down, Left};
      int o = std::clamp(_fillOrigin, 0, 3);
      Vec2 p{r.x + kCorner[o].x * r.width, r.y + kCorner[o].y * r.height};
      Dir d1 = kFirstCw[o], d2 = Cw(d1);
      if (!_fillClockwise) std::swap(d1, d2);
      RadialQuarter(vh, r, uv, p, d1, d2, a, _color);
      return;
    }
    case FillMethod::Radial180: {
      static const Vec2 kEdge[4] = {
          {0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // Bottom, Left, Top, Right
      static const Dir kInward[4] = {Up, Right, Down, Left};
      int o = std::clamp(_fillOrigin, 0, 3);
      Vec2 p{r.x + kEdge[o].x * r.width, r.y + kEdge[o].y * r.height};
      Dir in = kInward[o];
      Dir seq[3] = {Ccw(in), in, Cw(in)};
      if (!_fillClockwise) std::swap(seq[0], seq[2]);
      for (int q = 0; q < 2; ++q)
        RadialQuarter(vh, r, uv, p, seq[q], seq[q + 1], Clamp01(a * 2 - q), _color);
      return;
    }
    case FillMethod::Radial360: {
      static const Dir kStart[4] = {Down, Right, Up, Left};  // Bottom, Right, Top, Left
      int o = std::clamp(_fillOrigin, 0, 3);
      Vec2 p = r.center();
      Dir d = kStart[o];
      for (int q = 0; q < 4; ++q) {
        Dir next = _fillClockwise ? Cw(d) : Ccw(d);
        RadialQuarter(vh, r, uv, p, d, next, Clamp01(a * 4 - q), _color);
        d = next;
      }
      return;
    }
  }
}

}  // namespace engine::ui
