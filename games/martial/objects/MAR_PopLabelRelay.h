#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace martial {

// Sits on the game controller's object: each item worth more than one that is taken pops its
// worth there, from the pop-label template.
class MAR_PopLabelRelay : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection _pop;
};

}  // namespace martial
