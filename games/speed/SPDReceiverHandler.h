#pragma once
#include <optional>
#include <string_view>

#include "games/speed/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace speed {

// Turns Speed's push channels into their kinds and hands each message on unchanged.
class SPDReceiverHandler
    : public common::GameReceiverHandler<SPDReceiverHandler, Constants::NetworkDataType> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  static std::optional<NetworkDataType> ToType(std::string_view channel);
};

}  // namespace speed
