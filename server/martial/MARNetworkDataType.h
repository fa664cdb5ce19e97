#pragma once
#include <cstdint>
#include <string_view>

namespace martial {

// Martial's matching message kinds; each value's name is its command channel. The game's
// Constants names this type as Constants::NetworkDataType.
enum class NetworkDataType : int32_t {
  None = 0,
  Server = 1,
  CancelMatching = 2,
  RetryMatching = 3,
  MartialUsersUpdated = 4,
};

// The value's name; the empty text for a number that names no value.
inline std::string_view ToString(NetworkDataType type) {
  switch (type) {
    case NetworkDataType::None:
      return "None";
    case NetworkDataType::Server:
      return "Server";
    case NetworkDataType::CancelMatching:
      return "CancelMatching";
    case NetworkDataType::RetryMatching:
      return "RetryMatching";
    case NetworkDataType::MartialUsersUpdated:
      return "MartialUsersUpdated";
  }
  return {};
}

}  // namespace martial
