#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace common::ui::dialog {

// A dialog over a shield that is not stacked: it animates itself in and out, runs its opener's
// callback once the window has gone and destroys itself.
class SelfClosingDialog : public engine::Behaviour {
 public:
  // Set by the template before the object wakes.
  engine::Ref<UIAnimation> _shield, _window;

  // Bound to the dialog's buttons.
  void OnClickClose();

 protected:
  // Plays the opening clips and keeps `onClickClose` for when the closing clip ends.
  void PlayOpen(std::function<void()> onClickClose);

 private:
  std::function<void()> _onClickClose;
  bool _closing = false;
};

}  // namespace common::ui::dialog
