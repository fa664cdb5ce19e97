/*
 * Hooks the settings button up to the screen's own event once, however often Init runs, while each
 * Init call sets the button's visibility anew.
 */
#include "games/roulette/views/UIRLTMain.h"

#include "engine/ui/Button.h"

namespace roulette {

void UIRLTMain::Init(bool shown) {
  if (_settingsButton && !_click.Connected()) {
    engine::Ref<UIRLTMain> self(this);
    _click = _settingsButton->onClick.Connect([self] {
      if (self) self->_onSettings.Invoke();
    });
  }
  SetInteractable(shown);
}

void UIRLTMain::SetInteractable(bool shown) {
  if (_settingsButtonObject) _settingsButtonObject->SetActive(shown);
}

}  // namespace roulette
