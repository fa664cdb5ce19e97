#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene3d/ScreenTriangle.h"

namespace engine::scene3d {

// Rasterises the 3D pass into an RGBA picture with a depth buffer, so that faces that cut
// through each other (a sword through a barrel's wall) show where each is nearer. Pixels that
// nothing covers stay clear; the picture is then drawn over the 2D layer as one quad.
class DepthRaster {
 public:
  // Clears colour and depth for a target of this size (the picture is resized when needed).
  void Begin(int width, int height);
  // Opaque triangles test and write depth; others test only and blend over what is there.
  void Fill(const ScreenTriangle& t);
  // Marks the picture changed (renderers upload it again).
  void End() { _texture->Apply(); }
  const render::TexturePtr& Texture() const { return _texture; }
  uint32_t ColorAt(int x, int yFromTop) const;

 private:
  void Plot(int index, float invZ, const Color& c, bool opaque);

  int _width = 0, _height = 0;
  render::TexturePtr _texture;
  std::vector<float> _invDepth;  // 1 / z: larger is nearer, 0 is empty
  int _dirty[4] = {0, 0, 0, 0};  // rows and columns written since the last clear
};

}  // namespace engine::scene3d
