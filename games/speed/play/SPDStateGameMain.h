#pragma once
#include "engine/Event.h"
#include "frame/states/StateBase.h"
#include "games/speed/data/SPDGameData.h"

namespace speed {

// The game: seats, cards and HUD from the record, the start animation and the clock, and a
// request for the state whenever no record has come for the master's interval.
class SPDStateGameMain : public StateBase {
 public:
  // Starts the clock (its zero from the record unless useCurrentTime) and the poll.
  void InitSub(bool useCurrentTime);
  void changeGameDataListener(const SPDGameData& record);
  bool IsClockStarted() const { return _clockStarted; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Poll();

  engine::Connection _dataConnection;
  bool _clockStarted = false;
  // Counts entries, so that a start animation of an earlier entry starts no clock.
  int _entry = 0;
};

}  // namespace speed
