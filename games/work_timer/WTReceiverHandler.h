#pragma once
#include <optional>
#include <string_view>

#include "games/work_timer/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace work_timer {

// Hands the work timer's pushes, by its channel table, unchanged to the main state.
class WTReceiverHandler
    : public common::GameReceiverHandler<WTReceiverHandler, Constants::NetworkDataType> {
 public:
  static std::optional<Constants::NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(Constants::NetworkDataType type);
};

}  // namespace work_timer
