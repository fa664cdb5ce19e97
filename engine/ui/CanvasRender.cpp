// Canvas::BuildDrawList and Canvas::ForceUpdateCanvases: the canvas walk turned into triangles.
#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Strict comparisons: a box that merely touches the clip's edge does not overlap.
bool Overlaps(const Rect& a, float x0, float y0, float x1, float y1) {
  return x1 > a.xMin() && x0 < a.xMax() && y1 > a.yMin() && y0 < a.yMax();
}

// A null camera selects the overlay pass. A camera-mode canvas that lost its camera reports
// overlay mode, so it appears there instead of vanishing.
bool DrawnBy(const Canvas& c, const render::Camera* camera) {
  RenderMode mode = c.EffectiveMode();
  if (!camera) return mode == RenderMode::ScreenSpaceOverlay;
  if (mode == RenderMode::ScreenSpaceCamera) return c.DrawCamera() == camera;
  // World-space canvases are matched by layer bit: layer 5 tests bit value 32. Masking with 31
  // keeps the shift within the int's width.
  if (mode == RenderMode::WorldSpace)
    return (camera->cullingMask & (1 << (c.gameObject()->Layer & 31))) != 0;
  return false;
}

}  // namespace

void Canvas::BuildDrawList(World& world, Vec2 targetPixelSize, render::DrawList& out,
                           const render::Camera* camera) {
  World::Scope scope(world);
  std::vector<detail::WalkUnit> units;
  detail::WalkCanvases(
      world, [camera](const Canvas& c) { return DrawnBy(c, camera); }, units, true, camera);

  std::vector<render::Vertex> verts;
  std::vector<int> indices;
  for (const detail::WalkUnit& unit : units) {
    // Scales unit pixels to target pixels: a 1920x1080 unit on a 960x540 target gives 0.5 on both
    // axes. A unit without a size, such as a world-space canvas with no camera, keeps 1.
    Vec2 k{1, 1};
    if (unit.pixelSize.x > 0 && unit.pixelSize.y > 0)
      k = {targetPixelSize.x / unit.pixelSize.x, targetPixelSize.y / unit.pixelSize.y};
    bool clipOn = false;
    Rect clip;
    for (const detail::WalkItem& item : unit.items) {
      // Items that draw nothing are dropped before the clip is touched, so they cause no push or
      // pop.
      if (!item.visible || item.alpha <= 0) continue;
      Graphic* g = item.graphic;
      Color tint = g->rendererColor();
      float alpha = item.alpha * tint.a;
      if (alpha <= 0) continue;
      Rect itemClip;
      if (item.clipped) {
        itemClip = {item.clip.x * k.x, item.clip.y * k.y, item.clip.width * k.x,
                    item.clip.height * k.y};
        if (itemClip.width <= 0 || itemClip.height <= 0) continue;
      }
      const VertexHelper& mesh = g->Mesh();
      if (mesh.vertices().empty()) continue;
      // Neighbours with an equal clip share one push. The old clip is popped before the next is
      // pushed, so at most one is open here, and the pop after the loop closes the last.
      if (item.clipped != clipOn || (item.clipped && !(itemClip == clip))) {
        if (clipOn) out.PopClip();
        if (item.clipped) out.PushClip(itemClip);
        clipOn = item.clipped;
        clip = itemClip;
      }
      for (const VertexHelper::Run& run : mesh.runs()) {
        if (run.indexCount <= 0) continue;
        verts.clear();
        indices.clear();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int i = 0; i < run.vertexCount; ++i) {
          const UIVertex& v = mesh.vertices()[run.firstVertex + i];
          Vec2 p =
              detail::Project(unit, item.world.MultiplyPoint(Vec3{v.position.x, v.position.y, 0}));
          p = {p.x * k.x, p.y * k.y};
          x0 = std::min(x0, p.x);
          y0 = std::min(y0, p.y);
          x1 = std::max(x1, p.x);
          y1 = std::max(y1, p.y);
          // Colours multiply per channel: group alpha 0.5, tint alpha 0.5 and vertex alpha 0.8
          // give 0.2.
          Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * alpha};
          verts.push_back({p, v.uv, c});
        }
        // Rows scrolled out of a clipped view cost nothing further.
        if (item.clipped && !Overlaps(itemClip, x0, y0, x1, y1)) continue;
        // Each run is sent with its own vertices, so its indices restart at zero: with firstVertex
        // 40, index 42 becomes 2.
        for (int i = 0; i < run.indexCount; ++i)
          indices.push_back(mesh.indices()[run.firstIndex + i] - run.firstVertex);
        out.AddTriangles(run.texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size()));
      }
    }
    if (clipOn) out.PopClip();
  }
}

// The empty filter accepts every enabled root canvas and collect false leaves out the items; the
// units are discarded, since the layout itself is the result.
void Canvas::ForceUpdateCanvases() {
  World* world = World::CurrentOrNull();
  if (!world) return;
  std::vector<detail::WalkUnit> units;
  detail::WalkCanvases(*world, {}, units, false);
}

}  // namespace engine::ui
