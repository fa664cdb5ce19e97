#pragma once
// Three seats of the buzzer quiz: the owner, a player and an observer.

#include "engine/Event.h"
#include "support/BQSessionWorlds.h"

namespace buzzer_quiz::testing {

class BQFlowWorlds : public BQSessionWorlds {
 public:
  BQFlowWorlds();

  Seat owner, player, observer;
};

}  // namespace buzzer_quiz::testing
