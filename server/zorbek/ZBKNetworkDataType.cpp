/*
 * Converts the barrel game's message kinds to names and back through one table. A kind's number is
 * the index of its name, so kNames must keep the enum's order and length.
 */
#include "server/zorbek/ZBKNetworkDataType.h"

#include <array>

namespace zorbek {

namespace {
constexpr std::array<std::string_view, 19> kNames = {
    "None",
    "Server",
    "Ready",
    "Create",
    "RequestGameData",
    "SendGameData",
    "SelectHole",
    "StartStabbing",
    "StopStabbing",
    "CancelStabbing",
    "EndStabbing",
    "NextUser",
    "UpdateGameData",
    "OpenThemeConfirmDialog",
    "ThemeConfirmDialogReturn",
    "ThemeConfirmDialogDecision",
    "Result",
    "Restart",
    "systemSessionUpdate",
};
}  // namespace

std::string_view ToString(NetworkDataType type) {
  auto i = static_cast<int32_t>(type);
  return (i >= 0 && i < static_cast<int32_t>(kNames.size())) ? kNames[i] : std::string_view{};
}

// Case counts: "systemSessionUpdate" gives 18, but with a capital S it gives nothing.
std::optional<NetworkDataType> NetworkDataTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<NetworkDataType>(i);
  return std::nullopt;
}

}  // namespace zorbek
