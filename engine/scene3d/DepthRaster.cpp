/*
 * Turns screen triangles into an RGBA picture, keeping 1 / z per pixel to settle which surface
 * shows. A frame runs Begin, then the fills, then End; a fill before the first Begin does nothing,
 * as there is no picture yet. Triangles have a bottom-left origin while the picture stores its top
 * row first, so rows are flipped on the way in. Fills that reach the target widen a dirty
 * rectangle, which the next Begin clears.
 */
#include "engine/scene3d/DepthRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::scene3d {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
// Twice the signed area of a, b and the point; the sign tells which side of the line a-b the point
// is on.
float Edge(Vec2 a, Vec2 b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}
}  // namespace

void DepthRaster::Begin(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (!_texture || width != _width || height != _height) {
    _width = width;
    _height = height;
    _texture = std::make_shared<render::Texture>(width, height);
    _texture->SetFilter(render::FilterMode::Point);
    _invDepth.assign(static_cast<size_t>(width) * height, 0.0f);
    _dirty[0] = _dirty[1] = _dirty[2] = _dirty[3] = 0;
    return;
  }
  // Only the rectangle written last time needs clearing.
  int x0 = _dirty[0], x1 = _dirty[1], y0 = _dirty[2], y1 = _dirty[3];
  auto& px = _texture->Pixels();
  for (int y = y0; y < y1; ++y) {
    size_t row = static_cast<size_t>(y) * _width;
    std::memset(&px[(row + x0) * 4], 0, static_cast<size_t>(x1 - x0) * 4);
    std::fill(_invDepth.begin() + row + x0, _invDepth.begin() + row + x1, 0.0f);
  }
  _dirty[0] = _dirty[1] = _dirty[2] = _dirty[3] = 0;
}

uint32_t DepthRaster::ColorAt(int x, int yFromTop) const {
  return _texture ? _texture->GetPixel32(x, yFromTop) : 0;
}

void DepthRaster::Plot(int index, float invZ, const Color& c, bool opaque) {
  float& d = _invDepth[index];
  // An empty pixel holds 0, so any positive 1 / z wins. On a tie the pixel drawn first stays.
  if (invZ <= d) return;
  uint8_t* p = &_texture->Pixels()[static_cast<size_t>(index) * 4];
  if (opaque) {
    d = invZ;
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = 255;
    return;
  }
  // Source over, kept unpremultiplied for the blend of the final quad.
  float da = p[3] / 255.0f, a = Clamp01(c.a);
  // With a = 0.5 over an opaque pixel, outA is 1 and the colours mix half and half; over a clear
  // pixel outA is 0.5 and the source colour is kept whole.
  float outA = a + da * (1 - a);
  if (outA <= 0) return;
  auto mix = [&](float s, uint8_t dst) { return (s * a + dst / 255.0f * da * (1 - a)) / outA; };
  p[0] = ToByte(mix(c.r, p[0])), p[1] = ToByte(mix(c.g, p[1])), p[2] = ToByte(mix(c.b, p[2]));
  p[3] = ToByte(outA);
}

void DepthRaster::Fill(const ScreenTriangle& t) {
  if (!_texture) return;
  const Vec2 &a = t.p[0], &b = t.p[1], &c = t.p[2];
  float area = Edge(a, b, c.x, c.y);
  if (std::fabs(area) < 1e-8f) return;
  // Pixel centres inside the triangle (bottom-left origin), clipped to the target.
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(_width, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(_height, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (x0 >= x1 || y0 >= y1) return;
  // Dividing by the signed area makes the weights positive inside for either winding.
  float inv = 1 / area;
  float iz[3] = {1 / t.z[0], 1 / t.z[1], 1 / t.z[2]};
  bool opaque = t.Opaque();
  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f;
    int row = (_height - 1 - y) * _width;  // the picture's row 0 is the top
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f;
      float w0 = Edge(b, c, px, py) * inv, w1 = Edge(c, a, px, py) * inv, w2 = 1 - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // 1 / z is linear in screen space, so it interpolates exactly.
      Plot(row + x, w0 * iz[0] + w1 * iz[1] + w2 * iz[2], t.color, opaque);
    }
  }
  // With a height of 100, y from 10 up to 20 touches picture rows 80 up to 90, the end excluded.
  int top = _height - y1, bottom = _height - y0;  // picture rows touched
  // A right edge of 0 means nothing is recorded yet, since a filled box has x1 of at least 1.
  if (_dirty[1] == 0) {
    _dirty[0] = x0, _dirty[1] = x1, _dirty[2] = top, _dirty[3] = bottom;
  } else {
    _dirty[0] = std::min(_dirty[0], x0), _dirty[1] = std::max(_dirty[1], x1);
    _dirty[2] = std::min(_dirty[2], top), _dirty[3] = std::max(_dirty[3], bottom);
  }
}

}  // namespace engine::scene3d
