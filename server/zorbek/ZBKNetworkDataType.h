#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zorbek {

// The barrel game's message kinds; each value's name is its command channel in both
// directions. The game's Constants names this type as Constants::NetworkDataType.
enum class NetworkDataType : int32_t {
  None = 0,
  Server = 1,
  Ready = 2,
  Create = 3,
  RequestGameData = 4,
  SendGameData = 5,
  SelectHole = 6,
  StartStabbing = 7,
  StopStabbing = 8,
  CancelStabbing = 9,
  EndStabbing = 10,
  NextUser = 11,
  UpdateGameData = 12,
  OpenThemeConfirmDialog = 13,
  ThemeConfirmDialogReturn = 14,
  ThemeConfirmDialogDecision = 15,
  Result = 16,
  Restart = 17,
  systemSessionUpdate = 18,
};

// The value's name; the empty text for a number that names no value.
std::string_view ToString(NetworkDataType type);
// The value whose name is exactly `name`.
std::optional<NetworkDataType> NetworkDataTypeFromName(std::string_view name);

}  // namespace zorbek
