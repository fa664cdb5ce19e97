/*
 * Plays a dialog in and out. PlayOpen ties the callback and the destruction to the end of the
 * window's closing clip, and OnClickClose starts the closing clips on the first press only.
 */
#include "ui/dialog/SelfClosingDialog.h"

#include <utility>

#include "engine/GameObject.h"

namespace common::ui::dialog {

void SelfClosingDialog::PlayOpen(std::function<void()> onClickClose) {
  _onClickClose = std::move(onClickClose);
  if (_shield) _shield->PlayEnableAnimation();
  if (!_window) return;
  _window->PlayEnableAnimation();
  engine::Ref<SelfClosingDialog> self(this);
  _window->_disableComplete = [self] {
    if (!self || self->IsDestroying()) return;
    // Taken once: the callback must not run again if the clip's event came twice.
    auto onClose = std::move(self->_onClickClose);
    self->_onClickClose = {};
    if (onClose) onClose();
    // Tested again because the callback may itself have destroyed the dialog.
    if (self) engine::Destroy(self->gameObject());
  };
}

void SelfClosingDialog::OnClickClose() {
  if (_closing) return;
  _closing = true;
  if (_shield) _shield->PlayDisableAnimation();
  if (_window) _window->PlayDisableAnimation();
}

}  // namespace common::ui::dialog
