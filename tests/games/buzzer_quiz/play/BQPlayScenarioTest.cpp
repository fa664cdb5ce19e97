// A whole game of the buzzer quiz: three players and an observer, each a player instance,
// against the local game server in-process, and once more on loopback with faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "BQScenarioSteps.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/render/Texture.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQGameMainView.h"
#include "games/buzzer_quiz/play/BQGameResult.h"
#include "games/buzzer_quiz/play/BQResultUserItem.h"
#include "games/buzzer_quiz/play/BQRightToAnswerView.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQTextFeedView.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"
#include "platform/device/DeviceServices.h"
#include "server/NetworkManager.h"
#include "support/TapSweep.h"

namespace buzzer_quiz::testing {
namespace {

// The "quiz_view" pairs the host received from a seat, in order, as "key=value".
std::vector<std::string> QuizViews(const PlaySeat& seat) {
  std::vector<std::string> out;
  for (const auto& r : seat.host->Requests()) {
    if (r.name != "sendLog") continue;
    auto event = engine::json::ParseObject(r.data.value("jsonEvent", std::string()));
    if (event.value("n", std::string()) != "quiz_view") continue;
    for (const auto& p : event.value("p", nlohmann::json::array()))
      out.push_back(p.value("k", std::string()) + "=" + p.value("v", std::string()));
  }
  return out;
}

// The newest PNG file below `root`, or empty.
std::string NewestPng(const std::string& root) {
  std::error_code error;
  std::string newest;
  std::filesystem::file_time_type when{};
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() != ".png") continue;
    auto t = it->last_write_time(error);
    if (newest.empty() || t > when) {
      newest = it->path().string();
      when = t;
    }
  }
  return newest;
}

class BQPlayScenario : public BQScenarioSteps {
 protected:
  explicit BQPlayScenario(bool inProcess = true) : BQScenarioSteps(inProcess) {}

  bool ObserverNeverInteracts() {
    BQGameMainView* v = View(worlds.observer);
    return !v || !v->_buzzerView->IsInteractable();
  }

  // The whole game; with faults, the server resets the first answer request and one player's
  // socket is closed in the middle of a question.
  void PlayGame(bool faults);
  // Every seat from loading through the owner's rules to the first question; the genre chosen.
  int ReachTheFirstQuestion();
};

int BQPlayScenario::ReachTheFirstQuestion() {
  int genreId = 0;
  for (PlaySeat* s : worlds.Seats()) worlds.LoadGame(*s);
  EXPECT_TRUE(worlds.RunUntil([&] {
    for (PlaySeat* s : worlds.Seats())
      if (!Current<BQStateRuleSetting>(*s)) return false;
    return true;
  }));
  {
    engine::World::Scope scope(*worlds.owner.world);
    const BQMaster* master = BQMasterManager::Instance()->MasterData();
    if (!master || master->genre_data.empty()) {
      ADD_FAILURE() << "no genres in the master";
      return 0;
    }
    genreId = master->genre_data.front().id;
    NetworkManager::Instance()->BuzzerQuizCreate(5, 5, genreId, 1, {});
  }
  EXPECT_TRUE(worlds.RunUntil([&] { return AllIn(1); }));
  return genreId;
}

