#pragma once
#include <string>

#include "engine/Event.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_HostMessages.h"
#include "rooms/PhotonScene.h"

namespace martial {

// Martial's scene root: the realtime scene base, the title-loading state first, the room
// service's application id, the host's matchmaking messages and the martial debug items.
class MARMainScene : public common::PhotonScene<MARMainScene> {
 public:
  // A martial host message (each type also names its channel).
  void ReceiverListener(Constants::NetworkDataType type, const std::string& data);

  MAR_HostMessages hostMessages;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Connection _onReceive;
};

}  // namespace martial
