#pragma once
#include "engine/Behaviour.h"
#include "platform/realtime/RoomCallbacks.h"

namespace platform {

class NetworkView;
class RoomClient;

// Base of behaviours that take the room client's callbacks: registered while enabled. On a
// networked object, OnInstantiated runs on every client once the object's view is set up.
class RoomBehaviour : public engine::Behaviour, public RoomCallbacks {
 public:
  virtual void OnInstantiated(NetworkView& view) {}

 protected:
  RoomClient& Client() const;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
