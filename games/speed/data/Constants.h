#pragma once
#include <cstdint>

namespace speed {

// Speed's constants and enums; on the wire every enum is its integer value.
class Constants {
 public:
  // Seconds from the record's start_time to the game clock's zero; clear times subtract it.
  static constexpr int OFFSET_TIME = 5;

  // The kind of a push. PlayAndDealt and Destroyed have no channel; RequestGameData names the
  // general command of the debug button.
  enum class NetworkDataType : int32_t {
    None = 0,
    Ready = 1,
    Create = 2,
    Dealt = 3,
    Play = 4,
    PlayAndDealt = 5,
    UsersUpdated = 6,
    Destroyed = 7,
    RequestGameData = 8,
  };

  // A seat on the screen; Bottom is always the local player's (the owner's for an observer).
  enum class PlayerPosition : int32_t { Top = 0, Left = 1, Right = 2, Bottom = 3 };
};

}  // namespace speed
