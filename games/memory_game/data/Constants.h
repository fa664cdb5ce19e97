#pragma once
#include <cstdint>

namespace memorygame {

// The memory game's enums; on the wire every enum is its integer value.
class Constants {
 public:
  // The push channels of the game.
  enum class NetworkDataType : int32_t {
    None = 0,
    Ready = 1,
    Create = 2,
    SelectCard = 3,
    Next = 4,
    UsersUpdated = 5,
    Destroyed = 6,
  };

  // The rules the owner sets: only the number of cards.
  enum class RuleType : int32_t { NumberOfCards = 0 };
};

}  // namespace memorygame
