/*
 * Drives the seats of several players through real buzzer quiz questions and reads back what each
 * seat shows. The free functions look up a seat's question view and its game record, and turn the
 * current question into lists of candidate indexes. The fixture feeds such a list to Answer, which
 * buzzes, waits for the picker and clicks candidates one at a time, letting the worlds run until
 * each pick is judged. A seat has its own engine world, so code that uses a manager's Instance()
 * must first enter that world with a Scope.
 */
#pragma once
// The steps of whole-game scenarios of the buzzer quiz: what a seat shows and what its player
// does (buzz, pick, answer), on the seats of BQPlayWorlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BQPlayWorlds.h"
#include "engine/text/Utf8.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQGameMainView.h"
#include "games/buzzer_quiz/play/BQRightToAnswerView.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"

namespace buzzer_quiz::testing {

inline BQGameMainView* View(PlaySeat& seat) {
  auto* main = Current<BQStateGameMain>(seat);
  return main ? main->GameMainView() : nullptr;
}

// Returns a copy, so the result is a snapshot: a waiting condition has to call this again to see
// progress. Without a manager in the seat's world it gives a default record.
inline BQGameData Record(PlaySeat& seat) {
  engine::World::Scope scope(*seat.world);
  auto* data = BQGameDataManager::Instance();
  return data ? data->GameData() : BQGameData{};
}

// Candidate indexes that spell the answer, and the candidates not in it.
inline std::vector<int> Spelling(const BQGameData& record) {
  std::vector<int> out;
  const BQGameQuestionData* q = record.CurrentQuestion();
  if (!q) return out;
  for (char32_t c : engine::text::DecodeUtf8(q->answer_text)) {
    std::u32string group = engine::text::DecodeUtf8(q->answer_group);
    // Takes the first match, so a repeated character gives the same index twice: answer "ABA" in
    // group "XAB" yields 1, 2, 1. A character absent from the group yields the group's size, one
    // past the last candidate.
    out.push_back(static_cast<int>(std::find(group.begin(), group.end(), c) - group.begin()));
  }
  return out;
}
inline std::vector<int> Wrong(const BQGameData& record) {
  std::vector<int> out;
  const BQGameQuestionData* q = record.CurrentQuestion();
  if (!q) return out;
  std::u32string answer = engine::text::DecodeUtf8(q->answer_text);
  std::u32string group = engine::text::DecodeUtf8(q->answer_group);
  // Tests each candidate against the whole answer, so a right character in the wrong place is not
  // listed. With answer "ABC" and group "ABCX" the result is 3 alone.
  for (size_t i = 0; i < group.size(); ++i)
    if (answer.find(group[i]) == std::u32string::npos) out.push_back(static_cast<int>(i));
  return out;
}

// Candidates other than the answer's first character: each a wrong first pick.
inline std::vector<int> WrongFirst(const BQGameData& record) {
  std::vector<int> out;
  const BQGameQuestionData* q = record.CurrentQuestion();
  if (!q) return out;
  std::u32string answer = engine::text::DecodeUtf8(q->answer_text);
  std::u32string group = engine::text::DecodeUtf8(q->answer_group);
  // Here later characters of the answer count as wrong too: answer "ABC" and group "ABCX" give 1,
  // 2, 3. An empty answer gives an empty list instead of reading its first character.
  for (size_t i = 0; i < group.size(); ++i)
    if (!answer.empty() && group[i] != answer[0]) out.push_back(static_cast<int>(i));
  return out;
}

class BQScenarioSteps : public ::testing::Test {
 protected:
  explicit BQScenarioSteps(bool inProcess = false) : worlds(inProcess) {}
  void SetUp() override { ASSERT_TRUE(worlds.SetUp()) << worlds.server.LastError(); }

