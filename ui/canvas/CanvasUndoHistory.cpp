/*
 * Saves and restores canvas pictures as byte copies between a texture, one full picture and a list
 * of changed rectangles. Push stores the old bytes under the changed area before bringing the full
 * picture up to date, and Pop plays the newest stored bytes back into both that picture and the
 * texture. Once a snapshot is held, there is one delta fewer than the count. Push compares no
 * pixels, so a change outside the given rectangle would be lost to the history.
 */
#include "ui/canvas/CanvasUndoHistory.h"

#include <algorithm>
#include <cstring>

namespace common {

void CanvasUndoHistory::Clear() {
  _count = 0;
  _deltas.clear();
}

CanvasUndoHistory::Rect CanvasUndoHistory::Union(Rect a, Rect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
          std::max(a.yMax, b.yMax)};
}

// A rectangle wholly off the picture comes out empty: on a canvas 512 wide, x from 600 to 700
// becomes 600 to 511.
CanvasUndoHistory::Rect CanvasUndoHistory::Clip(Rect r) const {
  r.xMin = std::max(r.xMin, 0);
  r.yMin = std::max(r.yMin, 0);
  r.xMax = std::min(r.xMax, _width - 1);
  r.yMax = std::min(r.yMax, _height - 1);
  return r;
}

void CanvasUndoHistory::CopyRect(Rect r, const std::vector<uint8_t>& from,
                                 std::vector<uint8_t>& to) const {
  const size_t rowBytes = static_cast<size_t>(r.xMax - r.xMin + 1) * 4;
  for (int y = r.yMin; y <= r.yMax; ++y) {
    const size_t at = At(r.xMin, y);
    std::memcpy(to.data() + at, from.data() + at, rowBytes);
  }
}

void CanvasUndoHistory::Push(const engine::render::Texture& texture, Rect changed) {
  const std::vector<uint8_t>& pixels = texture.Pixels();
  // The first snapshot, or one of another size, starts the history afresh, as older deltas would
  // not fit the new picture.
  if (_count == 0 || texture.Width() != _width || texture.Height() != _height ||
      pixels.size() != _top.size()) {
    _width = texture.Width();
    _height = texture.Height();
    _top = pixels;
    _deltas.clear();
    _count = 1;
    return;
  }
  Delta delta{Clip(changed), {}};
  if (!delta.rect.Empty()) {
    const size_t rowBytes = static_cast<size_t>(delta.rect.xMax - delta.rect.xMin + 1) * 4;
    delta.before.resize(rowBytes * static_cast<size_t>(delta.rect.yMax - delta.rect.yMin + 1));
    uint8_t* out = delta.before.data();
    for (int y = delta.rect.yMin; y <= delta.rect.yMax; ++y, out += rowBytes) {
      const size_t at = At(delta.rect.xMin, y);
      std::memcpy(out, _top.data() + at, rowBytes);
    }
    CopyRect(delta.rect, pixels, _top);
  }
  // A snapshot with nothing changed still gets a delta, so that each later Pop undoes exactly one
  // Push.
  _deltas.push_back(std::move(delta));
  ++_count;
}

CanvasUndoHistory::Rect CanvasUndoHistory::Pop(engine::render::Texture& texture, Rect pending) {
  if (_count <= 1 || _deltas.empty()) return {};
  std::vector<uint8_t>& pixels = texture.Pixels();
  if (texture.Width() != _width || texture.Height() != _height || pixels.size() != _top.size()) {
    // A texture of another size cannot take these pixels: the snapshot is dropped all the same.
    _deltas.pop_back();
    --_count;
    return {};
  }
  // Back to the top snapshot, then the dropped one's rectangle back to the one below.
  pending = Clip(pending);
  if (!pending.Empty()) CopyRect(pending, _top, pixels);
  Delta delta = std::move(_deltas.back());
  _deltas.pop_back();
  --_count;
  const Rect r = delta.rect;
  if (!r.Empty()) {
    const size_t rowBytes = static_cast<size_t>(r.xMax - r.xMin + 1) * 4;
    const uint8_t* in = delta.before.data();
    for (int y = r.yMin; y <= r.yMax; ++y, in += rowBytes) {
      const size_t at = At(r.xMin, y);
      // The full picture steps back as well, since the next Push takes its old bytes from it.
      std::memcpy(_top.data() + at, in, rowBytes);
      std::memcpy(pixels.data() + at, in, rowBytes);
    }
  }
  return Union(pending, r);
}

}  // namespace common
