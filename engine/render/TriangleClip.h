#pragma once
#include <vector>

#include <SDL2/SDL.h>

namespace engine::render {

// Cuts the triangles of `vertices`/`indices` that reach outside `bounds` down to it (position,
// colour and texture coordinate interpolated along the cut edges), so that a rasterizer only
// sees coordinates near its target. Triangles wholly inside stay as they are, in order; those
// wholly outside go. SDL's software triangles overflow and draw nothing, or crash, once a
// vertex lies a few thousand pixels out, as a sprite zoomed past the screen gives.
void ClipTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                   const SDL_FRect& bounds);

}  // namespace engine::render
