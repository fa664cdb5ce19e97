#pragma once
#include "server/martial/MARNetworkDataType.h"

namespace martial {

// Martial's own constants: the analytics event, the versus win threshold and the host message
// kinds.
struct Constants {
  static constexpr const char* FIREBASE_EVENT_NAME = "dunvalo_view";
  static constexpr int DefaultVersusPointsNeededToWin = 3;
  using NetworkDataType = martial::NetworkDataType;

  // Points a team needs to win a versus match. Process-wide: a debug change outlives reloads
  // of the scene.
  static int VERSUS_POINTS_NEEDED_TO_WIN() { return _versusPointsNeededToWin; }
  static void SetVersusModePointsNeededToWin(int num) { _versusPointsNeededToWin = num; }

 private:
  static inline int _versusPointsNeededToWin = DefaultVersusPointsNeededToWin;
};

}  // namespace martial
