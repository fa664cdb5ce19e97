#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

// A vertex of a UI mesh in the graphic's local space (relative to its pivot); uv has (0,0) at
// the texture's top-left, as the draw list reads it.
struct UIVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// The mesh a graphic builds: vertices and triangles in runs of one texture each.
class VertexHelper {
 public:
  struct Run {
    const render::Texture* texture = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
  };

  void Clear();
  // Vertices added from now on belong to a run of this texture (nullptr: solid colour).
  void SetTexture(const render::Texture* texture);
  int AddVert(Vec2 position, Color color, Vec2 uv);
  // Indices as returned by AddVert; all three must be in the current run.
  void AddTriangle(int a, int b, int c);
  // A quad from corners bottom-left, top-left, top-right, bottom-right and their uvs.
  void AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color color);
  // An axis-aligned quad; uv is the texture rectangle with (xMin, yMin) at its top-left.
  void AddRect(Rect local, Rect uv, Color color);

  int currentVertCount() const { return static_cast<int>(_vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(_indices.size()); }
  const std::vector<UIVertex>& vertices() const { return _vertices; }
  std::vector<UIVertex>& vertices() { return _vertices; }
  const std::vector<int>& indices() const { return _indices; }
  const std::vector<Run>& runs() const { return _runs; }

 private:
  Run& CurrentRun();
  std::vector<UIVertex> _vertices;
  std::vector<int> _indices;
  std::vector<Run> _runs;
  const render::Texture* _texture = nullptr;
};

}  // namespace engine::ui
