#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "games/martial/flow/Constants.h"
#include "server/GameReceiverHandler.h"

namespace martial {

// Turns the host's push channels of martial's matchmaking into martial's message kinds and hands
// each on, unchanged, to the scene's listeners. A channel that names no kind is dropped.
class MAR_ReceiverHandler
    : public common::GameReceiverHandler<MAR_ReceiverHandler, Constants::NetworkDataType> {
 public:
  static std::optional<Constants::NetworkDataType> ToType(std::string_view channel);
  // None for a channel that names no kind.
  static Constants::NetworkDataType GetNetworkDataTypeByChannel(std::string_view channel);

  // Handles a message exactly as if it had been pushed: the owner's own requests, and tests.
  void DummyReceiveData(const std::string& channel, const std::string& data) {
    receiverListener(channel, data);
  }
};

}  // namespace martial
