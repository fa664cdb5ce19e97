#pragma once
#include <cstdint>

namespace martial {

// The numbers the whole game names through the game controller: teams, limbs, mode kinds and
// rule types. The game controller derives from this, so they read MAR_GameController::TeamA.
struct MAR_GameControllerConstants {
  static constexpr uint8_t TeamDefault = 0;
  static constexpr uint8_t TeamA = 1;
  static constexpr uint8_t TeamB = 2;
  static constexpr uint8_t TeamC = 3;
  static constexpr uint8_t TeamD = 4;

  static constexpr int LimbIdHandL = 0;
  static constexpr int LimbIdHandR = 1;
  static constexpr int LimbIdFootL = 2;
  static constexpr int LimbIdFootR = 3;

  static constexpr uint8_t ModeNone = 0;
  static constexpr uint8_t ModeSingle = 1;
  static constexpr uint8_t ModeCoop = 2;
  static constexpr uint8_t ModeClimbDown = 3;
  static constexpr uint8_t ModeMatchCoop = 4;

  static constexpr int RuleTypeNone = 0;
  static constexpr int RuleTypeTutorial = 1;
  static constexpr int RuleTypeGetStars = 2;
  static constexpr int RuleTypeGetStarL = 3;
  static constexpr int RuleTypeSurvival = 4;
  static constexpr int RuleTypeClimbDown = 1001;

  static constexpr int RuleIdTutorial = 1;
  static constexpr int RuleIdClimbDown = 1001;
  static constexpr uint8_t ModeIdVersus = 6;
};

}  // namespace martial
