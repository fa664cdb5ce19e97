/*
 * Configures the shared session for the buzzer quiz scene and registers its four seats, owner
 * first.
 */
#include "BQPlayWorlds.h"

namespace buzzer_quiz::testing {

BQPlayWorlds::BQPlayWorlds(bool inProcess)
    : SessionWorlds({"bq_play", 6000, common::Constants::ApplicationID::BuzzerQuiz,
                     "BuzzerQuizScene", inProcess}) {
  // The seats are members of this class and don't exist yet while the base constructor runs, so
  // they are handed over here.
  UseSeats({&owner, &second, &third, &observer});
}

}  // namespace buzzer_quiz::testing
