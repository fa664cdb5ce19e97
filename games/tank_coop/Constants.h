#pragma once
#include <cstdint>

namespace tank_coop {

// The tank game's shared constants: tile ids, world units per cell, rendering layers and item
// kinds. Cell (x, y) lies at world position (GridSize * x, 0, -GridSize * y).
struct Constants {
  enum class TileId : int32_t { Floor = 2, Wall = 7 };
  static constexpr float GridSize = 2;
  enum class LayerId : int32_t { Model = 10, MyTank = 11, EnemyTank = 12 };
  enum class ItemType : int32_t { None = 0, SupplyShot = 1 };
};

}  // namespace tank_coop
