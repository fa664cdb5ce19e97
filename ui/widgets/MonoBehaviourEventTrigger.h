#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace common {

// Raises designer-set events when it starts and when its object is destroyed.
class MonoBehaviourEventTrigger : public engine::Behaviour {
 public:
  engine::Event<> onStart;
  engine::Event<> onDestroy;

 protected:
  void Start() override { onStart(); }
  void OnDestroy() override { onDestroy(); }
};

}  // namespace common
