#include "games/tank_coop/flow/PhotonLeaveRoomUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "platform/realtime/RoomClient.h"

namespace tank_coop {

void PhotonLeaveRoomUI::Start() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    _click = button->onClick.Connect([this] { OnClick(); });
}

void PhotonLeaveRoomUI::OnClick() {
  // Out of a room already (the room ended under us): go on as if it had just been left.
  if (!Client().LeaveRoom()) OnLeftRoom();
}

void PhotonLeaveRoomUI::OnLeftRoom() {
  engine::Log::Info("Left Room");
  if (_onLeft) _onLeft();
}

}  // namespace tank_coop
