#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class UIAnimation;

namespace roulette {

// A roulette dialog: OK or a plain close plays its hide animation once; then the dialog learns
// which it was and destroys itself.
class RLTDialogBase : public engine::Behaviour {
 public:
  engine::Ref<UIAnimation> _animation;

  void OnClickOK() { Hide(true); }
  // Closes it as not confirmed.
  void Close() { Hide(false); }

 protected:
  // Once hidden, just before the dialog is destroyed.
  virtual void OnHidden(bool confirmed) = 0;
  void PlayShow();

 private:
  void Hide(bool confirmed);

  bool _closing = false;
};

}  // namespace roulette
