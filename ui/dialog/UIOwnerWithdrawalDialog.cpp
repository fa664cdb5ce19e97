/*
 * Plays the shield and window in on opening and out on the first close press. When the window's
 * closing clip completes, the opener's callback is taken, run once, and the dialog destroys
 * itself.
 */
#include "ui/dialog/UIOwnerWithdrawalDialog.h"

namespace common::ui::dialog {

void UIOwnerWithdrawalDialog::Open(std::function<void()> onClickClose) {
  _onClickClose = std::move(onClickClose);
  if (_shield) _shield->PlayEnableAnimation();
  if (!_window) return;
  _window->PlayEnableAnimation();
  engine::Ref<UIOwnerWithdrawalDialog> self(this);
  _window->_disableComplete = [self] {
    if (!self || self->IsDestroying()) return;
    auto onClose = std::move(self->_onClickClose);
    self->_onClickClose = {};
    if (onClose) onClose();
    if (self) engine::Destroy(self->gameObject());
  };
}

void UIOwnerWithdrawalDialog::OnClickClose() {
  if (_closing) return;
  _closing = true;
  if (_shield) _shield->PlayDisableAnimation();
  if (_window) _window->PlayDisableAnimation();
}

}  // namespace common::ui::dialog
