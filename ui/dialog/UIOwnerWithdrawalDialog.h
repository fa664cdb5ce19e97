#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace common::ui::dialog {

// The older fixed-text owner-withdrawal alert: an alert without keys, variants or extra button.
class UIOwnerWithdrawalDialog : public engine::Behaviour {
 public:
  engine::Ref<UIAnimation> _shield, _window;

  void Open(std::function<void()> onClickClose = {});
  void OnClickClose();

 private:
  std::function<void()> _onClickClose;
  bool _closing = false;
};

}  // namespace common::ui::dialog
