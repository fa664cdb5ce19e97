#pragma once
#include <cstdint>
#include <string_view>

#include "server/zorbek/ZBKNetworkDataType.h"

namespace zorbek {

// The barrel game's enumerations and constants; records store the enumerations as integers.
struct Constants {
  enum class GameMode : int32_t { None = 0, NormalMode = 1, RandomMode = 2, SelectMode = 3 };

  using NetworkDataType = zorbek::NetworkDataType;

  enum class PiratePopUpType : int32_t {
    None = -1,
    Immediately = 0,
    Wait = 1,
    ShakeBarrel1 = 2,
    ShakeBarrel2 = 3,
    ShakeBarrel3 = 4,
    ShakePirate1 = 5,
    Firework1 = 6,
    Firework2 = 7,
    Firework3 = 8,
    Firework4 = 9,
    Scale = 10,
  };

  // Background pictures: title loading and rule setting, then every later screen.
  static constexpr std::string_view TITLE_BG = "BG_14_a.png";
  static constexpr std::string_view GAME_BG = "BG_14_b.png";

  // The genre id that stands for "any genre" in the owner's choice.
  static constexpr int32_t RandomGenreID = 1;

  // "current_state" values: the full type names of the game's states.
  static constexpr std::string_view StateTitleLoading = "zorbek.ZBKStateTitleLoading";
  static constexpr std::string_view StateRuleSetting = "zorbek.ZBKStateRuleSetting";
  static constexpr std::string_view StateGamePrepare = "zorbek.ZBKStateGamePrepare";
  static constexpr std::string_view StateThemeSelect = "zorbek.ZBKStateThemeSelect";
  static constexpr std::string_view StateGameMain = "zorbek.ZBKStateGameMain";
  static constexpr std::string_view StatePirateAnimation = "zorbek.ZBKStatePirateAnimation";
  static constexpr std::string_view StateGameResult = "zorbek.ZBKStateGameResult";
};

}  // namespace zorbek
