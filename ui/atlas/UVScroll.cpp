/*
 * Moves a raw image's uv rectangle at a speed per second: Awake takes the starting offset from the
 * picture, and Update adds speed times frame time and writes the position back, keeping the
 * rectangle's size.
 */
#include "ui/atlas/UVScroll.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace common {

void UVScroll::Awake() {
  if (!_targetMaterial) _targetMaterial = GetComponent<engine::ui::RawImage>();
  if (auto* target = _targetMaterial.Get()) offset = {target->uvRect().x, target->uvRect().y};
}

void UVScroll::Update() {
  const float dt = static_cast<float>(world().time().deltaTime);
  offset.x += _scrollX * dt;
  offset.y += _scrollY * dt;
  if (auto* target = _targetMaterial.Get()) {
    engine::Rect uv = target->uvRect();
    uv.x = offset.x;
    uv.y = offset.y;
    target->SetUVRect(uv);
  }
}

}  // namespace common
