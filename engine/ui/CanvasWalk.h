#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
class Graphic;
}

// The walk over canvases that drawing and pointer ray-casts share: layout first, then every
// graphic in painter's order with its matrix, canvas-group state and clip rectangle.
namespace engine::ui::detail {

// The enabled canvases of a world, kept by the canvases themselves.
struct CanvasRegistry {
  std::vector<Canvas*> canvases;
};

struct WalkItem {
  Graphic* graphic = nullptr;
  Mat4 world;           // local space to canvas world space
  float alpha = 1;      // canvas groups
  bool visible = true;  // a mask may hide its own graphic
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;  // output pixels of the unit (see Project)
};

// One sorting unit: a root canvas, or a nested canvas that overrides the sorting.
struct WalkUnit {
  Canvas* canvas = nullptr;
  Canvas* root = nullptr;
  int sortingOrder = 0;
  RenderMode mode = RenderMode::ScreenSpaceOverlay;  // the root's effective mode
  const render::Camera* camera =
      nullptr;     // camera mode: the drawing camera; world space: the event camera
  Vec2 pixelSize;  // the pixels that Project maps into
  std::vector<WalkItem> items;
};

// Lays out and walks the enabled root canvases that `accept` takes, in painter's order
// (overlays last); with collect false only the layout runs. World-space canvases are seen
// through `worldSpaceCamera`, or their own worldCamera when it is nullptr.
void WalkCanvases(World& world, const std::function<bool(const Canvas&)>& accept,
                  std::vector<WalkUnit>& out, bool collect = true,
                  const render::Camera* worldSpaceCamera = nullptr);
// A canvas-world point in the unit's output pixels: screen-space canvases are laid out in
// their pixels already; world-space ones go through their camera.
Vec2 Project(const WalkUnit& unit, Vec3 world);

}  // namespace engine::ui::detail
