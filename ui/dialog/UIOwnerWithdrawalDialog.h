#pragma once
#include <functional>
#include <utility>

#include "ui/dialog/SelfClosingDialog.h"

namespace common::ui::dialog {

// The older fixed-text owner-withdrawal alert: an alert without keys, variants or extra button.
class UIOwnerWithdrawalDialog : public SelfClosingDialog {
 public:
  void Open(std::function<void()> onClickClose = {}) { PlayOpen(std::move(onClickClose)); }
};

}  // namespace common::ui::dialog
