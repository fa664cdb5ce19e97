/*
 * Turns the map into a field and keeps supplies on it through a timed routine. CreateField has to
 * come first, because free cells are read from the map data the builder holds. Each drop picks a
 * free floor cell, spawns a networked supply there and remembers it, which blocks that cell for
 * later drops until the item is gone.
 */
#include "games/tank_coop/field/TBCFieldManager.h"

#include <algorithm>
#include <random>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/field/TBCItemBase.h"
#include "games/tank_coop/map/TiledLoader.h"
#include "games/tank_coop/map/TiledMapBuilder.h"
#include "platform/realtime/RoomClient.h"

namespace tank_coop {

bool TBCFieldManager::CreateField() {
  common::TiledMapBuilder* builder = common::TiledMapBuilder::Instance();
  auto map = common::TiledLoader::Load(kMapPath);
  if (!builder || !map) return false;
  builder->Build(*map);
  return true;
}

std::vector<GridPos> TBCFieldManager::GetSpaceList(bool ignoreItems) const {
  std::vector<GridPos> cells;
  common::TiledMapBuilder* builder = common::TiledMapBuilder::Instance();
  if (!builder || !builder->MapData()) return cells;
  const auto& map = *builder->MapData();
  for (int32_t x = 0; x < map.width; ++x) {
    for (int32_t y = 0; y < map.height; ++y) {
      if (builder->GetTileId(x, y, 0) != static_cast<int32_t>(Constants::TileId::Floor)) continue;
      GridPos cell{x, y};
      bool taken = !ignoreItems && std::any_of(_items.begin(), _items.end(), [&](const auto& item) {
        return item && item->GridPosition() == cell;
      });
      if (!taken) cells.push_back(cell);
    }
  }
  return cells;
}

std::optional<GridPos> TBCFieldManager::GetSpaceRandomInField() const {
  std::vector<GridPos> cells = GetSpaceList(false);
  // This check also protects cells.size() - 1 below, which would wrap round to a huge value at 0.
  if (cells.empty()) return std::nullopt;
  static thread_local std::mt19937 random{std::random_device{}()};
  return cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(random)];
}

bool TBCFieldManager::DropSupply() {
  // References to destroyed items test false; they are removed before counting, or they would use
  // up the three places.
  _items.erase(std::remove_if(_items.begin(), _items.end(), [](const auto& i) { return !i; }),
               _items.end());
  if (_items.size() >= kMaxItems) return false;
  std::optional<GridPos> cell = GetSpaceRandomInField();
  if (!cell) return false;
  // Cell (3, 4) becomes (6, 0.1, -8); 0.1 is the height at which a floor tile's box ends.
  engine::Vec3 at{Constants::GridSize * static_cast<float>(cell->x), 0.1f,
                  -Constants::GridSize * static_cast<float>(cell->y)};
  engine::GameObject* object =
      platform::RoomClient::Of(world()).InstantiateRoomObject(TBCSupplyShots::kTemplate, at, {});
  auto* item = object ? object->GetComponent<TBCItemBase>() : nullptr;
  if (!item) return false;
  item->SetGridPosition(*cell);
  _items.emplace_back(item);
  return true;
}

void TBCFieldManager::StartSupplyShots() {
  // Ends a loop that is already running, so two never drop side by side.
  StopSupplyShots();
  // The object comes in as a parameter because a capture would die with the temporary lambda while
  // the coroutine goes on. The first drop is immediate.
  _supplyLoop = StartRoutine([](TBCFieldManager* self) -> engine::Routine {
    while (true) {
      self->DropSupply();
      co_await engine::WaitSeconds{kSupplyIntervalSeconds};
    }
  }(this));
}

void TBCFieldManager::StopSupplyShots() { _supplyLoop.Stop(); }

void TBCFieldManager::RemoveItemWithViewID(int32_t viewId) {
  for (auto it = _items.begin(); it != _items.end(); ++it) {
    if (!*it || !(*it)->View() || (*it)->View()->ViewId() != viewId) continue;
    // Read before the erase, which invalidates the iterator.
    platform::NetworkView* view = (*it)->View();
    _items.erase(it);
    platform::RoomClient::Of(world()).Destroy(view);
    return;
  }
}

}  // namespace tank_coop
