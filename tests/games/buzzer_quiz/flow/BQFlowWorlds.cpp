#include "BQFlowWorlds.h"

namespace buzzer_quiz::testing {

BQFlowWorlds::BQFlowWorlds()
    : SessionWorlds({"bq_flow", 3000, common::Constants::ApplicationID::BuzzerQuiz,
                     "BuzzerQuizScene", true}) {
  owner.name = "owner";
  player.name = "player";
  observer.name = "observer";
  owner.owner = true;
  observer.observer = true;
  UseSeats({&owner, &player, &observer});
}

}  // namespace buzzer_quiz::testing