  // Every seat (or those given) shows that question's screen, with no state change pending.
  bool AllIn(int progress, std::vector<PlaySeat*> seats = {}) {
    if (seats.empty()) seats = worlds.Seats();
    for (PlaySeat* s : seats) {
      engine::World::Scope scope(*s->world);
      StateManager* states = StateManager::Instance();
      // The view is tested first, so a seat that has not reached the question, or has left it,
      // counts as not ready. The progress check then rejects a seat still on the previous
      // question.
      if (!View(*s) || Record(*s).quiz_progress != progress || states->IsBusy() ||
          states->QueuedChangeCount() > 0)
        return false;
    }
    return true;
  }
  // The seat must already show its question, since the view is used without a null check; waiting
  // for AllIn first ensures that.
  void Buzz(PlaySeat& seat) {
    engine::World::Scope scope(*seat.world);
    View(seat)->OnClickAnswerButton();
  }
  // The picker may be active and still refuse input, so the shield and the candidates' root are
  // checked as well. Only then is a click what a player could really do.
  bool PickerShown(PlaySeat& seat) {
    BQGameMainView* v = View(seat);
    return v && v->_answerView->gameObject()->ActiveSelf() && !v->_answerView->IsShielded() &&
           v->_answerView->_answerGroupView->_answerGroupCellRoot->ActiveSelf();
  }
  // Gives null for an index past the last cell. Pick uses the result directly, so its index must
  // name a cell that exists.
  BQAnswerGroupCell* Candidate(PlaySeat& seat, int index) {
    auto cells = View(seat)->_answerView->_answerGroupView->Cells();
    return index < static_cast<int>(cells.size()) ? cells[index] : nullptr;
  }
  void Pick(PlaySeat& seat, int index) {
    engine::World::Scope scope(*seat.world);
    Candidate(seat, index)->OnClickButton();
  }
  // A player buzzes, waits for its picker and picks `indexes` one after another.
  void Answer(PlaySeat& seat, const std::vector<int>& indexes) {
    Buzz(seat);
    // The streamed values are evaluated only when the wait fails. In them -1 means that the seat
    // has no question view, while 0 and 1 are real states. A failure here leaves Answer but not
    // the calling test.
    ASSERT_TRUE(worlds.RunUntil([&] { return PickerShown(seat); }))
        << seat.name << " " << Record(seat).answer_user_id << " "
        << static_cast<int>(Record(seat).answer_status) << " "
        << worlds.RequestsOf(seat, "PATCH", "press_buzzer").size() << " "
        << (View(seat) ? View(seat)->_buzzerView->IsInteractable() : -1) << " "
        << Record(seat).quiz_progress << " picker "
        << (View(seat) ? View(seat)->_answerView->gameObject()->ActiveSelf() : -1) << " shield "
        << (View(seat) ? View(seat)->_answerView->IsShielded() : -1) << " waiting "
        << (View(seat) ? View(seat)->_waitingAnswerView->gameObject()->ActiveSelf() : -1)
        << " claimant "
        << (View(seat) ? View(seat)->_rightToAnswerView->gameObject()->ActiveSelf() : -1)
        << " look " << (View(seat) ? static_cast<int>(View(seat)->_buzzerView->CurrentLook()) : -1)
        << " buzzerActive "
        << (View(seat) ? View(seat)->_buzzerView->gameObject()->ActiveSelf() : -1) << " self "
        << seat.creds.id;
    for (size_t i = 0; i < indexes.size(); ++i) {
      Pick(seat, indexes[i]);
      const size_t judged = i + 1;
      // The record must hold one more judged character before the next click. The second condition
      // then waits for the picker to reopen, or for the turn to end, as it does after a wrong or
      // the final pick; clicking earlier would hit the shield.
      ASSERT_TRUE(worlds.RunUntil([&] {
        return Record(seat).answer_char_indexes.size() == judged &&
               (PickerShown(seat) ||
                Record(seat).answer_status != Constants::AnswerStatus::Answering);
      })) << seat.name
          << " pick " << i;
    }
  }

  BQPlayWorlds worlds;
};

}  // namespace buzzer_quiz::testing
