/*
 * Keeps a list of weighted targets and reduces it to one centre and one bounding box. IsEmpty and
 * Bounds skip the same members, those gone or without positive weight, so IsEmpty is true exactly
 * when Bounds fails.
 */
#include "engine/render/CameraTargetGroup.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine::render {

void CameraTargetGroup::AddMember(GameObject* target, float weight, float radius) {
  // Adding a present member again changes nothing, not even its weight or radius.
  if (!target || FindMember(target) >= 0) return;
  m_Targets.push_back({Ref<GameObject>(target), weight, radius});
}

void CameraTargetGroup::RemoveMember(GameObject* target) {
  std::erase_if(m_Targets, [target](const Target& t) { return t.target.Get() == target; });
}

int CameraTargetGroup::FindMember(const GameObject* target) const {
  for (size_t i = 0; i < m_Targets.size(); ++i)
    if (m_Targets[i].target.Get() == target) return static_cast<int>(i);
  return -1;
}

bool CameraTargetGroup::IsEmpty() const {
  return std::none_of(m_Targets.begin(), m_Targets.end(),
                      [](const Target& t) { return t.target && t.weight > 0; });
}

bool CameraTargetGroup::Bounds(Vec2& centre, Rect& box) const {
  float total = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Vec2 sum;
  for (const Target& t : m_Targets) {
    // Written as a negation so that a NaN weight is skipped too.
    if (!t.target || !(t.weight > 0)) continue;
    Vec3 p = t.target->transform().Position();
    sum = sum + Vec2{p.x, p.y} * t.weight;
    // Counted weights are positive, so a zero total marks the first one. It starts the box;
    // growing from the zeros instead would always take in the world origin.
    if (total == 0) {
      x0 = p.x - t.radius, x1 = p.x + t.radius, y0 = p.y - t.radius, y1 = p.y + t.radius;
    } else {
      x0 = std::min(x0, p.x - t.radius), x1 = std::max(x1, p.x + t.radius);
      y0 = std::min(y0, p.y - t.radius), y1 = std::max(y1, p.y + t.radius);
    }
    total += t.weight;
  }
  // The caller's centre and box stay untouched on failure.
  if (total <= 0) return false;
  // Weight 1 at x = 0 and weight 3 at x = 8 give 24 / 4 = 6. The box ignores weights: with radius
  // 1 it spans -1 to 9.
  centre = sum * (1 / total);
  box = Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace engine::render
