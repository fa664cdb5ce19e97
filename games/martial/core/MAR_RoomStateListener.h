#pragma once

namespace martial {

// What the room-state table calls on the match controller when its keys change.
class MAR_RoomStateController {
 public:
  virtual ~MAR_RoomStateController() = default;
  virtual void UpdateStatus() = 0;
  virtual void UpdateEarn(int roleIndex) = 0;
  virtual void UpdateFixedScores() = 0;
};

// What the room-state table calls on the in-game HUD when its keys change.
class MAR_RoomStateHud {
 public:
  virtual ~MAR_RoomStateHud() = default;
  virtual void ResetTimeLimit() = 0;
  virtual void UpdateMeterLabel() = 0;
};

}  // namespace martial
