/*
 * Answers how a canvas sits on screen: which canvas roots its tree, how many pixels it covers and
 * at what scale. Enabling records the canvas in its RectTransform's parts and in the world's
 * CanvasRegistry; the root queries climb the parents through those parts, so a disabled canvas
 * above is passed over. Camera mode without a camera reads as an overlay, and size and scale
 * follow from that.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject()->Parent(); o; o = o->Parent())
    if (RectTransform* rt = RectTransform::Of(o); rt && rt->parts().canvas) return false;
  return true;
}

// Keeps climbing after a hit, so the outermost enabled canvas wins; with none above, the canvas is
// its own root.
Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const GameObject* o = gameObject()->Parent(); o; o = o->Parent())
    if (RectTransform* rt = RectTransform::Of(o); rt && rt->parts().canvas)
      root = rt->parts().canvas;
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  RectTransform* rt = rectTransform();
  // World-space canvases skip the scaler and use their own factor, with 1 in place of zero or
  // less.
  if (EffectiveMode() != RenderMode::WorldSpace && rt && rt->parts().scaler)
    return rt->parts().scaler->ComputeScale(PixelSize());
  return _scaleFactor > 0 ? _scaleFactor : 1;
}

const render::Camera* Canvas::DrawCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  return worldCamera.Get();
}

RenderMode Canvas::EffectiveMode() const {
  if (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera)
    return RenderMode::ScreenSpaceOverlay;
  return renderMode;
}

Vec2 Canvas::PixelSize() const {
  if (const render::Camera* cam = DrawCamera()) return cam->PixelSize();
  // The service lives as long as the world: look it up once.
  if (!_screen) _screen = &gameObject()->world().Service<ScreenState>();
  return {static_cast<float>(_screen->width), static_cast<float>(_screen->height)};
}

void Canvas::RootLayout(Vec2& pixels, float& scale) const {
  // One PixelSize call serves both results. Unlike scaleFactor, this neither climbs to the root
  // nor checks the mode, so it suits canvases for which DrivesRootRect holds.
  pixels = PixelSize();
  RectTransform* rt = rectTransform();
  CanvasScaler* scaler = rt ? rt->parts().scaler : nullptr;
  scale = scaler ? scaler->ComputeScale(pixels) : (_scaleFactor > 0 ? _scaleFactor : 1);
}

bool Canvas::DrivesRootRect() const {
  return EffectiveMode() != RenderMode::WorldSpace && isRootCanvas();
}

void Canvas::OnEnable() {
  UIBehaviour::OnEnable();
  if (RectTransform* rt = rectTransform()) rt->parts().canvas = this;
  auto& list = world().Service<detail::CanvasRegistry>().canvases;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
  // Another canvas may have taken the slot since; its entry must stay.
  if (RectTransform* rt = rectTransform(); rt && rt->parts().canvas == this)
    rt->parts().canvas = nullptr;
  std::erase(world().Service<detail::CanvasRegistry>().canvases, this);
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
