#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine::render {
class Texture;
}

namespace common {

struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;
};

// A plain colour raster with a disc-shaped pen point and a thick Bresenham line. Element
// (x, y) is x + y * width; row 0 is the picture's bottom row. Pixels are clipped at every edge
// of the picture (nothing wraps into the next row), and the work of a dot or a line is bounded
// by the picture's size, however far outside it the coordinates lie. Pens wider than 4096
// pixels draw 4096 wide.
class DrawingBase {
 public:
  DrawingBase(int width, int height);
  virtual ~DrawingBase() = default;

  int Width() const { return _width; }
  int Height() const { return _height; }

  // A filled disc of diameter `thickness` centred on `pos`.
  void DrawPoint(Vector2Int pos, engine::Color colour, int thickness);
  // A line of `thickness` from c0 to c1, both ends included.
  void DrawLine(Vector2Int c0, Vector2Int c1, engine::Color colour, int thickness);
  // Copies `pixels` over the buffer from element 0; nothing for none.
  void UpdateBuffer(const std::vector<engine::Color>* pixels);
  void Clear();
  // The buffer itself; call MarkAllDirty after writing into it.
  std::vector<engine::Color>& GetPixels() { return _buffer; }
  const std::vector<engine::Color>& GetPixels() const { return _buffer; }

  // The rectangle painted since the last TakeDirty (for partial texture uploads).
  struct DirtyRect {
    int xMin = 0, yMin = 0, xMax = -1, yMax = -1;  // inclusive; empty when xMax < xMin
    bool Empty() const { return xMax < xMin || yMax < yMin; }
  };
  DirtyRect TakeDirty();
  void MarkAllDirty();

  // A texture of the buffer's size that the pen writes into too, as the colours' bytes (its
  // top row the buffer's last): what the pen paints needs no conversion to be shown. None:
  // nullptr. Its owner keeps it alive while it is set.
  void SetMirror(engine::render::Texture* texture);
  // The part of the dirty rectangle that the mirror does not hold yet (whatever was written
  // other than by the pen), since the last call: all of it without a mirror.
  DirtyRect TakeUnmirrored();

 private:
  bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  // A colour as painted: the buffer's value and the mirror's bytes.
  struct Ink {
    engine::Color colour;
    uint32_t bytes;
  };
  Ink MakeInk(engine::Color c) const;
  // The mirror's bytes when it fits the buffer, else nullptr.
  uint8_t* MirrorBytes() const;
  // Paints without noting it: the primitive notes its rectangle once with Touch.
  void Paint(int64_t x, int64_t y, const Ink& ink, uint8_t* mirror);
  void Touch(int64_t xMin, int64_t yMin, int64_t xMax, int64_t yMax, bool mirrored);
  void PaintBlock(int64_t xi, int64_t yi, const Ink& ink, uint8_t* mirror);
  void PaintStrip(int64_t x, int64_t y, float nx, float ny, int64_t thickness, const Ink& ink,
                  uint8_t* mirror);
  static DirtyRect Union(DirtyRect a, DirtyRect b);

  int _width, _height;
  std::vector<engine::Color> _buffer;
  DirtyRect _dirty;
  DirtyRect _unmirrored;
  engine::render::Texture* _mirror = nullptr;
};

}  // namespace common
