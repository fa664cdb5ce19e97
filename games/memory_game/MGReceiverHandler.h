#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "games/memory_game/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace memorygame {

// Turns the memory game's push channels into its channel enum, by the game's channel table,
// and hands each message on, unchanged, to the scene root.
class MGReceiverHandler
    : public common::GameReceiverHandler<MGReceiverHandler, Constants::NetworkDataType> {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  // The channel's type, or none for a channel that is not the game's.
  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);
};

}  // namespace memorygame
