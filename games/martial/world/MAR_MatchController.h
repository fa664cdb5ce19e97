#pragma once
#include <cstdint>

#include "platform/realtime/RoomTypes.h"
#include "platform/realtime/RoomValue.h"

namespace martial {

class MAR_HpBar;
class MAR_RoomProperties;
struct MAR_ModeData;

// What the world calls on the match controller (the screen flow's MAR_UIController). The
// world never sees the screens: the controller registers itself while it lives, and the world
// reaches it through Instance() (none while no controller is loaded; tests plug recorders).
class MAR_MatchController {
 public:
  virtual ~MAR_MatchController();

  static MAR_MatchController* Instance();
  // The implementation calls this when it wakes and SetInstance(nullptr) when it goes.
  static void SetInstance(MAR_MatchController* controller);

  virtual void Init() = 0;
  virtual void Launch() = 0;
  // This client has finished the current step (the per-actor done barrier).
  virtual void Done() = 0;
  // The round ends now, whatever its time says.
  virtual void FinishForce() = 0;
  // The local puppet reached the tutorial's end object.
  virtual void OnTutorial() = 0;
  virtual void HideLimbArcs() = 0;
  // A new hit-point bar for a puppet that registers; null when the HUD cannot make one.
  virtual MAR_HpBar* InstantiateUIHp() = 0;
  // A room event online (reliable); offline run here unless the receivers are the others only.
  virtual void RaiseEvent(uint8_t eventCode, platform::RoomValue payload,
                          platform::ReceiverGroup receivers) = 0;
  // The room-state table on the controller's object; null before Init.
  virtual MAR_RoomProperties* RoomProperties() = 0;
  // The mode of the match; null until the mode is fixed.
  virtual const MAR_ModeData* CurrentModeData() const = 0;
};

}  // namespace martial
