/*
 * Collects vertices and indices in runs that share a texture. SetTexture just remembers its
 * argument; the next vertex opens a run if the texture differs from the last run's. Triangles go
 * to the last run, so their vertices must be added first.
 */
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

void VertexHelper::Clear() {
  _vertices.clear();
  _indices.clear();
  _runs.clear();
  _texture = nullptr;
}

void VertexHelper::SetTexture(const render::Texture* texture) { _texture = texture; }

VertexHelper::Run& VertexHelper::CurrentRun() {
  // Vertices under textures A, B and A again make three runs, which keeps the drawing order.
  if (_runs.empty() || _runs.back().texture != _texture) {
    Run r;
    r.texture = _texture;
    r.firstVertex = currentVertCount();
    r.firstIndex = currentIndexCount();
    _runs.push_back(r);
  }
  return _runs.back();
}

int VertexHelper::AddVert(Vec2 position, Color color, Vec2 uv) {
  Run& r = CurrentRun();
  _vertices.push_back({position, uv, color});
  ++r.vertexCount;
  return currentVertCount() - 1;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  if (_runs.empty()) return;
  Run& r = _runs.back();
  int lo = r.firstVertex, hi = r.firstVertex + r.vertexCount;
  // A run starting at vertex 4 with 4 vertices accepts indices 4 to 7; a triangle reaching outside
  // is dropped whole.
  if (a < lo || b < lo || c < lo || a >= hi || b >= hi || c >= hi) return;
  _indices.push_back(a);
  _indices.push_back(b);
  _indices.push_back(c);
  r.indexCount += 3;
}

void VertexHelper::AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color color) {
  int i0 = AddVert(pos[0], color, uv[0]);
  int i1 = AddVert(pos[1], color, uv[1]);
  int i2 = AddVert(pos[2], color, uv[2]);
  int i3 = AddVert(pos[3], color, uv[3]);
  AddTriangle(i0, i1, i2);
  AddTriangle(i2, i3, i0);
}

void VertexHelper::AddRect(Rect r, Rect uv, Color color) {
  const Vec2 pos[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  // Positions grow upwards but uv grows downwards, so the bottom corners take yMax.
  const Vec2 uvs[4] = {{uv.xMin(), uv.yMax()},
                       {uv.xMin(), uv.yMin()},
                       {uv.xMax(), uv.yMin()},
                       {uv.xMax(), uv.yMax()}};
  AddQuad(pos, uvs, color);
}

}  // namespace engine::ui
