#include "frame/util/TouchUtil.h"

#include "engine/input/Touches.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace common {

namespace {
const engine::input::Touch* FirstTouch() {
  auto& touches = engine::input::Touches::Current();
  return touches.Count() > 0 ? &touches.Get(0) : nullptr;
}
}  // namespace

int TouchUtil::GetTouch() {
  const auto* t = FirstTouch();
  return t ? static_cast<int>(t->phase) : -1;
}

engine::Vec3 TouchUtil::GetTouchPosition() {
  const auto* t = FirstTouch();
  return t ? engine::Vec3{t->position.x, t->position.y, 0} : engine::Vec3{0, 0, 0};
}

engine::Vec3 TouchUtil::GetTouchWorldPosition(const engine::render::Camera* camera, float z) {
  engine::Vec3 p = GetTouchPosition();
  if ((p.x == 0 && p.y == 0 && p.z == 0) || !camera) return {0, 0, 0};
  engine::Vec3 w = camera->ScreenToWorldPoint({p.x, p.y});
  // Orthographic: depth only moves the point along the view axis.
  w.z += z;
  return w;
}

bool TouchUtil::IsPointerOverGameObject() {
  const auto* t = FirstTouch();
  return t && engine::ui::EventSystem::Current().IsPointerOverGameObject(t->fingerId);
}

}  // namespace common
