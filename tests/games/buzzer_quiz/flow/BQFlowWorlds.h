#pragma once
// Three seats of the buzzer quiz: the owner, a player and an observer.

#include "engine/Event.h"
#include "support/SessionWorlds.h"

namespace buzzer_quiz::testing {

using testsupport::Current;
using testsupport::Seat;
using testsupport::StateOf;

class BQFlowWorlds : public testsupport::SessionWorlds {
 public:
  BQFlowWorlds();

  Seat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
       player = testsupport::MakeSeat("player"),
       observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);
};

}  // namespace buzzer_quiz::testing
