/*
 * Starts the screen with input off and its active views initialized; the shield is a separate
 * object, switched without touching the canvas group's input.
 */
#include "games/work_timer/views/WT_UI.h"

#include "engine/GameObject.h"
#include "games/work_timer/views/WT_UIBase.h"

namespace work_timer {

void WT_UI::Init() {
  SetInteractable(false);
  for (WT_UIBase* view : gameObject()->GetComponentsInChildren<WT_UIBase>(false)) view->Init();
}

void WT_UI::ShowShield() {
  if (_shield) _shield->SetActive(true);
}

void WT_UI::HideShield() {
  if (_shield) _shield->SetActive(false);
}

}  // namespace work_timer
