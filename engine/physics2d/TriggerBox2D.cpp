/*
 * Joins a box to its world's 2D physics while it is enabled and gives the corners of its area.
 */
#include "engine/physics2d/TriggerBox2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::physics2d {

void TriggerBox2D::Corners(Vec2 out[4]) const {
  if (auto* rect = GetComponent<ui::RectTransform>()) {
    Vec3 c[4];
    rect->GetWorldCorners(c);
    for (int i = 0; i < 4; ++i) out[i] = {c[i].x, c[i].y};
    return;
  }
  // With no rectangle the four corners coincide at the node, a box of no size.
  Vec3 p = transform().Position();
  for (int i = 0; i < 4; ++i) out[i] = {p.x, p.y};
}

void TriggerBox2D::OnEnable() { Physics2D::Of(World::Current()).Add(*this); }

void TriggerBox2D::OnDisable() {
  if (_body) Physics2D::Of(World::Current()).Remove(*this);
}

// With no body left there is nothing to remove.
void TriggerBox2D::OnDestroy() {
  if (_body) Physics2D::Of(World::Current()).Remove(*this);
}

}  // namespace engine::physics2d
