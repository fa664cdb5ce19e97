/*
 * Collects triangles into batches that share a texture and clip, in the order they are added.
 * AddQuad feeds AddTriangles, which asks Current for the open batch, and Current reads the top of
 * the clip stack. Changing the clip therefore affects later triangles only.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine::render {

DrawBatch& DrawList::Current(const Texture* texture) {
  bool clipped = !_clips.empty();
  Rect clip = clipped ? _clips.back() : Rect{};
  if (!_batches.empty()) {
    DrawBatch& b = _batches.back();
    // Only the last batch may be extended, since joining an earlier one would break the painter's
    // order: textures A, B, A make three batches.
    if (b.texture == texture && b.clipped == clipped && (!clipped || b.clip == clip)) return b;
  }
  if (_spare.empty()) {
    _batches.push_back(DrawBatch{texture, clipped, clip, {}, {}});
  } else {
    // Clear emptied the vectors but left the other fields, so all three are overwritten below.
    _batches.push_back(std::move(_spare.back()));
    _spare.pop_back();
    DrawBatch& b = _batches.back();
    b.texture = texture;
    b.clipped = clipped;
    b.clip = clip;
  }
  return _batches.back();
}

void DrawList::AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  // Checked before Current, so an empty call opens no batch.
  if (vertexCount <= 0 || indexCount <= 0) return;
  DrawBatch& b = Current(texture);
  // Indices count from the caller's first vertex; in a batch already holding 4 vertices, 0, 1, 2
  // become 4, 5, 6.
  int base = static_cast<int>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), vertices, vertices + vertexCount);
  size_t first = b.indices.size();
  b.indices.resize(first + static_cast<size_t>(indexCount));
  for (int i = 0; i < indexCount; ++i) b.indices[first + i] = base + indices[i];
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color) {
  // Positions grow upwards and uv downwards, so the bottom corners take yMax.
  Vertex v[4] = {
      {corners[0], {uv.xMin(), uv.yMax()}, color},
      {corners[1], {uv.xMin(), uv.yMin()}, color},
      {corners[2], {uv.xMax(), uv.yMin()}, color},
      {corners[3], {uv.xMax(), uv.yMax()}, color},
  };
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, v, 4, idx, 6);
}

void DrawList::PushClip(Rect r) {
  if (!_clips.empty()) {
    const Rect& c = _clips.back();
    float x0 = std::max(c.xMin(), r.xMin()), y0 = std::max(c.yMin(), r.yMin());
    float x1 = std::min(c.xMax(), r.xMax()), y1 = std::min(c.yMax(), r.yMax());
    // Rectangles that do not overlap leave a zero size rather than a negative one, and are still
    // pushed so that the matching PopClip removes them.
    r = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  _clips.push_back(r);
}

void DrawList::PopClip() {
  // A pop without a push is ignored.
  if (!_clips.empty()) _clips.pop_back();
}

size_t DrawList::TriangleCount() const {
  size_t n = 0;
  for (auto& b : _batches) n += b.indices.size() / 3;
  return n;
}

}  // namespace engine::render
