/*
 * Turns screen points into points on a rectangle's plane and back. The screen-to-rectangle queries
 * share RayToLocal, which picks a camera from the outermost canvas, moves a ray into the
 * rectangle's local space and meets the plane z = 0 there. The world variant maps that hit back
 * out, the local variant drops z, and the containment test builds on the local variant. No state
 * is kept between calls, so results follow the transforms as they stand.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The camera that sees a world-space canvas, or nullptr for screen-space canvases.
const render::Camera* WorldCamera(const RectTransform& rect, const render::Camera* given) {
  // The walk does not stop at the first canvas: later hits overwrite earlier ones, so a nested
  // canvas takes the mode and camera of the outermost.
  const Canvas* root = nullptr;
  for (const GameObject* o = rect.gameObject(); o; o = o->Parent())
    if (RectTransform* rt = RectTransform::Of(o); rt && rt->parts().canvas)
      root = rt->parts().canvas;
  if (!root || root->EffectiveMode() != RenderMode::WorldSpace) return nullptr;
  return given ? given : root->worldCamera.Get();
}

bool RayToLocal(const RectTransform& rect, Vec2 screen, const render::Camera* camera, Vec3& local) {
  const render::Camera* cam = WorldCamera(rect, camera);
  Vec3 origin = cam ? cam->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
  Mat4 inv = rect.LocalToWorld().Inverse();
  Vec3 o = inv.MultiplyPoint(origin);
  Vec3 d = inv.MultiplyVector({0, 0, 1});
  // A rectangle turned edge-on, such as 90 degrees about y, leaves d.z near zero and would spoil
  // the division below. The callers then return false with their output unwritten.
  if (std::fabs(d.z) < 1e-6f) return false;
  // With o.z = -10 and d.z = 2 the factor is 5, which brings z to 0.
  local = o + d * (-o.z / d.z);
  return true;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vec2 screen,
                                                              const render::Camera* camera,
                                                              Vec3& world) {
  Vec3 local;
  if (!RayToLocal(rect, screen, camera, local)) return false;
  world = rect.LocalToWorld().MultiplyPoint(local);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screen,
                                                              const render::Camera* camera,
                                                              Vec2& localPoint) {
  Vec3 local;
  if (!RayToLocal(rect, screen, camera, local)) return false;
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                                        const render::Camera* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) &&
         rect.rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, Vec3 world,
                                              const render::Camera* camera) {
  if (const render::Camera* cam = WorldCamera(rect, camera)) return cam->WorldToScreenPoint(world);
  return {world.x, world.y};
}

}  // namespace engine::ui
