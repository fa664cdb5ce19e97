#pragma once
#include <functional>
#include <memory>
#include <string>

#include "games/martial/flow/Constants.h"
#include "server/Network.h"

namespace martial {

// Martial's commands on the game server's general command channel: the requests to the
// session's owner ("Server") and the owner's commands to every member.
class MAR_NetworkWrapper {
 public:
  using Callback = std::function<void(const std::shared_ptr<Network>&)>;
  // The value of "network_data_type" in a request to the owner.
  static constexpr const char* NetworkDataTypeKey = "network_data_type";

  // The command of `type` with no message.
  static void SendGameData(Constants::NetworkDataType type, bool isSendDummyWebSocket,
                           Callback onComplete = {});
  // The command of `type` with `data` (JSON text) as its message; with isSendDummyWebSocket a
  // successful command is also handed to the local receiver as if pushed.
  static void SendGameData(Constants::NetworkDataType type, const std::string& data,
                           bool isSendDummyWebSocket, Callback onComplete = {});

  // Asks the owner to cancel or retry the matchmaking; the owner's own request is delivered to
  // itself once the server accepted it, so it need not wait for the relay.
  static void MARCancelMatching(Callback onComplete = {});
  static void MARRetryMatching(Callback onComplete = {});

  // {"network_data_type":n}, without spaces.
  static std::string ServerMessage(Constants::NetworkDataType requested);

 private:
  static void RequestToOwner(Constants::NetworkDataType requested, Callback onComplete);
};

}  // namespace martial
