#include "ui/canvas/DrawingBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/ColourRaster.h"
#include "engine/render/Texture.h"

namespace common {

namespace {

// A pen wider than this is drawn this wide: it covers any picture we make, and the work per
// line point stays bounded.
constexpr int64_t kMaxThickness = 4096;

int64_t Truncate(double v) {
  // Coordinates stay far inside int64 (they come from 32-bit samples), but a cast of a value
  // out of range would be undefined.
  constexpr double kLimit = 4.0e18;
  return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

DrawingBase::DrawingBase(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _buffer(static_cast<size_t>(_width) * static_cast<size_t>(_height), engine::Color::White()) {
  MarkAllDirty();
}

DrawingBase::DirtyRect DrawingBase::Union(DirtyRect a, DirtyRect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
          std::max(a.yMax, b.yMax)};
}

void DrawingBase::Touch(int64_t xMin, int64_t yMin, int64_t xMax, int64_t yMax, bool mirrored) {
  // Only what lies on the picture; the rectangle may be a little larger than what was painted.
  const int x0 = static_cast<int>(std::max<int64_t>(xMin, 0));
  const int y0 = static_cast<int>(std::max<int64_t>(yMin, 0));
  const int x1 = static_cast<int>(std::min<int64_t>(xMax, _width - 1));
  const int y1 = static_cast<int>(std::min<int64_t>(yMax, _height - 1));
  if (x1 < x0 || y1 < y0) return;
  _dirty = Union(_dirty, {x0, y0, x1, y1});
  if (!mirrored) _unmirrored = Union(_unmirrored, {x0, y0, x1, y1});
}

void DrawingBase::SetMirror(engine::render::Texture* texture) {
  _mirror = texture;
  MarkAllDirty();  // what it holds now is not known
}

uint8_t* DrawingBase::MirrorBytes() const {
  if (!_mirror || _mirror->Width() != _width || _mirror->Height() != _height ||
      _mirror->Pixels().size() != _buffer.size() * 4)
    return nullptr;
  return _mirror->Pixels().data();
}

DrawingBase::Ink DrawingBase::MakeInk(engine::Color c) const {
  uint8_t bytes[4];
  engine::render::ColourBytes(c, bytes);
  Ink ink{c, 0};
  std::memcpy(&ink.bytes, bytes, 4);
  return ink;
}

void DrawingBase::Paint(int64_t x, int64_t y, const Ink& ink, uint8_t* mirror) {
  if (!Inside(x, y)) return;
  _buffer[static_cast<size_t>(x + y * _width)] = ink.colour;
  if (mirror)
    std::memcpy(mirror + static_cast<size_t>(x + (_height - 1 - y) * _width) * 4, &ink.bytes, 4);
}

void DrawingBase::PaintBlock(int64_t xi, int64_t yi, const Ink& ink, uint8_t* mirror) {
  Paint(xi, yi, ink, mirror);
  Paint(xi + 1, yi, ink, mirror);
  Paint(xi, yi + 1, ink, mirror);
  Paint(xi + 1, yi + 1, ink, mirror);
}

void DrawingBase::DrawPoint(Vector2Int pos, engine::Color colour, int thickness) {
  if (thickness <= 0) return;
  const int64_t px = pos.x, py = pos.y, t = std::min<int64_t>(thickness, kMaxThickness);
  const int64_t x0 = std::max<int64_t>(0, px - t / 2);
  const int64_t y0 = std::max<int64_t>(0, py - t / 2);
  // Only the part of the box that lies on the picture is visited.
  const int64_t xEnd = std::min<int64_t>(x0 + t, _width);
  const int64_t yEnd = std::min<int64_t>(y0 + t, _height);
  const float r = static_cast<float>((t * t) / 4);
  const Ink ink = MakeInk(colour);
  uint8_t* mirror = MirrorBytes();
  // The box is on the picture already: every index inside it is too.
  for (int64_t y = y0; y < yEnd; ++y) {
    const float dy = static_cast<float>(py - y);
    engine::Color* row = _buffer.data() + y * _width;
    uint8_t* mirrorRow = mirror ? mirror + (_height - 1 - y) * _width * 4 : nullptr;
    for (int64_t x = x0; x < xEnd; ++x) {
      const float dx = static_cast<float>(px - x);
      if (dx * dx + dy * dy <= r) {
        row[x] = colour;
        if (mirrorRow) std::memcpy(mirrorRow + x * 4, &ink.bytes, 4);
      }
    }
  }
  Touch(x0, y0, xEnd - 1, yEnd - 1, mirror != nullptr);
}

void DrawingBase::PaintStrip(int64_t x, int64_t y, float nx, float ny, int64_t t, const Ink& ink,
                             uint8_t* mirror) {
  if (t <= 0) return;
  float px = static_cast<float>(x) - nx * static_cast<float>(t) * 0.5f;
  float py = static_cast<float>(y) - ny * static_cast<float>(t) * 0.5f;
  int64_t xMin = INT64_MAX, yMin = INT64_MAX, xMax = INT64_MIN, yMax = INT64_MIN;
  const int64_t w = _width, h = _height;
  engine::Color* buffer = _buffer.data();
  for (int64_t s = 0; s < t; ++s) {
    const int64_t xi = Truncate(px) - 1, yi = Truncate(py) - 1;
    if (xi >= 0 && yi >= 0 && xi + 1 < w && yi + 1 < h) {
      // The usual block, wholly on the picture: two pixels on each of two rows.
      engine::Color* row = buffer + xi + yi * w;
      row[0] = row[1] = row[w] = row[w + 1] = ink.colour;
      if (mirror) {
        uint8_t* top = mirror + (xi + (h - 1 - yi) * w) * 4;
        uint8_t* below = top - w * 4;  // the mirror's rows run the other way
        std::memcpy(top, &ink.bytes, 4);
        std::memcpy(top + 4, &ink.bytes, 4);
        std::memcpy(below, &ink.bytes, 4);
        std::memcpy(below + 4, &ink.bytes, 4);
      }
    } else {
      PaintBlock(xi, yi, ink, mirror);
    }
    xMin = std::min(xMin, xi);
    yMin = std::min(yMin, yi);
    xMax = std::max(xMax, xi);
    yMax = std::max(yMax, yi);
    px += nx;
    py += ny;
  }
  Touch(xMin, yMin, xMax + 1, yMax + 1, mirror != nullptr);
}

void DrawingBase::DrawLine(Vector2Int c0, Vector2Int c1, engine::Color colour, int thickness) {
  if (thickness <= 0) return;
  const int64_t x0 = c0.x, y0 = c0.y, x1 = c1.x, y1 = c1.y;
  const int64_t t = std::min<int64_t>(thickness, kMaxThickness);
  float nx = static_cast<float>(y1 - y0), ny = static_cast<float>(x0 - x1);
  const float length = std::sqrt(nx * nx + ny * ny);
  if (length > 0.00001f) {
    nx /= length;
    ny /= length;
  } else {
    nx = ny = 0;
  }
  const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;

  // Bresenham's walk: the major axis moves every step, the minor one after
  // floor((2 * minor * i + major) / (2 * major)) steps. The closed form lets the walk start and
  // end where the line meets the picture widened by the pen, so a far-off end point costs
  // nothing, and gives the same points as stepping from c0.
  const bool xMajor = dx > dy;
  const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const int64_t sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
  const int64_t limit = xMajor ? _width : _height;
  // A band reaches at most t / 2 along the major axis, and its blocks one more pixel.
  const int64_t margin = t / 2 + 3;
  const int64_t lo = -margin, hi = limit - 1 + margin;
  int64_t first, last;
  if (sa > 0) {
    first = std::max<int64_t>(0, lo - a0);
    last = std::min<int64_t>(major, hi - a0);
  } else {
    first = std::max<int64_t>(0, a0 - hi);
    last = std::min<int64_t>(major, a0 - lo);
  }
  const Ink ink = MakeInk(colour);
  uint8_t* mirror = MirrorBytes();
  for (int64_t i = first; i <= last; ++i) {
    const int64_t k = major == 0
                          ? 0
                          : static_cast<int64_t>((static_cast<__int128>(2) * minor * i + major) /
                                                 (static_cast<__int128>(2) * major));
    const int64_t a = a0 + sa * i, b = b0 + sb * k;
    if (xMajor)
      PaintStrip(a, b, nx, ny, t, ink, mirror);
    else
      PaintStrip(b, a, nx, ny, t, ink, mirror);
  }
}

void DrawingBase::UpdateBuffer(const std::vector<engine::Color>* pixels) {
  if (!pixels) return;
  const size_t n = std::min(pixels->size(), _buffer.size());
  std::copy(pixels->begin(), pixels->begin() + static_cast<std::ptrdiff_t>(n), _buffer.begin());
  MarkAllDirty();
}

void DrawingBase::Clear() {
  std::fill(_buffer.begin(), _buffer.end(), engine::Color::White());
  if (uint8_t* mirror = MirrorBytes()) {
    std::memset(mirror, 0xff, _buffer.size() * 4);  // white, opaque
    Touch(0, 0, _width - 1, _height - 1, true);
  } else {
    MarkAllDirty();
  }
}

DrawingBase::DirtyRect DrawingBase::TakeDirty() {
  DirtyRect d = _dirty;
  _dirty = {};
  return d;
}

DrawingBase::DirtyRect DrawingBase::TakeUnmirrored() {
  DirtyRect d = _unmirrored;
  _unmirrored = {};
  return d;
}

void DrawingBase::MarkAllDirty() {
  if (_width > 0 && _height > 0) _dirty = _unmirrored = {0, 0, _width - 1, _height - 1};
}

}  // namespace common
