#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "games/martial/core/MAR_MatchState.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "platform/realtime/RoomValue.h"

namespace martial {

class MAR_Role;

// What the match flow asks of the screens it drives, beyond showing and hiding. A screen
// derives from the one it is; the controller holds it in the field of that name.

// The friend mode's mode choice.
class MAR_UIModeSelectorScreen : public MAR_UIBase {
 public:
  virtual void ResetLocalize() {}
  virtual void Reset(const std::vector<MAR_ModeData>& modes) = 0;
  // Plays the choice of mode, then next.
  virtual void Selected(const MAR_ModeData* mode, std::function<void()> next) = 0;
};

// Who fires which limb of which puppet.
class MAR_UIRoleAssignmentScreen : public MAR_UIBase {
 public:
  virtual void ResetLocalize() {}
  virtual void Reset(const MAR_ModeData* mode) = 0;
  // The players in the master's new order (none: the screen's own order).
  virtual void ResetPlayerIcons(const std::vector<int>* actorNumbers, bool refresh) = 0;
  virtual void Substitution(int actorA, int actorB) = 0;
};

// The local player's fixed role.
class MAR_UIRoleFixedScreen : public MAR_UIBase {
 public:
  virtual void Reset(MAR_Role* localRole) = 0;
};

// The round result.
class MAR_UIResultScreen : public MAR_UIBase {
 public:
  virtual void ResetLocalize() {}
  virtual void Reset() = 0;
  virtual void ResetBackgroundColor(engine::Color color) = 0;
};

// The match's running totals.
class MAR_UIScoreBoardScreen : public MAR_UIBase {
 public:
  virtual void ResetLocalize() {}
  virtual void Reset() = 0;
};

// The climb-down score of the local role.
class MAR_UIScoreOneScreen : public MAR_UIBase {
 public:
  virtual void ResetLocalize() {}
  virtual void Reset(MAR_Role* localRole) = 0;
};

// The versus mode's half of the flow, installed on the controller by the versus code.
class MAR_VersusFlow {
 public:
  virtual ~MAR_VersusFlow() = default;
  // The controller's launch in versus mode, after the backdrop shows.
  virtual void Launch() = 0;
  // The versus step of a new "ste" (the controller updates its current state afterwards).
  virtual void UpdateStatusVersusMode(MAR_MatchState state) = 0;
  // A versus play's finish signal has ended.
  virtual void OnFinished() = 0;
  // Event 100 for this client's team, after the dialog and the match result have hidden.
  virtual void VersusModeContinue() = 0;
};

}  // namespace martial
