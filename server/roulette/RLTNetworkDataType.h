#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace roulette {

// The roulette's message kinds. The game's Constants names this type as
// Constants::NetworkDataType.
enum class NetworkDataType : int32_t {
  None = 0,
  RequestGameData = 1,
  SendGameData = 2,
  AddItem = 3,
  RemoveItem = 4,
  EditItem = 5,
  RuleDecision = 6,
  RouletteStart = 7,
  EditRule = 8,
  SystemSessionUpdate = 9,
};

// The command channel of values 1 to 8; nothing for the others.
std::optional<std::string_view> ChannelOf(NetworkDataType type);

}  // namespace roulette
