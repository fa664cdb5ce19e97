#pragma once
#include <functional>

#include "engine/Event.h"
#include "platform/realtime/RoomBehaviour.h"

namespace tank_coop {

// A button that leaves the room; once the room is left it tells its listener.
class PhotonLeaveRoomUI : public platform::RoomBehaviour {
 public:
  void Init(std::function<void()> onLeft) { _onLeft = std::move(onLeft); }
  void OnClick();

 protected:
  void Start() override;
  void OnLeftRoom() override;

 private:
  std::function<void()> _onLeft;
  engine::Connection _click;
};

}  // namespace tank_coop
