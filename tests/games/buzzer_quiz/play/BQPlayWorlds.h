#pragma once
// Three players and an observer of the buzzer quiz for the whole-game scenario.
#include <vector>

#include "support/SessionWorlds.h"

namespace buzzer_quiz::testing {

using testsupport::Current;
using testsupport::Seat;
using testsupport::StateOf;

using PlaySeat = Seat;

class BQPlayWorlds : public testsupport::SessionWorlds {
 public:
  // In-process: the local game server without sockets, on the seats' clock.
  explicit BQPlayWorlds(bool inProcess = false);

  std::vector<PlaySeat*> Players() { return {&owner, &second, &third}; }

  PlaySeat owner = testsupport::MakeSeat("owner", testsupport::SeatRole::Owner),
           second = testsupport::MakeSeat("second"), third = testsupport::MakeSeat("third"),
           observer = testsupport::MakeSeat("observer", testsupport::SeatRole::Observer);
};

}  // namespace buzzer_quiz::testing
