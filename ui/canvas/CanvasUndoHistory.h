#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "ui/canvas/DrawingBase.h"

namespace common {

// A canvas's undo history kept as deltas: the last snapshot in full, and for each snapshot
// above the first the rectangle that changed and the pixels it covered before. A stroke costs
// its own rectangle, never a whole canvas, and an undo gives back the very bytes of the
// snapshot below. Rectangles are in raster rows (row 0 at the bottom), as the dirty rect.
class CanvasUndoHistory {
 public:
  using Rect = DrawingBase::DirtyRect;

  size_t Count() const { return _count; }
  void Clear();
  // Takes the texture as the next snapshot; `changed` covers every pixel that differs from
  // the snapshot before (ignored for the first, which is kept whole).
  void Push(const engine::render::Texture& texture, Rect changed);
  // With more than one snapshot: drops the top one and writes the one now on top into the
  // texture over `pending` (what was painted since the last snapshot) and the dropped
  // snapshot's rectangle. Returns the rectangle written (empty when nothing was done).
  Rect Pop(engine::render::Texture& texture, Rect pending);

  static Rect Union(Rect a, Rect b);

 private:
  struct Delta {
    Rect rect;
    std::vector<uint8_t> before;  // the rectangle's RGBA bytes, texture row order
  };
  // Copies the rectangle's rows between two pictures of the reference's size.
  void CopyRect(Rect r, const std::vector<uint8_t>& from, std::vector<uint8_t>& to) const;
  Rect Clip(Rect r) const;
  // The byte offset of raster pixel (x, y) in the texture, whose row 0 is the top.
  size_t At(int x, int y) const {
    return (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) +
            static_cast<size_t>(x)) *
           4;
  }

  int _width = 0, _height = 0;
  size_t _count = 0;
  std::vector<uint8_t> _top;  // the top snapshot's bytes, as the texture holds them
  std::vector<Delta> _deltas;
};

}  // namespace common
