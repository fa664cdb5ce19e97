#pragma once
#include <optional>
#include <string_view>

#include "games/roulette/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace roulette {

// Turns the roulette's push channels into its message kinds, by the game's channel table, and
// hands each message on, unchanged, to the game's listeners.
class RLTReceiverHandler
    : public common::GameReceiverHandler<RLTReceiverHandler, Constants::NetworkDataType> {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  // The channel's kind; none for a channel not in the table ("SystemSessionUpdate" among them:
  // the session update's channel starts with a lower-case letter).
  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);
};

}  // namespace roulette
