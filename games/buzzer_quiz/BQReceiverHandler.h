#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "games/buzzer_quiz/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace buzzer_quiz {

// Turns the push channels of the buzzer quiz into the game's channel enum, by the game's
// channel table, and hands each message on, unchanged, to the game's listeners (the scene
// root first, then the states).
class BQReceiverHandler
    : public common::GameReceiverHandler<BQReceiverHandler, Constants::NetworkDataType> {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  // The channel's type, or none for a channel that is not the game's.
  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);
};

}  // namespace buzzer_quiz
