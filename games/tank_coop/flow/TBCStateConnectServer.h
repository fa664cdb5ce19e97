#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/states/StateBase.h"

namespace tank_coop {

class TBCPhotonDummyUI;

// The debug matching panel: connects, matches, and moves on once every matched player is ready.
class TBCStateConnectServer : public StateBase {
 public:
  engine::Ref<TBCPhotonDummyUI> _photonDummyUI;

 protected:
  void OnEnable() override;
  void OnDisable() override { _waitForReady.Stop(); }

 private:
  void OnMatch();
  engine::RoutineHandle _waitForReady;
};

}  // namespace tank_coop
