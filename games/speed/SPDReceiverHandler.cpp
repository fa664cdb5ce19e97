/*
 * Looks channel names up in the table that SPDMainScene also dispatches by.
 */
#include "games/speed/SPDReceiverHandler.h"

#include "games/speed/SPDChannels.h"

namespace speed {

std::optional<Constants::NetworkDataType> SPDReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

}  // namespace speed
