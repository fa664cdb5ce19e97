/*
 * Switches between two looks by activating one object and deactivating the other, skipping either
 * if unset.
 */
#include "ui/widgets/UINumberOfSelectButton.h"

void UINumberOfSelectButton::SetEnable() {
  if (_disableObj) _disableObj->SetActive(false);
  if (_enableObj) _enableObj->SetActive(true);
}

void UINumberOfSelectButton::SetDisable() {
  if (_disableObj) _disableObj->SetActive(true);
  if (_enableObj) _enableObj->SetActive(false);
}
