/*
 * Looks up a roulette message kind's command channel in a table that follows the enum's order.
 */
#include "server/roulette/RLTNetworkDataType.h"

#include <array>

namespace roulette {

std::optional<std::string_view> ChannelOf(NetworkDataType type) {
  static constexpr std::array<std::string_view, 8> kChannels = {
      "RequestGameData", "SendGameData", "AddItem",       "RemoveItem",
      "EditItem",        "RuleDecision", "RouletteStart", "EditRule"};
  auto i = static_cast<int32_t>(type);
  // None (0) and SystemSessionUpdate (9) fall outside; AddItem (3) reads index 2.
  if (i < 1 || i > 8) return std::nullopt;
  return kChannels[static_cast<size_t>(i - 1)];
}

}  // namespace roulette
