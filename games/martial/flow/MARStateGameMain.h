#pragma once
#include "frame/states/StateBase.h"

namespace martial {

// The one game screen of martial: makes the match controller under its UI root and the game
// controller under itself, then launches the match, which the state machine drives from there.
class MARStateGameMain : public StateBase {
 protected:
  void OnStartAnimationComplete() override;
};

}  // namespace martial
