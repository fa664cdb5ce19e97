/*
 * Both directions of the mapping between channel names and enum values go through one table; only
 * None is named outside it.
 */
#include "games/memory_game/MGReceiverHandler.h"

#include "games/memory_game/MGChannels.h"

namespace memorygame {

std::optional<Constants::NetworkDataType> MGReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

std::string_view MGReceiverHandler::TypeName(NetworkDataType type) {
  if (type == NetworkDataType::None) return "None";
  return Channels().Name(type);
}

}  // namespace memorygame
