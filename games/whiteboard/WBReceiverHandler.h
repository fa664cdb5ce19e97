#pragma once
#include <optional>
#include <string_view>

#include "server/GameReceiverHandler.h"
#include "server/whiteboard/Constants.h"

namespace whiteboard {

// The whiteboard's push channels: every event arrives on "WhiteboardEvent" (its kind is in
// the message), and "WhiteboardUnifyRequest" is only logged. A resync (the socket reopened,
// or the application came back) reads the whole history again.
class WBReceiverHandler
    : public common::GameReceiverHandler<WBReceiverHandler, Constants::NetworkDataType> {
 public:
  static std::optional<Constants::NetworkDataType> ToType(std::string_view channel);
};

}  // namespace whiteboard
