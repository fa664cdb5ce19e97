// The buzzer quiz's server rules during a question and at the end of the game.
#include <gtest/gtest.h>

#include <chrono>

#include "BuzzerQuizServerFixture.h"
#include "devtools/server/buzzer_quiz/BuzzerQuizRules.h"

namespace devserver::testing {
namespace {

// Returns a reference into the record, so the record must outlive it. For an unknown user it
// returns a static null value, which stays valid after the return; reading a key from that const
// null throws, so a missing player fails the test instead of passing as a default.
const nlohmann::json& Player(const nlohmann::json& record, int userId) {
  for (const auto& p : record["player_data"]) {
    if (p["user_id"] == userId) return p;
  }
  static const nlohmann::json none;
  return none;
}

TEST_F(BuzzerQuizServerFixture, TheFirstPressOfAPlayerWhoMayAnswerWins) {
  StartGame(5, 20);
  EXPECT_EQ(Patch(3, "press_buzzer/1").status, 403u);
  EXPECT_EQ(Patch(1, "press_buzzer/2").status, 409u) << "not the current question";
  ASSERT_EQ(Patch(1, "press_buzzer/1").status, 200u);
  auto record = ExpectPushToAll("BuzzerQuizPressBuzzer");
  EXPECT_EQ(record["answer_user_id"], Id(1));
  EXPECT_EQ(record["answer_status"], 1);
  // The holder of the buzz, player 1, is in the list too: pressing again while already answering
  // is refused just like a press by someone else, and the refusal must carry an error text.
  for (int other : {2, 0, 1}) {
    auto late = Patch(other, "press_buzzer/1");
    EXPECT_EQ(late.status, 409u) << other;
    EXPECT_FALSE(late.FirstError().empty());
  }
  EXPECT_EQ(Record()["answer_user_id"], Id(1));
}

TEST_F(BuzzerQuizServerFixture, AnswersAreJudgedOneCharacterAtATime) {
  auto record = StartGame(5, 20);
  auto picks = PicksFor(record);
  ASSERT_EQ(Patch(2, "press_buzzer/1").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  // A right index from the wrong player must not count. The two refusals below it use the
  // answerer, so there the index itself is the reason: a state conflict gives 409, an index
  // outside the group gives 422.
  EXPECT_EQ(Pick(1, 1, picks.right[0]).status, 409u) << "only the answerer picks";
  EXPECT_EQ(Pick(2, 1, 99).status, 422u) << "not a candidate";
  EXPECT_EQ(Pick(2, 1, -1).status, 422u);
  // Picks must come in the order of the answer. A three-character answer gives the statuses 1, 1,
  // 2: still answering until the last character, then answered correctly. The list of picked
  // indexes grows by one with each push.
  for (std::size_t i = 0; i < picks.right.size(); ++i) {
    ASSERT_EQ(Pick(2, 1, picks.right[i]).status, 200u);
    record = ExpectPushToAll("BuzzerQuizAnswer");
    bool last = i + 1 == picks.right.size();
    EXPECT_EQ(record["answer_status"], last ? 2 : 1) << i;
    EXPECT_EQ(record["answer_char_indexes"].size(), i + 1);
  }
  EXPECT_EQ(record["answer_char_indexes"].get<std::vector<int>>(), picks.right);
  // One right answer is worth 2 points, which the end score test below also relies on.
  EXPECT_EQ(Player(record, Id(2))["point"], 2);
  EXPECT_EQ(Player(record, Id(1))["point"], 0);
  EXPECT_FALSE(record["is_finished"].get<bool>());
  EXPECT_EQ(Pick(2, 1, picks.right[0]).status, 409u) << "the question has ended";
  EXPECT_EQ(Patch(1, "press_buzzer/1").status, 409u);
  ASSERT_EQ(Patch(1, "next/1").status, 200u);
  record = ExpectPushToAll("BuzzerQuizNext");
  EXPECT_EQ(Player(record, Id(2))["point"], 2) << "scores carry over";
}

TEST_F(BuzzerQuizServerFixture, AWrongPickEndsTheTurnAndNobodyLeftEndsTheQuestion) {
  auto record = StartGame(5, 20);
  auto picks = PicksFor(record);
  // The helper leaves wrong at -1 when every candidate occurs in the answer. Going on with that
  // would test the refusal of a bad index, not a wrong pick.
  ASSERT_GE(picks.wrong, 0);
  // Player 1 gets the first character right when there are several, then picks wrong.
  ASSERT_EQ(Patch(1, "press_buzzer/1").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  // The expected list depends on the question drawn. A one-character answer would be complete
  // after its first right pick, so the right pick is made only when a second character remains;
  // the list is then either {right, wrong} or {wrong}.
  std::vector<int> expected;
  if (picks.right.size() > 1) {
    ASSERT_EQ(Pick(1, 1, picks.right[0]).status, 200u);
    ExpectPushToAll("BuzzerQuizAnswer");
    expected.push_back(picks.right[0]);
  }
  ASSERT_EQ(Pick(1, 1, picks.wrong).status, 200u);
  record = ExpectPushToAll("BuzzerQuizAnswer");
  expected.push_back(picks.wrong);
  EXPECT_EQ(record["answer_status"], 3);
  EXPECT_EQ(record["answer_char_indexes"].get<std::vector<int>>(), expected)
      << "the wrong index stays last";
  EXPECT_EQ(Player(record, Id(1))["can_answer"], false);
  EXPECT_EQ(Patch(1, "press_buzzer/1").status, 409u) << "a player who failed may not buzz";
  // Player 1 is out, but 2 and 0 still have can_answer set, so the question stays open and cannot
  // be skipped.
  EXPECT_EQ(Patch(0, "next/1").status, 409u) << "others may still answer";

  // Player 2 lets the answer time run out; player 0 fails too: nobody is left.
  ASSERT_EQ(Patch(2, "press_buzzer/1").status, 200u);
  record = ExpectPushToAll("BuzzerQuizPressBuzzer");
  EXPECT_EQ(record["answer_char_indexes"], nlohmann::json::array()) << "a new answer";
  EXPECT_EQ(Patch(0, "answer_timeup/1").status, 409u) << "only the answerer reports";
  ASSERT_EQ(Patch(2, "answer_timeup/1").status, 200u);
  record = ExpectPushToAll("BuzzerQuizAnswerTimeUp");
  EXPECT_EQ(Player(record, Id(2))["can_answer"], false);
  // The repeat is answered with 200 but causes no push. The check is indirect: the next frame read
  // below must be the buzzer press, and a second time-up push would turn up there instead.
  EXPECT_EQ(Patch(2, "answer_timeup/1").status, 200u) << "a repeat is ignored";
  ASSERT_EQ(Patch(0, "press_buzzer/1").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  ASSERT_EQ(Pick(0, 1, picks.wrong).status, 200u);
  record = ExpectPushToAll("BuzzerQuizAnswer");
  // With the last can_answer gone the question is over, though the game is not: one question of
  // five is done and nobody has points. The next request brings all three players back in.
  for (int p = 0; p < 3; ++p) EXPECT_EQ(Player(record, Id(p))["can_answer"], false);
  EXPECT_FALSE(record["is_finished"].get<bool>());
  ASSERT_EQ(Patch(0, "next/1").status, 200u) << "the question has ended";
  record = ExpectPushToAll("BuzzerQuizNext");
  for (int p = 0; p < 3; ++p) EXPECT_EQ(Player(record, Id(p))["can_answer"], true);
}

TEST_F(BuzzerQuizServerFixture, TheFirstTimeUpReportWins) {
  StartGame(5, 20);
  ASSERT_EQ(Patch(0, "buzzer_timeup/1").status, 200u);
  // Clients run their own timers, so several may report the same end. Later reports get 200 rather
  // than an error, and only one push goes out; a second one would be read in place of the
  // next-question push below.
  ASSERT_EQ(Patch(1, "buzzer_timeup/1").status, 200u);
  ASSERT_EQ(Patch(2, "buzzer_timeup/1").status, 200u);
  ExpectPushToAll("BuzzerQuizBuzzerTimeUp");
  EXPECT_EQ(Patch(3, "buzzer_timeup/1").status, 403u);
  EXPECT_EQ(Patch(0, "press_buzzer/1").status, 409u);
  ASSERT_EQ(Patch(1, "next/1").status, 200u);
  ExpectPushToAll("BuzzerQuizNext");  // the only push after the one time-up
  // A window report racing a granted buzz changes nothing.
  ASSERT_EQ(Patch(1, "press_buzzer/2").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  // The report gets 200 although an answer is under way, and the status must stay 1. Ending the
  // question here would take the turn from a player whose press was already granted.
  ASSERT_EQ(Patch(0, "buzzer_timeup/2").status, 200u);
  EXPECT_EQ(Record()["answer_status"], 1);
  ASSERT_EQ(Patch(1, "answer_timeup/2").status, 200u);
  EXPECT_EQ(ExpectPushToAll("BuzzerQuizAnswerTimeUp")["answer_status"], 0);
}

TEST_F(BuzzerQuizServerFixture, TheGameEndsWhenAPlayerReachesTheEndScore) {
  // The end score of 3 is not a multiple of the 2 points per answer, so the game must end on
  // reaching or passing it: 2 after the first question goes on, 4 after the second ends it.
  auto record = StartGame(5, 3);
  for (int question = 1; question <= 2; ++question) {
    // The picks are worked out anew in each round, from the record of the latest next push, since
    // every question has its own answer and candidates.
    auto picks = PicksFor(record);
    std::string n = std::to_string(question);
    ASSERT_EQ(Patch(1, "press_buzzer/" + n).status, 200u);
    ExpectPushToAll("BuzzerQuizPressBuzzer");
    for (int index : picks.right) {
      ASSERT_EQ(Pick(1, question, index).status, 200u);
      record = ExpectPushToAll("BuzzerQuizAnswer");
    }
    if (question == 1) {
      EXPECT_FALSE(record["is_finished"].get<bool>());
      ASSERT_EQ(Patch(0, "next/1").status, 200u);
      record = ExpectPushToAll("BuzzerQuizNext");
    }
  }
  EXPECT_TRUE(record["is_finished"].get<bool>()) << "the answer push already says so";
  EXPECT_EQ(Player(record, Id(1))["point"], 4);
  auto result = ExpectPushToAll("BuzzerQuizResult");
  // The result push follows the last answer push and carries the same record, so a client may take
  // the final scores from either.
  EXPECT_EQ(result, record);
  EXPECT_EQ(Patch(0, "next/2").status, 409u) << "no question after the end";
}

TEST_F(BuzzerQuizServerFixture, TheGameEndsAfterTheLastQuestionAndCanBeRestarted) {
  StartGame(5, 20);
  EXPECT_EQ(Patch(0, "restart").status, 409u) << "not while the game runs";
  nlohmann::json record;
  // Nobody scores here, so the question count alone ends the game. Time-ups 1 to 4 leave
  // is_finished false; the fifth sets it, and the result follows without a further next request.
  for (int question = 1; question <= 5; ++question) {
    std::string n = std::to_string(question);
    ASSERT_EQ(Patch(2, "buzzer_timeup/" + n).status, 200u);
    record = ExpectPushToAll("BuzzerQuizBuzzerTimeUp");
    if (question < 5) {
      EXPECT_FALSE(record["is_finished"].get<bool>());
      ASSERT_EQ(Patch(1, "next/" + n).status, 200u);
      ExpectPushToAll("BuzzerQuizNext");
    }
  }
  EXPECT_TRUE(record["is_finished"].get<bool>());
  ExpectPushToAll("BuzzerQuizResult");
  EXPECT_EQ(Patch(1, "next/5").status, 409u);

  // Player 1 plays and player 3 only watches; both are refused, because restarting is up to the
  // owner.
  for (int member : {1, 3}) EXPECT_EQ(Patch(member, "restart").status, 403u);
  ASSERT_EQ(Patch(0, "restart").status, 200u);
  record = ExpectPushToAll("BuzzerQuizRestart");
  EXPECT_EQ(record["number_of_questions"], 0);
  EXPECT_EQ(record["quiz_progress"], 0);
  EXPECT_EQ(record["is_finished"], false);
  EXPECT_EQ(record["user_ids"].size(), 3u);
  // A restart must clear the old rules completely: a create on a game that still had them would
  // change nothing, and the 10 questions asked for here would not appear.
  record = StartGame(10, 5);
  EXPECT_EQ(record["quiz_progress"], 1);
  EXPECT_EQ(record["question_data"].size(), 10u);
}

TEST_F(BuzzerQuizServerFixture, AnAnswererWhoLeavesGivesTheTurnUp) {
  StartGame(5, 20);
  ASSERT_EQ(Patch(1, "press_buzzer/1").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  Leave(1);
  // Player 1 has left, so the remaining members' pushes are read one by one. The order matters:
  // the new roster comes first, then the time-up that frees the buzzer.
  for (int m : {0, 2, 3}) {
    auto [channel, updated] = NextPush(m);
    EXPECT_EQ(channel, "BuzzerQuizUsersUpdated");
    EXPECT_EQ(updated["user_ids"], (std::vector<int>{Id(0), Id(2)}));
    auto [next, timeUp] = NextPush(m);
    EXPECT_EQ(next, "BuzzerQuizAnswerTimeUp");
    EXPECT_EQ(timeUp["answer_status"], 0);
  }
  // The one who left keeps its entry (rankings list it) but does not hold the game up.
  EXPECT_EQ(Record()["player_data"].size(), 3u);
  // The turn ended but the question did not, so another player may buzz at once.
  ASSERT_EQ(Patch(2, "press_buzzer/1").status, 200u);
  auto [channel, record] = NextPush(0);
  EXPECT_EQ(channel, "BuzzerQuizPressBuzzer");
  EXPECT_EQ(record["answer_user_id"], Id(2));
}

TEST_F(BuzzerQuizServerFixture, AnAnswererWhoGoesSilentLosesTheTurnAtItsAnswerDeadline) {
  using std::chrono::milliseconds;
  // Setting the clock before the game starts lets the test reach the deadlines by stepping the
  // time instead of waiting for it.
  server->SetClock(ServerClock::TimePoint(std::chrono::seconds(1'800'000'000)));
  nlohmann::json game = StartGame(5, 20);
  const Picks picks = PicksFor(game);
  using R = buzzer_quiz::BuzzerQuizRules;
  const auto answerTime =
      std::chrono::seconds(buzzer_quiz::BuzzerQuizQuestionBank::kAnswerTimeSeconds);
  // Player 1 buzzes and then sends nothing: its window was closed.
  ASSERT_EQ(Patch(1, "press_buzzer/1").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  // The deadline after a press is answer time plus claim pause plus grace. The first step stops
  // 100 ms short of it, where the player still holds the turn; the next 200 ms end 100 ms past it,
  // and the server gives the time-up itself.
  server->StepClock(answerTime + R::kClaimPause + R::kAnswerGrace - milliseconds(100));
  EXPECT_EQ(Record()["answer_status"], R::kAnswering);
  server->StepClock(milliseconds(200));
  nlohmann::json timeUp = ExpectPushToAll("BuzzerQuizAnswerTimeUp");
  EXPECT_EQ(timeUp["answer_status"], R::kNone);
  EXPECT_EQ(Player(timeUp, Id(1))["can_answer"], false);

  // Player 2 buzzes; every accepted character moves its deadline on by one answer time. The
  // questions are drawn at random, and a one-character answer ends at its first pick.
  if (picks.right.size() < 2) return;
  ASSERT_EQ(Patch(2, "press_buzzer/1").status, 200u);
  ExpectPushToAll("BuzzerQuizPressBuzzer");
  server->StepClock(answerTime);
  ASSERT_EQ(Pick(2, 1, picks.right[0]).status, 200u);
  ExpectPushToAll("BuzzerQuizAnswer");
  // After a pick the deadline counts from that pick: answer time plus grace, without the claim
  // pause, which belongs to the press. It is again checked from 100 ms before to 100 ms after.
  server->StepClock(answerTime + R::kAnswerGrace - milliseconds(100));
  EXPECT_EQ(Record()["answer_status"], R::kAnswering);
  server->StepClock(milliseconds(200));
  timeUp = ExpectPushToAll("BuzzerQuizAnswerTimeUp");
  EXPECT_EQ(Player(timeUp, Id(2))["can_answer"], false);
  EXPECT_EQ(Player(timeUp, Id(0))["can_answer"], true);
}

}  // namespace
}  // namespace devserver::testing
