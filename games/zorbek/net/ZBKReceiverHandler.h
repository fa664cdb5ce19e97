#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "games/zorbek/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace zorbek {

// Turns push frames into the barrel game's message kinds (a channel is the kind's name) and
// hands each on, unchanged, to the game's listeners: the scene root's first, then the play
// state's. A channel that names no kind is dropped; later frames still arrive.
class ZBKReceiverHandler
    : public common::GameReceiverHandler<ZBKReceiverHandler, Constants::NetworkDataType> {
 public:
  static std::optional<Constants::NetworkDataType> ToType(std::string_view channel);

  // Handles a frame exactly as if it had been pushed: the owner's loop-back, and tests.
  void DummyReceiveData(const std::string& channel, const std::string& text) {
    receiverListener(channel, text);
  }
};

}  // namespace zorbek
