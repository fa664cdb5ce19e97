/*
 * Polls the button each frame and turns changes in its pressed state into Press and Release calls
 * on the panel.
 */
#include "games/tank_coop/flow/TBCHoldButton.h"

#include "engine/GameObject.h"
#include "games/tank_coop/tank/TBCControllPanel.h"

namespace tank_coop {

void TBCHoldButton::Update() {
  auto* button = gameObject()->GetComponent<engine::ui::Button>();
  TBCControllPanel* panel = TBCControllPanel::Instance();
  if (!button || !panel) return;
  bool pressed = button->IsPressed();
  if (pressed && !_holding) panel->Press(type);
  // Another button may have taken the panel since; its hold must survive this release.
  if (!pressed && _holding && panel->Held() == type) panel->Release();
  _holding = pressed;
}

void TBCHoldButton::OnDisable() {
  TBCControllPanel* panel = TBCControllPanel::Instance();
  if (_holding && panel && panel->Held() == type) panel->Release();
  _holding = false;
}

}  // namespace tank_coop
