#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// Screen-space vertex: pixels with the origin at the bottom-left, y up; uv with (0,0) at the
// texture's top-left.
struct Vertex {
  Vec2 pos;
  Vec2 uv;
  Color color;
};

// One batch of triangles with one texture (none: solid colour) and an optional clip rectangle.
struct DrawBatch {
  const Texture* texture = nullptr;
  bool clipped = false;
  Rect clip;  // screen pixels, origin bottom-left
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// What the UI (and 2D world) layers emit for a renderer to draw, in painter's order.
class DrawList {
 public:
  // Keeps the batches' storage for the next frame's list.
  void Clear() {
    for (DrawBatch& b : _batches) {
      b.vertices.clear();
      b.indices.clear();
      _spare.push_back(std::move(b));
    }
    _batches.clear();
    _clips.clear();
  }
  // Triangles; consecutive calls with the same texture and clip share a batch.
  void AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  // A quad from four corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color);
  // Clip rectangles nest by intersection.
  void PushClip(Rect screenRect);
  void PopClip();
  const std::vector<DrawBatch>& Batches() const { return _batches; }
  size_t TriangleCount() const;

 private:
  DrawBatch& Current(const Texture* texture);
  std::vector<DrawBatch> _batches;
  std::vector<DrawBatch> _spare;  // cleared batches whose vectors keep their capacity
  std::vector<Rect> _clips;
};

}  // namespace engine::render
