/*
 * Finds a push's kind by looking its channel up in the table.
 */
#include "games/loomlet/LMReceiverHandler.h"

#include "games/loomlet/LMChannels.h"

namespace loomlet {

std::optional<Constants::NetworkDataType> LMReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

}  // namespace loomlet
