#pragma once
#include <optional>
#include <string_view>

#include "games/loomlet/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace loomlet {

// Hands the game's pushes to the scene root by the channel table; a drawing event's kind is
// read from its message there.
class LMReceiverHandler
    : public common::GameReceiverHandler<LMReceiverHandler, Constants::NetworkDataType> {
 public:
  static std::optional<Constants::NetworkDataType> ToType(std::string_view channel);
};

}  // namespace loomlet
