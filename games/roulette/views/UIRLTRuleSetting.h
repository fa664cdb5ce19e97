#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class UIAnimation;

namespace engine::ui {
class Button;
}

namespace roulette {

class RLTItemListScrollController;

// The rule-setting screen: the item list and the owner's decision button.
class UIRLTRuleSetting : public engine::Behaviour {
 public:
  engine::Ref<RLTItemListScrollController> _list;
  engine::Ref<UIAnimation> _decisionAnimation;
  engine::Ref<engine::ui::Button> _decisionButton;
  engine::Ref<engine::GameObject> _guestNotice;
  engine::Event<> _onDecision;

 protected:
  void Start() override;

 private:
  engine::Connection _click;
};

}  // namespace roulette
