// The views of one question on a manual clock: the voting countdown and picks, the gauges and
// their leaders, and the round result's Next button; with screenshots of both views.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "QVViewWorld.h"
#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/util/Util.h"
#include "games/quorvel/data/Constants.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "games/quorvel/views/QVViewTemplates.h"
#include "support/LoggedWorld.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace quorvel::testing {
namespace {

// Builds records whose windows start at the fixture's now, and reads cells back by slot index.
// That now is taken once in the constructor, so a record made later in a test still counts from
// there.
struct QVViews : QVViewWorld {
  // A question of `votes.size()` candidates with a window from now.
  QVGameData Record(const std::vector<int>& votes, int answerSeconds = 15, int resultSeconds = 10) {
    // Ids start at 101 because id is raised before use: candidate 0 is 101, candidate 1 is 102.
    // The votes go to the question of order 2, which matches current_order; its neighbours have no
    // candidates. With the default lengths the answer window is now to now + 15 and the result
    // window now + 15 to now + 25.
    QVGameData record;
    record.current_order = 2;
    QVOrderData first, second, third;
    first.order = 1;
    third.order = 3;
    second.order = 2;
    second.question_id = 1;
    const char* names[] = {"Aoi", "Ben", "Chika", "Dan", "Emi", "Fred", "Gin", "Hana", "Ivo"};
    int id = 100;
    for (size_t i = 0; i < votes.size(); ++i)
      second.answer_data.push_back({++id, "", names[i % 9], votes[i]});
    record.orders = {{first, second, third}};
    record.answer_time = {now, now + answerSeconds};
    record.result_time = {now + answerSeconds, now + answerSeconds + resultSeconds};
    return record;
  }
  // Frames for `seconds` of clock time.
  void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
  // The x position runs from -640 for an empty gauge up by 620 for a full share.
  float GageX(int i) {
    auto* cell = ui->GameResultView()->_resultVoteCells[static_cast<size_t>(i)].Get();
    return engine::ui::RectTransform::Of(cell->_gage.Get())->anchoredPosition().x;
  }
  std::string PercentText(int i) {
    return ui->GameResultView()->_resultVoteCells[static_cast<size_t>(i)]->_percent->text();
  }
  bool Lit(int i) {
    return ui->GameResultView()->_resultVoteCells[static_cast<size_t>(i)]->_highLight->ActiveSelf();
  }
  void ShowResult(const QVGameData& record) {
    controller->InitGameResultView();
    controller->SetDataGameResultView(record);
    controller->ShowGameResultView();
  }
};

TEST_F(QVViews, OneOfThreeVotesGrowsToAThirdInOneSecondAndReads33Percent) {
  ShowResult(Record({1, 2, 0}));
  EXPECT_FLOAT_EQ(GageX(0), QV_ResultVoteCell::RestX);
  // At 0.7 seconds the gauge must lie strictly between empty, -640, and its goal of 620 / 3 - 640
  // = -433.33; by 1.3 seconds it must have reached it.
  Run(0.2 + 0.5);
  float halfway = GageX(0);
  EXPECT_GT(halfway, -640.0f);
  EXPECT_LT(halfway, 1.0f / 3 * 620 - 640);
  Run(0.6);
  EXPECT_NEAR(GageX(0), 1.0f / 3 * 620 - 640, 0.01);
  EXPECT_EQ(PercentText(0), "33%");
  EXPECT_FALSE(Lit(0));
  Run(2.0);
  EXPECT_NEAR(GageX(1), 2.0f / 3 * 620 - 640, 0.01);
  // Two of three is 66.67 percent: the text is cut to whole percent, not rounded.
  EXPECT_EQ(PercentText(1), "66%");
  EXPECT_TRUE(Lit(1)) << "the leader";
  EXPECT_FALSE(Lit(0));
  EXPECT_FALSE(Lit(2));
  EXPECT_FALSE(ui->GameResultView()->_resultVoteCells[3]->gameObject()->ActiveSelf())
      << "slots without a candidate stay hidden";
  Screenshot("quorvel_gauges.png");
}

TEST_F(QVViews, WithNoVotesEveryGaugeEmptiesInHalfASecondAndNobodyIsLit) {
  ShowResult(Record({0, 0, 0, 0}));
  Run(0.2 + 0.5 + 0.1);
  for (int i = 0; i < 4; ++i) {
    // With a total of zero votes there is no share to work out, so each gauge goes to the empty
    // position and reads 0%.
    EXPECT_FLOAT_EQ(GageX(i), -640.0f) << i;
    EXPECT_EQ(PercentText(i), "0%") << i;
  }
  Run(3.0);
  // All four tie at zero votes, but a tie at zero has no leader, even after 3.8 seconds.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(i)) << i;
}

TEST_F(QVViews, TiedLeadersAreBothLitAboutThreePointTwoSecondsAfterTheShow) {
  ShowResult(Record({2, 1, 2}));
  Run(3.0);
  // The checks at 3.0 and 3.35 seconds stand on both sides of the moment the highlight comes on;
  // both cells with 2 votes count as leaders.
  EXPECT_FALSE(Lit(0));
  EXPECT_FALSE(Lit(2));
  Run(0.35);
  EXPECT_TRUE(Lit(0));
  EXPECT_TRUE(Lit(2));
  EXPECT_FALSE(Lit(1));
}

TEST_F(QVViews, VotingEndsThreeSecondsAfterTheWindowShowingOneInItsLastSecond) {
  std::vector<int> timeUps;
  controller->InitVotingView();
  controller->SetListenerVotingView([&](int id) { timeUps.push_back(id); }, [](int) {});
  QVGameData record = Record({0, 0, 0}, 2);
  controller->SetDataVotingView(record);
  controller->ShowVotingView();
  Step();
  EXPECT_EQ(ui->VotingView()->_questionCount->text(), "Question 2 of 3");
  EXPECT_FALSE(ui->VotingView()->_questionText->text().empty());
  // The view's clock ends at schedule_end plus QUESTION_TIMER_DELAY, not at the window's own end;
  // the factor 1000 turns seconds into milliseconds.
  int64_t endMs = (record.answer_time.schedule_end + Constants::QUESTION_TIMER_DELAY) * 1000;
  bool sawOne = false;
  while (common::Util::UnixTimeStampMSNow() < endMs) {
    ASSERT_TRUE(timeUps.empty()) << "not before the shifted end";
    int64_t left = endMs - common::Util::UnixTimeStampMSNow();
    Step();
    // Frames within 100 ms of either end of the last second are left out, since the text may
    // change there a frame earlier or later than left says. One matching frame is enough.
    if (left > 100 && left < 900 && timeUps.empty())
      sawOne |= ui->VotingView()->_timeRemainingText->text() == "1";
  }
  Step();
  EXPECT_TRUE(sawOne);
  ASSERT_EQ(timeUps, (std::vector<int>{0})) << "nobody tapped: 0, once";
  EXPECT_EQ(ui->VotingView()->_timeRemainingText->text(), "0");
  EXPECT_FLOAT_EQ(ui->VotingView()->_timerSlider->Value(), 0);
  Run(1);
  EXPECT_EQ(timeUps.size(), 1u);
}

TEST_F(QVViews, TheAlertLookShowsInTheLastFiveSeconds) {
  controller->InitVotingView();
  controller->SetDataVotingView(Record({0, 0}, 6));
  controller->ShowVotingView();
  auto* slider = ui->VotingView()->_timerSlider.Get();
  auto alert = [&] {
    return slider->gameObject()
        ->Find("ProgressBgAlert")
        ->GetComponent<engine::ui::Image>()
        ->Enabled();
  };
  // The two checks, at 1.0 and 5.5 seconds, lie on either side of the point where five seconds
  // remain until the window's end plus its delay.
  Run(1.0);
  EXPECT_FALSE(alert());
  Run(4.5);
  EXPECT_TRUE(alert());
}

TEST_F(QVViews, ATapLocksEveryCandidateAndTheTimeUpReportsThePick) {
  std::vector<int> picks, timeUps;
  controller->InitVotingView();
  controller->SetListenerVotingView([&](int id) { timeUps.push_back(id); },
                                    [&](int id) { picks.push_back(id); });
  controller->SetDataVotingView(Record({0, 0, 0}, 1));
  controller->ShowVotingView();
  Run(0.3);
  auto& cells = ui->VotingView()->_voteCells;
  EXPECT_FALSE(ui->VotingView()->_waitForOthersVote->ActiveSelf());
  cells[1]->OnClick();
  EXPECT_EQ(picks, (std::vector<int>{102}));
  // The lock covers the picked cell as well, so a vote cannot be changed or repeated.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cells[static_cast<size_t>(i)]->Interactable()) << i;
  EXPECT_TRUE(cells[1]->IsSelected());
  EXPECT_TRUE(ui->VotingView()->_waitForOthersVote->ActiveSelf());
  EXPECT_EQ(ui->VotingView()->GetSelectedUserID(), 102);
  Screenshot("quorvel_voting.png");
  Run(5);
  // The one-second window and its delay are over by now; the listener gets the picked 102 instead
  // of the 0 sent when nobody tapped.
  EXPECT_EQ(timeUps, (std::vector<int>{102}));
  controller->SetDataVotingView(Record({0, 0, 0}));
  EXPECT_TRUE(cells[0]->Interactable()) << "the next question unlocks";
  EXPECT_FALSE(cells[1]->IsSelected());
}

TEST_F(QVViews, MoreCandidatesThanSlotsShowOnlyTheSlots) {
  controller->InitVotingView();
  // One candidate more than there are slots: the extra one gets no cell and must not cause an
  // access past the last.
  controller->SetDataVotingView(Record(std::vector<int>(QVViewTemplates::VoteSlots + 1, 0)));
  int shown = 0;
  for (auto& cell : ui->VotingView()->_voteCells) shown += cell->gameObject()->ActiveSelf();
  EXPECT_EQ(shown, QVViewTemplates::VoteSlots);
}

TEST_F(QVViews, AnObserverCannotTapACandidate) {
  app->SetIsObserver(true);
  controller->InitVotingView();
  controller->SetDataVotingView(Record({0, 0}));
  controller->ShowVotingView();
  Run(0.3);
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(ui->VotingView()->_voteCells[static_cast<size_t>(i)]->Interactable()) << i;
  ShowResult(Record({1, 1}, 0, 10));
  Run(8);
  // An observer gets neither form of the button, while a player would see the inactive one first.
  EXPECT_FALSE(ui->GameResultView()->_nextButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->GameResultView()->_inactiveNextButton->ActiveSelf());
}

TEST_F(QVViews, NextBecomesUsableOnceLessThanSeventyPercentOfTheResultWindowRemains) {
  int timeUps = 0;
  QVGameData record = Record({1, 0}, 0, 10);
  controller->InitGameResultView();
  controller->SetListenerGameResultView([] {}, [&] { ++timeUps; });
  controller->SetDataGameResultView(record);
  controller->ShowGameResultView();
  auto* view = ui->GameResultView();
  int64_t startMs = (record.result_time.start + Constants::QUESTION_TIMER_DELAY) * 1000;
  // The share of the ten-second window still left, from the delayed start: 0.75 is 2.5 seconds in
  // and 0.65 is 3.5. The gap between them keeps the checks off the exact 0.7 edge, where one frame
  // decides.
  auto value = [&] { return (startMs + 10000 - common::Util::UnixTimeStampMSNow()) / 10000.0; };
  while (value() > 0.75) {
    Step();
    ASSERT_FALSE(view->IsNextShown());
    ASSERT_TRUE(view->_inactiveNextButton->ActiveSelf());
  }
  while (value() > 0.65) Step();
  Step();
  EXPECT_TRUE(view->IsNextShown());
  EXPECT_FALSE(view->_inactiveNextButton->ActiveSelf());
  // A redraw hides it again until the next frame's test.
  controller->SetDataGameResultView(record);
  EXPECT_FALSE(view->IsNextShown());
  Step();
  EXPECT_TRUE(view->IsNextShown());
  // About 6.5 seconds are left here, so eight run past the end, and the time-up must have come
  // exactly once.
  Run(8);
  EXPECT_EQ(timeUps, 1);
}

TEST_F(QVViews, TheQuestionNumberAndTheUnansweredNote) {
  QVGameData record = Record({0});
  controller->InitGameStartView();
  controller->SetDataGameStartView(record);
  EXPECT_EQ(ui->GameStartView()->_questionCountText->text(), "Question 2");
  EXPECT_TRUE(Logged("gameData.current_order : 2"));
  controller->InitGameResultTitleView();
  controller->ShowGameResultTitleView(true);
  EXPECT_TRUE(ui->GameResultTitleView()->_unAnswerPlayerText->ActiveSelf());
  controller->ShowGameResultTitleView(false);
  EXPECT_FALSE(ui->GameResultTitleView()->_unAnswerPlayerText->ActiveSelf());
}

}  // namespace
}  // namespace quorvel::testing
