/*
 * Maps a push channel's name to a message kind by comparing it with each listed kind's own name.
 */
#include "games/martial/flow/MAR_ReceiverHandler.h"

namespace martial {

Constants::NetworkDataType MAR_ReceiverHandler::GetNetworkDataTypeByChannel(
    std::string_view channel) {
  using T = Constants::NetworkDataType;
  // A new kind must be added to this list, or its channel maps to None and ToType reports no kind.
  for (T type : {T::Server, T::CancelMatching, T::RetryMatching, T::MartialUsersUpdated})
    if (ToString(type) == channel) return type;
  return T::None;
}

std::optional<Constants::NetworkDataType> MAR_ReceiverHandler::ToType(std::string_view channel) {
  Constants::NetworkDataType type = GetNetworkDataTypeByChannel(channel);
  if (type == Constants::NetworkDataType::None) return std::nullopt;
  return type;
}

}  // namespace martial
