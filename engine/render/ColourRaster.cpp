#include "engine/render/ColourRaster.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

void WriteColours(const std::vector<Color>& colours, int width, int height, Texture& texture,
                  int xMin, int yMin, int xMax, int yMax) {
  if (texture.Width() != width || texture.Height() != height ||
      colours.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return;
  xMin = std::max(xMin, 0);
  yMin = std::max(yMin, 0);
  xMax = std::min(xMax, width - 1);
  yMax = std::min(yMax, height - 1);
  if (xMax < xMin || yMax < yMin) return;
  auto& bytes = texture.Pixels();
  for (int y = yMin; y <= yMax; ++y) {
    size_t out = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                  static_cast<size_t>(xMin)) *
                 4;
    size_t in = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(xMin);
    for (int x = xMin; x <= xMax; ++x, ++in, out += 4) {
      const Color& c = colours[in];
      bytes[out] = ToByte(c.r);
      bytes[out + 1] = ToByte(c.g);
      bytes[out + 2] = ToByte(c.b);
      bytes[out + 3] = ToByte(c.a);
    }
  }
  texture.Apply();
}

void WriteColours(const std::vector<Color>& colours, int width, int height, Texture& texture) {
  WriteColours(colours, width, height, texture, 0, 0, width - 1, height - 1);
}

std::vector<Color> ReadColours(const Texture& texture) {
  const int w = texture.Width(), h = texture.Height();
  std::vector<Color> colours(static_cast<size_t>(w) * static_cast<size_t>(h));
  const auto& bytes = texture.Pixels();
  for (int y = 0; y < h; ++y) {
    size_t in = static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
    size_t out = static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x, ++out, in += 4)
      colours[out] = Color::FromRGBA8(bytes[in], bytes[in + 1], bytes[in + 2], bytes[in + 3]);
  }
  return colours;
}

}  // namespace engine::render
