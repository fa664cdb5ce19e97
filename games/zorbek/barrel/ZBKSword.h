#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/scene3d/Material.h"

// Gives a sword its grip colour by its id.
class ZBKSword : public engine::Behaviour {
 public:
  std::vector<engine::scene3d::MaterialPtr> _materials;

  // The first mesh under the sword takes material (swordID - 1) modulo the materials.
  void Init(int32_t swordID);
};