void BQPlayScenario::PlayGame(bool faults) {
  PlaySeat& owner = worlds.owner;
  PlaySeat& second = worlds.second;
  PlaySeat& third = worlds.third;
  PlaySeat& observer = worlds.observer;
  const int genreId = ReachTheFirstQuestion();
  ASSERT_FALSE(HasFailure());

  // Question 1: it types out; the owner's buzz during typing stops it; a whole correct answer.
  worlds.Advance(0.5);
  EXPECT_GT(View(second)->_textFeedView->VisibleCharacters(), 0);
  EXPECT_FALSE(View(second)->_textFeedView->IsTextFeedEnd());
  testsupport::ExpectEveryTapLands(*owner.world, "question", {"BuzzerButton"});
  Buzz(owner);
  ASSERT_TRUE(worlds.RunUntil([&] { return Record(second).answer_user_id == owner.creds.id; }));
  const int stopped = View(second)->_textFeedView->VisibleCharacters();
  worlds.Advance(1.2);
  EXPECT_EQ(View(second)->_textFeedView->VisibleCharacters(), stopped);
  EXPECT_TRUE(View(second)->_waitingAnswerView->gameObject()->ActiveSelf());
  EXPECT_TRUE(worlds.RunUntil([&] { return PickerShown(observer); }))
      << "the observer follows the owner's seat";
  EXPECT_TRUE(ObserverNeverInteracts());
  ASSERT_TRUE(worlds.RunUntil([&] { return PickerShown(owner); }));
  worlds.Advance(0.5);
  testsupport::ExpectEveryTapLands(*owner.world, "answer", {"AnswerGroupCell/Button"});
  const std::vector<int> spelling = Spelling(Record(owner));
  ASSERT_GE(spelling.size(), 1u);
  if (faults) worlds.Faults().ResetNext("*/buzzer_quiz/answer/*", 1);
  Answer(owner, spelling);
  EXPECT_EQ(Record(owner).answer_status, Constants::AnswerStatus::CorrectAnswer);
  EXPECT_TRUE(worlds.RunUntil(
      [&] { return BQGameDataManager::GetPlayerData(Record(third), owner.creds.id)->point == 2; }));

  // Question 2: every player picks a wrong candidate; each strike-out holds for the next
  // answerer, and the nobody-left banner ends the question.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(2); }));
  std::vector<int> wrong = Wrong(Record(owner));
  ASSERT_GE(wrong.size(), 1u);
  std::vector<int> wrongFirst = WrongFirst(Record(owner));
  std::erase(wrongFirst, wrong[0]);
  ASSERT_GE(wrongFirst.size(), 1u);
  Answer(second, {wrong[0]});
  ASSERT_TRUE(
      worlds.RunUntil([&] { return View(third) && View(third)->_buzzerView->IsInteractable(); }));
  // Pushes reach the seats a few frames apart.
  EXPECT_TRUE(worlds.RunUntil(
      [&] { return View(second)->_buzzerView->CurrentLook() == BQBuzzerView::Look::Disable; }));
  Buzz(third);
  ASSERT_TRUE(worlds.RunUntil([&] { return PickerShown(third); }));
  EXPECT_TRUE(Candidate(third, wrong[0])->IsStruckOut());
  Pick(third, wrongFirst[0]);
  ASSERT_TRUE(
      worlds.RunUntil([&] { return View(owner) && View(owner)->_buzzerView->IsInteractable(); }));
  Answer(owner, {wrongFirst.back()});
  ASSERT_TRUE(worlds.RunUntil(
      [&] { return View(second) && View(second)->_noCorrectAnswerView->ActiveSelf(); }));

  // Question 3: nobody buzzes; the buzz window runs out.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(3); }));
  if (faults) {
    worlds.Advance(3);
    worlds.CloseSocketsOf(third.creds.id);
    ASSERT_TRUE(worlds.RunUntil([&] { return worlds.OpenSockets(third.creds.id) > 0; }));
  }
  ASSERT_TRUE(
      worlds.RunUntil([&] { return View(third) && View(third)->_timeUpView->ActiveSelf(); }));

  // Question 4: the second player answers right.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(4); }));
  Answer(second, Spelling(Record(second)));

  // Question 5, the last: the third player lets its answer time run out, then nobody buzzes.
  ASSERT_TRUE(worlds.RunUntil([&] { return AllIn(5); }));
  Buzz(third);
  ASSERT_TRUE(worlds.RunUntil([&] { return PickerShown(third); }));
  ASSERT_TRUE(worlds.RunUntil(
      [&] { return View(third) && View(third)->_answerView->_timeOverView->ActiveSelf(); }));
  EXPECT_EQ(worlds.RequestsOf(third, "PATCH", "/answer_timeup/5").size(), 1u);

  // The game ends on the last question: a tie at the top with two crowns.
  ASSERT_TRUE(worlds.RunUntil([&] {
    for (PlaySeat* s : worlds.Seats())
      if (!Current<BQStateGameResult>(*s)) return false;
    return true;
  }));
  worlds.Advance(0.5);
  for (PlaySeat* s : worlds.Seats()) {
    engine::World::Scope scope(*s->world);
    BQGameResult* result = Current<BQStateGameResult>(*s)->GameResult();
    auto rows = result->Rows(result->_userItemRoot.Get());
    ASSERT_EQ(rows.size(), 3u) << s->name;
    EXPECT_EQ(rows[0]->Rank(), 1);
    EXPECT_EQ(rows[1]->Rank(), 1);
    EXPECT_EQ(rows[2]->Rank(), 3);
    EXPECT_TRUE(rows[0]->HasCrown() && rows[1]->HasCrown() && !rows[2]->HasCrown());
    EXPECT_EQ(result->_buttonRoot->ActiveSelf(), !s->observer) << s->name;
    EXPECT_EQ(result->_buttonPlayAgainObj->ActiveSelf(), s->owner) << s->name;
  }
  testsupport::ExpectEveryTapLands(*owner.world, "result", {"ShareButton", "PlayAgainButton"});
  testsupport::ExpectEveryTapLands(*second.world, "result", {"ShareButton"});

  // The owner shares the ranking: the picture reaches the share sheet as a 1125 x 2000 PNG.
  auto* ownerResult = Current<BQStateGameResult>(owner);
  ASSERT_TRUE(worlds.RunUntil([&] { return ownerResult->CanShare(); }));
  {
    engine::World::Scope scope(*owner.world);
    ownerResult->GameResult()->OnClickShare();
  }
  std::string png;
  ASSERT_TRUE(worlds.RunUntil(
      [&] {
        engine::World::Scope scope(*owner.world);
        png = NewestPng(platform::DeviceServices::Of(*owner.world).Settings().ShareDirectory());
        return !png.empty();
      },
      600));
  auto picture = engine::render::Texture::LoadFile(png);
  ASSERT_NE(picture, nullptr) << png;
  EXPECT_EQ(picture->Width(), 1125);
  EXPECT_EQ(picture->Height(), 2000);
  std::filesystem::copy_file(png, worlds.outputDir + "/bq_play_share.png",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(Current<BQStateGameResult>(owner)->GameResult()->_titleImageObj->ActiveSelf());
  // On the desktop a toast tells where the picture went.
  ASSERT_TRUE(worlds.RunUntil([&] {
    BQReportToast* toast = Current<BQStateGameResult>(owner)->ShareToast();
    return toast && toast->Alpha() >= 1.0f;
  }));
  {
    engine::World::Scope scope(*owner.world);
    const std::string shown = Current<BQStateGameResult>(owner)->ShareToast()->_text->text();
    EXPECT_NE(shown.find(png), std::string::npos) << shown;
  }
  worlds.Screenshot(owner, "bq_play_share_saved_toast");

  // The observer asked for nothing; the analytics of every question reached the host in order.
  for (const char* method : {"PATCH", "POST"})
    EXPECT_TRUE(worlds.RequestsOf(observer, method, "/buzzer_quiz").empty()) << method;
  std::vector<std::string> views = QuizViews(owner);
  // The rule setting's choice first, then each question, then the result.
  std::vector<std::string> expected = {"name=setting", "numbers=5", "win_score=5",
                                       "genres=" + std::to_string(genreId)};
  for (int q = 0; q < 5; ++q) {
    const std::string id = std::to_string(Record(owner).question_data[q].id);
    expected.insert(expected.end(), {"name=question", "question_id=" + id,
                                     q == 0 || q == 3 ? "answer=correct" : "answer=incorrect"});
  }
  expected.insert(expected.end(), {"name=result", "user_score=2", "user_rank=1"});
  EXPECT_EQ(views, expected);
  EXPECT_TRUE(QuizViews(observer).empty());

  // The owner plays again: everybody returns to the rule setting.
  {
    engine::World::Scope scope(*owner.world);
    Current<BQStateGameResult>(owner)->GameResult()->OnClickPlayAgain();
  }
  ASSERT_TRUE(worlds.RunUntil([&] {
    for (PlaySeat* s : worlds.Seats())
      if (!Current<BQStateRuleSetting>(*s)) return false;
    return true;
  }));
  EXPECT_EQ(worlds.RequestsOf(owner, "PATCH", "/restart").size(), 1u);
}

TEST_F(BQPlayScenario, AWholeGameFromTheFirstQuestionToPlayAgain) { PlayGame(false); }

TEST_F(BQPlayScenario, AResetAnswerRequestAndALostSocketLeaveTheSameRanking) {
  PlayGame(true);
  EXPECT_GE(worlds.Faults().Applied(), 1);
}

// End to end on real sockets: the local game server on loopback, up to the first answer.
class BQPlayScenarioOnLoopback : public BQPlayScenario {
 protected:
  BQPlayScenarioOnLoopback() : BQPlayScenario(false) {}
};

TEST_F(BQPlayScenarioOnLoopback, TheFirstQuestionsRightAnswerScoresOnEverySeat) {
  ReachTheFirstQuestion();
  ASSERT_FALSE(HasFailure());
  Answer(worlds.owner, Spelling(Record(worlds.owner)));
  for (PlaySeat* s : worlds.Seats())
    EXPECT_TRUE(worlds.RunUntil([&] {
      const BQGameData record = Record(*s);
      const auto* player = BQGameDataManager::GetPlayerData(record, worlds.owner.creds.id);
      return player && player->point == 2;
    })) << s->name;
}

}  // namespace
}  // namespace buzzer_quiz::testing
