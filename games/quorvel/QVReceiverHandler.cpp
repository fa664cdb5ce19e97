/*
 * Answers channel and kind lookups from the scene's own channel table; None is named by hand,
 * having no row there.
 */
#include "games/quorvel/QVReceiverHandler.h"

#include "games/quorvel/QVChannels.h"

namespace quorvel {

std::optional<Constants::NetworkDataType> QVReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

std::string_view QVReceiverHandler::TypeName(NetworkDataType type) {
  if (type == NetworkDataType::None) return "None";
  return Channels().Name(type);
}

}  // namespace quorvel
