// Whole questions of the buzzer quiz in which the answerer's connection goes while it answers:
// three players and an observer against the local game server, in-process, on the manual clock.
#include <gtest/gtest.h>

#include "BQScenarioSteps.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"
#include "server/NetworkManager.h"

namespace buzzer_quiz::testing {
namespace {

class BQAnswererGoneScenario : public BQScenarioSteps {
 protected:
  BQAnswererGoneScenario() : BQScenarioSteps(true) {}

  // Every seat loads, the owner sets three questions and nine points, and the second player
  // buzzes in the first question and holds its picker.
  void UpToTheSecondPlayersAnswer() {
    for (PlaySeat* s : worlds.Seats()) worlds.LoadGame(*s);
    ASSERT_TRUE(worlds.RunUntil([&] {
      for (PlaySeat* s : worlds.Seats())
        if (!Current<BQStateRuleSetting>(*s)) return false;
      return true;
    }));
    {
      engine::World::Scope scope(*worlds.owner.world);
      const BQMaster* master = BQMasterManager::Instance()->MasterData();
      ASSERT_NE(master, nullptr);
      NetworkManager::Instance()->BuzzerQuizCreate(3, 9, master->genre_data.front().id, 1, {});
    }
    ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(1); }));
    Buzz(worlds.second);
    ASSERT_TRUE(worlds.RunUntil([&] { return PickerShown(worlds.second); }));
  }
  bool SawTimeUpFor(PlaySeat& seat, int32_t answerer) {
    BQGameData r = Record(seat);
    const BQGamePlayerData* p = BQGameDataManager::GetPlayerData(r, answerer);
    BQGameMainView* v = View(seat);
    return p && !p->can_answer && r.answer_status == Constants::AnswerStatus::None && v &&
           v->_waitingAnswerView->_timeOverView->ActiveSelf();
  }
};

TEST_F(BQAnswererGoneScenario, AnAnswererWhoseWindowClosesLosesTheTurnAndTheQuestionGoesOn) {
  UpToTheSecondPlayersAnswer();
  PlaySeat& gone = worlds.second;
  // The window closes: its socket goes and nothing of it runs any more.
  worlds.CloseSocketsOf(gone.creds.id);
  worlds.driver.Detach(*gone.world);
  const std::vector<PlaySeat*> left = {&worlds.owner, &worlds.third, &worlds.observer};
  ASSERT_TRUE(worlds.RunUntil([&] {
    for (PlaySeat* s : left)
      if (!SawTimeUpFor(*s, gone.creds.id)) return false;
    return true;
  })) << "the others never saw the turn end";
  worlds.Screenshot(worlds.third, "bq_gone_time_up_third.png");
  // The question goes on: the third player buzzes and answers it.
  ASSERT_TRUE(worlds.RunUntil(
      [&] { return View(worlds.third) && View(worlds.third)->_buzzerView->IsInteractable(); }));
  Answer(worlds.third, Spelling(Record(worlds.third)));
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(2, left); }));
  for (PlaySeat* s : left) {
    const auto record = Record(*s);  // the player data points into it
    const BQGamePlayerData* p = BQGameDataManager::GetPlayerData(record, worlds.third.creds.id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->point, 2) << s->name;
  }
}

TEST_F(BQAnswererGoneScenario, AnAnswererWhoseSocketComesBackInTimeCanStillAnswer) {
  UpToTheSecondPlayersAnswer();
  PlaySeat& answerer = worlds.second;
  worlds.CloseSocketsOf(answerer.creds.id);
  ASSERT_TRUE(worlds.RunUntil([&] { return worlds.OpenSockets(answerer.creds.id) > 0; }));
  ASSERT_TRUE(PickerShown(answerer));
  for (int index : Spelling(Record(answerer))) {
    const size_t before = Record(answerer).answer_char_indexes.size();
    Pick(answerer, index);
    ASSERT_TRUE(worlds.RunUntil([&] {
      return Record(answerer).answer_char_indexes.size() == before + 1 &&
             (PickerShown(answerer) ||
              Record(answerer).answer_status != Constants::AnswerStatus::Answering);
    }));
  }
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(2); }));
  for (PlaySeat* s : worlds.Seats()) {
    const auto record = Record(*s);  // the player data points into it
    const BQGamePlayerData* p = BQGameDataManager::GetPlayerData(record, answerer.creds.id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->point, 2) << s->name;
  }
}

}  // namespace
}  // namespace buzzer_quiz::testing
