#pragma once
// Three players and an observer of the buzzer quiz for the whole-game scenario.
#include <vector>

#include "support/BQSessionWorlds.h"

namespace buzzer_quiz::testing {

using PlaySeat = Seat;

class BQPlayWorlds : public BQSessionWorlds {
 public:
  BQPlayWorlds();

  std::vector<PlaySeat*> Players() { return {&owner, &second, &third}; }

  PlaySeat owner, second, third, observer;
};

}  // namespace buzzer_quiz::testing
