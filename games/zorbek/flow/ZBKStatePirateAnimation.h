#pragma once
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/states/StateBase.h"
#include "games/zorbek/data/ZBKGameData.h"

class ZBKVfxLose;

namespace zorbek {

// Every device plays the owner's drawn outcome of the last stab; the stabbing device then asks
// the owner for the next turn or reports the loser.
class ZBKStatePirateAnimation : public StateBase {
 public:
  // The debug menu's toggle that keeps the effect on screen and sends nothing.
  static constexpr const char* DebugToggleName = "POPUPテスト";
  // Until the owner's next state arrives, the request goes again at this interval: one lost
  // request must not hold every device in the effect.
  static constexpr double ResendSeconds = 1;

  engine::Ref<engine::GameObject> _debugButtonRoot;
  ZBKGamePopUpData _debugPopupData;

  static bool IsDebugToggleOn();
  // The four debug buttons under `parent`, bound to this state; they become the debug root.
  void BuildDebugButtons(engine::GameObject* parent);

  void OnClickDebugReset();
  void OnClickDebugPopup();
  void OnClickDebugFake();
  void OnClickDebugCustomize();

  int32_t RequestsSent() const { return _requestsSent; }
  ZBKVfxLose* LoseVfx() const { return _loseVfx.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Restart(const ZBKGamePopUpData& data);
  engine::Routine VfxCo();
  void next();
  void destroyLoseVfx();

  engine::Ref<ZBKVfxLose> _loseVfx;
  engine::RoutineHandle _vfxCo;
  int32_t _requestsSent = 0;
};

}  // namespace zorbek
