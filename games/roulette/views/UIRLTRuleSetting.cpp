/*
 * Forwards a click on the decision button to _onDecision; without a button nothing is connected.
 */
#include "games/roulette/views/UIRLTRuleSetting.h"

#include "engine/ui/Button.h"

namespace roulette {

void UIRLTRuleSetting::Start() {
  if (!_decisionButton) return;
  engine::Ref<UIRLTRuleSetting> self(this);
  _click = _decisionButton->onClick.Connect([self] {
    if (self) self->_onDecision.Invoke();
  });
}

}  // namespace roulette
