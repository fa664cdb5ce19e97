// The desktop player's unattended seat: the owner sets the rules and starts, then buzzes and
// picks each answer itself, so that a run with nobody at the screens ends with a ranking.
#include <gtest/gtest.h>

#include "BQScenarioSteps.h"
#include "games/buzzer_quiz/BQUnattendedPlay.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"

namespace buzzer_quiz::testing {
namespace {

class BQUnattendedPlay : public BQScenarioSteps {
 protected:
  BQUnattendedPlay() : BQScenarioSteps(true) {}
};

TEST_F(BQUnattendedPlay, TheOwnerAloneBuzzesAndAnswersRightUntilItHasTheWinningScore) {
  PlaySeat& owner = worlds.owner;
  for (PlaySeat* s : worlds.Seats()) worlds.LoadGame(*s);
  bool done = false;
  ASSERT_TRUE(worlds.RunUntil(
      [&] {
        engine::World::Scope scope(*owner.world);
        done = done || PlayUnattended({5, 3});
        if (!done) return false;
        for (PlaySeat* s : worlds.Seats())
          if (!Current<BQStateGameResult>(*s)) return false;
        return true;
      },
      30 * 240))
      << "the game never reached its result";
  const BQGameData record = Record(owner);
  EXPECT_EQ(record.number_of_questions, 5);
  EXPECT_EQ(record.end_score, 3);
  // Two right answers of two points each reach three: the game ends at the second question.
  EXPECT_EQ(record.quiz_progress, 2);
  for (const auto& player : record.player_data)
    EXPECT_EQ(player.point, player.user_id == owner.creds.id ? 4 : 0) << player.user_id;
  EXPECT_TRUE(worlds.RequestsOf(worlds.second, "PATCH", "press_buzzer").empty())
      << "a seat without rules stays a hand's";
}

}  // namespace
}  // namespace buzzer_quiz::testing
