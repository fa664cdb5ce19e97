#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/tank_coop/tank/TBCTankBase.h"

namespace tank_coop {

class TBCItemBase;

// Builds the field, finds free floor cells and, on the master, keeps up to three supplies on it.
class TBCFieldManager : public SingletonMonoBehaviour<TBCFieldManager> {
 public:
  static constexpr const char* kMapPath = "Test/tankcoop001";
  static constexpr double kSupplyIntervalSeconds = 30;
  static constexpr size_t kMaxItems = 3;

  // Loads and builds the map; false (no field) when it cannot be read.
  bool CreateField();
  void StartSupplyShots();
  void StopSupplyShots();
  // One tick of the supply loop: drops a supply when fewer than three lie on the field.
  bool DropSupply();
  // Floor cells in column-major scan order, without those an item lies on unless ignored.
  std::vector<GridPos> GetSpaceList(bool ignoreItems) const;
  std::optional<GridPos> GetSpaceRandomInField() const;
  void RemoveItemWithViewID(int32_t viewId);
  size_t ItemCount() const { return _items.size(); }
  // True for the first claim of a supply on this client; later claims of it give nothing.
  bool ClaimSupply(int32_t viewId) { return _claimedSupplies.insert(viewId).second; }

 protected:
  void OnDisable() override { StopSupplyShots(); }

 private:
  std::vector<engine::Ref<TBCItemBase>> _items;
  std::set<int32_t> _claimedSupplies;
  engine::RoutineHandle _supplyLoop;
};

}  // namespace tank_coop
