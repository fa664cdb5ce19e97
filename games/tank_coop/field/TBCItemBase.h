#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/tank/TBCTankBase.h"
#include "platform/realtime/NetworkView.h"

namespace tank_coop {

// An item lying on the field, at a cell.
class TBCItemBase : public engine::Behaviour {
 public:
  Constants::ItemType Type() const { return _type; }
  GridPos GridPosition() const { return _gridPosition; }
  void SetGridPosition(GridPos cell) { _gridPosition = cell; }
  platform::NetworkView* View() {
    if (!_view) _view = gameObject()->GetComponent<platform::NetworkView>();
    return _view.Get();
  }

 protected:
  Constants::ItemType _type = Constants::ItemType::None;

 private:
  GridPos _gridPosition;
  engine::Ref<platform::NetworkView> _view;
};

// A supply of shots for the tank that touches it first.
class TBCSupplyShots : public TBCItemBase {
 public:
  static constexpr const char* kTemplate = "TBCSupplyShots";
  int32_t NumberOfShots = 3;

 protected:
  void Start() override { _type = Constants::ItemType::SupplyShot; }
};

}  // namespace tank_coop
