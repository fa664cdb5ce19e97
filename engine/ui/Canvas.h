#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class World;
struct ScreenState;
}  // namespace engine
namespace engine::render {
class Camera;
class DrawList;
}  // namespace engine::render

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in a screen-space mode covers the screen (or its
// camera's target) and is scaled by the CanvasScaler beside it; its rectangle is driven.
// Canvases draw in ascending sorting order; a nested canvas draws with its parent's unless it
// overrides the sorting.
class Canvas : public UIBehaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of a screen-space-camera canvas (none: drawn as an overlay), or the camera that
  // turns screen points into world points for a world-space canvas.
  Ref<render::Camera> worldCamera;
  int sortingOrder = 0;
  bool overrideSorting = false;
  float referencePixelsPerUnit = 100;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The scale of the root canvas: the scaler's when there is one, else the canvas's own.
  float scaleFactor() const;
  void SetScaleFactor(float s) { _scaleFactor = s; }
  // Pixels a screen-space root canvas covers: its camera's target, else the screen.
  Vec2 PixelSize() const;
  // The camera a screen-space-camera canvas is drawn by; nullptr for overlays (and for a
  // camera-mode canvas whose camera is gone, which then draws as an overlay).
  const render::Camera* DrawCamera() const;
  // The effective mode: camera mode without a camera reads as an overlay.
  RenderMode EffectiveMode() const;
  bool DrivesRootRect() const;
  // Pixels and scale of a screen-space root canvas at once (its rectangle's refresh).
  void RootLayout(Vec2& pixels, float& scale) const;

  // Lays out and emits every active canvas of the world in sorting order into `out`: the
  // overlay canvases when camera is nullptr, else the canvases in camera mode bound to that
  // camera and the world-space canvases on the camera's layers. Vertices are in pixels of
  // `targetPixelSize` (origin bottom-left).
  static void BuildDrawList(World& world, Vec2 targetPixelSize, render::DrawList& out,
                            const render::Camera* camera = nullptr);
  // Runs layout for every canvas of the current world now.
  static void ForceUpdateCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _scaleFactor = 1;
  mutable const ScreenState* _screen = nullptr;
};

}  // namespace engine::ui
