/*
 * Looks a channel name up as a message kind, treating None like an unknown name.
 */
#include "games/zorbek/net/ZBKReceiverHandler.h"

namespace zorbek {

std::optional<Constants::NetworkDataType> ZBKReceiverHandler::ToType(std::string_view channel) {
  auto kind = NetworkDataTypeFromName(channel);
  if (!kind || *kind == Constants::NetworkDataType::None) return std::nullopt;
  return kind;
}

}  // namespace zorbek
