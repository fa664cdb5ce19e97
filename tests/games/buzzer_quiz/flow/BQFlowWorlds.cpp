/*
 * Sets up the session these flow tests run in and registers its three seats.
 */
#include "BQFlowWorlds.h"

namespace buzzer_quiz::testing {

BQFlowWorlds::BQFlowWorlds()
    : SessionWorlds({"bq_flow", 3000, common::Constants::ApplicationID::BuzzerQuiz,
                     "BuzzerQuizScene", true}) {
  UseSeats({&owner, &player, &observer});
}

}  // namespace buzzer_quiz::testing
