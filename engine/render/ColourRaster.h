#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// Colour rasters stored from the picture's bottom row (element x + y * width), as the drawing
// canvases keep them, to and from textures, whose row 0 is the top.

// A colour's bytes as WriteColours writes them.
void ColourBytes(Color c, uint8_t out[4]);
// Writes the rows yMin..yMax and columns xMin..xMax (inclusive) of the raster into the texture
// of the same size and applies it; nothing when the sizes differ.
void WriteColours(const std::vector<Color>& colours, int width, int height, Texture& texture,
                  int xMin, int yMin, int xMax, int yMax);
void WriteColours(const std::vector<Color>& colours, int width, int height, Texture& texture);
// The texture's pixels as a raster of its size.
std::vector<Color> ReadColours(const Texture& texture);
// Reads the rows yMin..yMax and columns xMin..xMax (inclusive) of the texture into the raster
// of its size; nothing when the sizes differ.
void ReadColours(const Texture& texture, std::vector<Color>& colours, int xMin, int yMin, int xMax,
                 int yMax);

}  // namespace engine::render
