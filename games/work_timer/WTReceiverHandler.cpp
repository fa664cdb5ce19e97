/*
 * Both lookups, channel to kind and kind to name, read the one table in WTChannels.h, so they
 * cannot disagree.
 */
#include "games/work_timer/WTReceiverHandler.h"

#include "games/work_timer/WTChannels.h"

namespace work_timer {

std::optional<Constants::NetworkDataType> WTReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

std::string_view WTReceiverHandler::TypeName(Constants::NetworkDataType type) {
  return Channels().Name(type);
}

}  // namespace work_timer
