/*
 * Turns the on-screen buttons into events and shows the controls that fit the player's role. A
 * held control is kept as state and sent again on every Update until it is released, so listeners
 * get a stream of events rather than one press.
 */
#include "games/tank_coop/tank/TBCControllPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/kit/UiKit.h"

namespace tank_coop {

void TBCControllPanel::SetGroups(engine::GameObject* tank, engine::GameObject* turret,
                                 engine::GameObject* both) {
  _groups = {engine::Ref<engine::GameObject>(tank), engine::Ref<engine::GameObject>(turret),
             engine::Ref<engine::GameObject>(both)};
}

void TBCControllPanel::Init(Mode mode) {
  _mode = mode;
  // The groups are stored in the order of the Mode values, so Turret (1) shows the second one.
  for (size_t i = 0; i < _groups.size(); ++i)
    if (_groups[i]) _groups[i]->SetActive(static_cast<int32_t>(i) == static_cast<int32_t>(mode));
}

std::string TBCControllPanel::ShotsText(int32_t shots) {
  return common::kit::Translate("tank_shots", {std::to_string(shots)});
}

void TBCControllPanel::SetShots(int32_t shots) {
  if (_shotsText) _shotsText->SetText(ShotsText(shots));
}

void TBCControllPanel::Update() {
  if (_held != ControllType::None) OnHoldButton(_held);
}

}  // namespace tank_coop
