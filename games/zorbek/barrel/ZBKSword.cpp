/*
 * Colours a sword by swapping the material of its first mesh; without materials or a mesh it keeps
 * its look.
 */
#include "games/zorbek/barrel/ZBKSword.h"

#include "engine/GameObject.h"
#include "engine/scene3d/MeshRenderer.h"

void ZBKSword::Init(int32_t swordID) {
  if (_materials.empty()) return;
  auto* renderer = gameObject()->GetComponentInChildren<engine::scene3d::MeshRenderer>(true);
  if (!renderer) return;
  const auto n = static_cast<int32_t>(_materials.size());
  // With four materials, ids 1 and 5 both give index 0. Adding n keeps id 0 in range, at index 3.
  const int32_t index = ((swordID - 1) % n + n) % n;
  renderer->SetMaterial(_materials[static_cast<size_t>(index)]);
}
