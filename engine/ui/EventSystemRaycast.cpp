// EventSystem::RaycastAll: graphics under a screen point, from the canvas walk.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Canvases that are on the screen: overlays, and camera or world canvases of cameras that
// draw to the screen.
bool OnScreen(const Canvas& c) {
  switch (c.EffectiveMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return true;
    case RenderMode::ScreenSpaceCamera:
    case RenderMode::WorldSpace: {
      const render::Camera* cam = c.worldCamera.Get();
      return cam && cam->IsActiveAndEnabled() && !cam->targetTexture;
    }
  }
  return false;
}

// Where the ray through a screen point meets the plane of a graphic, in its local space.
bool LocalPoint(const detail::WalkUnit& unit, const Mat4& world, Vec2 screen, Vec2& local,
                Vec3& worldHit) {
  Vec3 origin{screen.x, screen.y, 0};
  if (unit.mode == RenderMode::WorldSpace) {
    if (!unit.camera) return false;
    origin = unit.camera->ScreenToWorldPoint(screen);
  }
  Mat4 inv = world.Inverse();
  Vec3 o = inv.MultiplyPoint(origin);
  Vec3 d = inv.MultiplyVector({0, 0, 1});
  if (std::fabs(d.z) < 1e-6f) return false;  // seen edge-on
  float t = -o.z / d.z;
  Vec3 p = o + d * t;
  local = {p.x, p.y};
  worldHit = world.MultiplyPoint(p);
  return true;
}

}  // namespace

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
  out.clear();
  if (!_world) return;
  World::Scope scope(*_world);
  std::vector<detail::WalkUnit> units;
  detail::WalkCanvases(*_world, OnScreen, units, true);
  int depth = 0;
  for (const auto& u : units) depth += static_cast<int>(u.items.size());
  for (auto ui = units.rbegin(); ui != units.rend(); ++ui) {
    for (auto it = ui->items.rbegin(); it != ui->items.rend(); ++it) {
      --depth;
      const detail::WalkItem& item = *it;
      Graphic* g = item.graphic;
      if (!g->raycastTarget || !item.blocksRaycasts) continue;
      if (item.clipped && !item.clip.Contains(screen)) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      Vec2 local;
      Vec3 worldHit;
      if (!LocalPoint(*ui, item.world, screen, local, worldHit)) continue;
      if (!rt->rect().Contains(local) || !g->IsRaycastLocationValid(local)) continue;
      RaycastResult r;
      r.gameObject = g->gameObject();
      r.graphic = g;
      r.camera = ui->camera;
      r.screenPosition = screen;
      r.worldPosition = worldHit;
      r.sortingOrder = ui->sortingOrder;
      r.depth = depth;
      out.push_back(r);
    }
  }
}

}  // namespace engine::ui
