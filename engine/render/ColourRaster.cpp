/*
 * Copies rectangles of pixels between float colour rasters and 8-bit textures, turning the rows
 * upside down on the way. Both directions check that the raster fits the texture, clamp the
 * rectangle to it, and walk the two buffers with separate offsets. Writing ends with one Apply for
 * the whole rectangle. The short overloads pass the full picture to the ranged ones.
 */
#include "engine/render/ColourRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {

namespace {

// Rounds half away from zero as lround does; the sum is exact in double, and far cheaper.
uint8_t ToByte(float v) {
  // Out-of-range channels are clamped first: 0.5 becomes 127.5 + 0.5 = 128, and 2.0 becomes 255.
  return static_cast<uint8_t>(static_cast<double>(Clamp01(v) * 255.0f) + 0.5);
}

}  // namespace

void ColourBytes(Color c, uint8_t out[4]) {
  out[0] = ToByte(c.r);
  out[1] = ToByte(c.g);
  out[2] = ToByte(c.b);
  out[3] = ToByte(c.a);
}

void WriteColours(const std::vector<Color>& colours, int width, int height, Texture& texture,
                  int xMin, int yMin, int xMax, int yMax) {
  // The factors are widened before multiplying, so a large picture does not overflow int.
  if (texture.Width() != width || texture.Height() != height ||
      colours.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return;
  xMin = std::max(xMin, 0);
  yMin = std::max(yMin, 0);
  xMax = std::min(xMax, width - 1);
  yMax = std::min(yMax, height - 1);
  // Must come before the first colour is read below, which would lie outside an empty raster. A
  // rectangle wholly outside also skips Apply.
  if (xMax < xMin || yMax < yMin) return;
  auto& bytes = texture.Pixels();
  // Drawings are runs of a few colours: a pixel like the one before reuses its bytes.
  Color last =
      colours[static_cast<size_t>(yMin) * static_cast<size_t>(width) + static_cast<size_t>(xMin)];
  // Seeded from the first pixel of the rectangle, so the bytes are valid before the first
  // comparison.
  uint8_t lastBytes[4] = {ToByte(last.r), ToByte(last.g), ToByte(last.b), ToByte(last.a)};
  for (int y = yMin; y <= yMax; ++y) {
    // Raster row 0 is the picture's bottom and so the texture's last row. For height 4, width 10,
    // y = 0 and xMin = 2 the byte offset is (3 * 10 + 2) * 4 = 128.
    size_t out = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                  static_cast<size_t>(xMin)) *
                 4;
    size_t in = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(xMin);
    for (int x = xMin; x <= xMax; ++x, ++in, out += 4) {
      const Color& c = colours[in];
      // Bitwise: equal bits are surely the same colour, and a miss only converts again.
      if (std::memcmp(&c, &last, sizeof(Color)) != 0) {
        last = c;
        lastBytes[0] = ToByte(c.r);
        lastBytes[1] = ToByte(c.g);
        lastBytes[2] = ToByte(c.b);
        lastBytes[3] = ToByte(c.a);
      }
      std::memcpy(&bytes[out], lastBytes, 4);
    }
  }
  texture.Apply();
}

void WriteColours(const std::vector<Color>& colours, int width, int height, Texture& texture) {
  // The bounds are inclusive, hence the - 1.
  WriteColours(colours, width, height, texture, 0, 0, width - 1, height - 1);
}

std::vector<Color> ReadColours(const Texture& texture) {
  const int w = texture.Width(), h = texture.Height();
  std::vector<Color> colours(static_cast<size_t>(w) * static_cast<size_t>(h));
  ReadColours(texture, colours, 0, 0, w - 1, h - 1);
  return colours;
}

void ReadColours(const Texture& texture, std::vector<Color>& colours, int xMin, int yMin, int xMax,
                 int yMax) {
  const int w = texture.Width(), h = texture.Height();
  // The raster is not resized to fit; the caller must bring it at the texture's size.
  if (colours.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return;
  xMin = std::max(xMin, 0);
  yMin = std::max(yMin, 0);
  xMax = std::min(xMax, w - 1);
  yMax = std::min(yMax, h - 1);
  const auto& bytes = texture.Pixels();
  // An empty rectangle needs no early return here, as nothing is read ahead of the loops.
  for (int y = yMin; y <= yMax; ++y) {
    size_t in =
        (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(xMin)) * 4;
    size_t out = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(xMin);
    for (int x = xMin; x <= xMax; ++x, ++out, in += 4)
      colours[out] = Color::FromRGBA8(bytes[in], bytes[in + 1], bytes[in + 2], bytes[in + 3]);
  }
}

}  // namespace engine::render
