#pragma once
#include <cstdint>

namespace martial {

// The phases of a match as the room key "ste" carries them; the match controller names them
// MAR_UIController::State.
enum class MAR_MatchState : int32_t {
  Launch = 0,
  Enter = 1,
  ModeSelected = 2,
  LoadPlayerIcons = 3,
  MatchFixed = 4,
  RoleAssignment = 5,
  RoleAssigned = 6,
  RoleFixed = 7,
  Clear = 8,
  Standby = 9,
  Go = 10,
  Result = 11,
  Score = 12,
  MatchResult = 13,
  ScoreOne = 14,
  Retry = 15,
};

}  // namespace martial
