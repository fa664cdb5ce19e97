/*
 * Switches the waiting text, hidden at Start until the loading sequence shows it; an unset object
 * is skipped.
 */
#include "frame/states/TitleLoadingViewBase.h"

void TitleLoadingViewBase::Start() { HideWaitPlayerText(); }

void TitleLoadingViewBase::ShowWaitPlayerText() {
  if (_waitPlayerTextObject) _waitPlayerTextObject->SetActive(true);
}

void TitleLoadingViewBase::HideWaitPlayerText() {
  if (_waitPlayerTextObject) _waitPlayerTextObject->SetActive(false);
}
