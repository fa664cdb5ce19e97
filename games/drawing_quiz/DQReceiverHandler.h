#pragma once
#include <optional>
#include <string_view>

#include "games/drawing_quiz/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace drawing_quiz {

// Turns the drawing quiz's push channels into its message kinds, by the game's channel table,
// and hands each message on, unchanged, to the game's listeners in the order they were added.
class DQReceiverHandler
    : public common::GameReceiverHandler<DQReceiverHandler, Constants::NetworkDataType> {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);
};

}  // namespace drawing_quiz
