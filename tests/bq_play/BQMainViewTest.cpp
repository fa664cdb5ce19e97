/*
 * Drives the question screen without the game state around it: the two countdowns, the answer
 * picker, the watchers' view of the answerer and the result banners. Make merges a record,
 * instantiates the main view under stateRoot and initialises it from the merged data; a test then
 * calls the view's operations and steps time with Frame or Run. Labels, alerts and cells are read
 * straight from the sub-views' members. Callbacks are counted rather than flagged, so a second
 * report would show.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/play/BQAnswerCharView.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerTimeSliderView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQQuizTimeLimitSliderView.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"

namespace buzzer_quiz::testing {
namespace {

// The question screen on its own, driven by its operations as the state drives it.
class BQMainViewTest : public BQPlayFixture {
 protected:
  // The record is merged first because Init reads it back through data->GameData(). The 10 and 5
  // handed to Init are the same lengths the timer tests later pass to Show. A second call
  // overwrites view without destroying the earlier object, so a test that loops has to destroy it
  // itself.
  void Make(nlohmann::json record = Game()) {
    Merge(record);
    engine::GameObject* go = BQPlayTemplates::Instantiate(BQPlayTemplates::GameMainView, stateRoot);
    view = go->GetComponent<BQGameMainView>();
    view->Init(data->GameData(), 10, 5);
    player.Frame();
  }
  std::string WindowLabel() { return view->_quizTimeLimitSliderView->_timeText->text(); }
  std::string AnswerLabel() { return view->_answerTimeSliderView->_timeText->text(); }
  bool WindowAlert() { return view->_quizTimeLimitSliderView->_progressBGAlert->Enabled(); }
  bool AnswerAlert() { return view->_answerTimeSliderView->_progressBGAlert->Enabled(); }

  // Null until Make has run.
  BQGameMainView* view = nullptr;
};

TEST_F(BQMainViewTest, TheBuzzWindowCountsDownInSecondsAndHundredthsWithTheLastThreeInAlert) {
  engine::World::Scope scope(player.world);
  Make();
  int timeUps = 0;
  auto* window = view->_quizTimeLimitSliderView.Get();
  // Time is stepped by hand, so the readings are exact: after 0.001 s there are 9.999 s left, and
  // the label cuts this to 09:99 instead of rounding it up to 10:00.
  window->Show(10, [&] { ++timeUps; });
  player.Frame(0.001);
  EXPECT_EQ(WindowLabel(), "09:99");
  player.Frame(7.499);
  EXPECT_EQ(WindowLabel(), "02:49");
  EXPECT_TRUE(WindowAlert());
  struct Case {
    double at;
    bool alert;
  };
  // Init drops the 7.5 s already counted. Without it the next Show would carry on from there, and
  // the 6.9 s step below would run past the end.
  window->Init();
  window->Show(10, [&] { ++timeUps; });
  // The steps add up: 6.9 s leaves 3.1 s and no alert, then 0.101 s more leaves 2.999 s, just
  // under the limit of three.
  for (Case c : {Case{6.9, false}, Case{0.101, true}}) {
    player.Frame(c.at);
    EXPECT_EQ(WindowAlert(), c.alert) << c.at;
  }
  // The total is now 10.101 s. Label and value must stop at zero instead of going negative, and
  // the further second below must not report the expiry again.
  player.Frame(3.1);
  EXPECT_EQ(WindowLabel(), "00:00");
  EXPECT_FLOAT_EQ(window->Value(), 0.f);
  EXPECT_EQ(timeUps, 1);
  player.Frame(1);
  EXPECT_EQ(timeUps, 1);
  // A Show after expiry reports at once again.
  window->Show(10, [&] { ++timeUps; });
  EXPECT_EQ(timeUps, 2);
}

TEST_F(BQMainViewTest, RepeatedStopsCountThePausedTimeOnce) {
  engine::World::Scope scope(player.world);
  Make();
  auto* window = view->_quizTimeLimitSliderView.Get();
  window->Show(10, {});
  player.Frame(4.2);
  // The window has run for 4.2 s. The 2 s that follow are a pause, and neither the second Stop nor
  // Hide may add them, so 4200 ms is expected and not 6200.
  window->Stop();
  player.Frame(2);
  window->Stop();
  window->Hide();
  EXPECT_NEAR(window->ElapsedMS(), 4200, 1);
  // Show without Init resumes the count: 4200 ms from before plus 500 ms now gives the 4700
  // checked below.
  window->Show(10, {});
  player.Frame(0.5);
  EXPECT_NEAR(static_cast<double>(window->TotalElapsedMS()), 4700, 2);
}

TEST_F(BQMainViewTest, TheAnswerCountdownReadsFromFullAndTurnsToAlertForTheLastThreeSeconds) {
  engine::World::Scope scope(player.world);
  Make();
  int timeUps = 0;
  auto* bar = view->_answerTimeSliderView.Get();
  bar->Show(5, [&] { ++timeUps; });
  player.Frame(0.001);
  EXPECT_EQ(AnswerLabel(), "04:99");
  EXPECT_FALSE(AnswerAlert());
  // 1.901 s have gone and 3.099 s are left, so no alert yet; the next 0.2 s brings it to 2.899 s
  // and turns the alert on.
  player.Frame(1.9);
  EXPECT_FALSE(AnswerAlert());
  player.Frame(0.2);
  EXPECT_TRUE(AnswerAlert());
  EXPECT_FALSE(bar->IsTimeUp());
  player.Frame(3);
  EXPECT_EQ(AnswerLabel(), "00:00");
  EXPECT_TRUE(bar->IsTimeUp());
  EXPECT_EQ(timeUps, 1);
  // The watchers' countdown reports nothing at 0.
  bar->Show(5);
  // Six seconds run past the 5 s countdown. The count staying at 1 also shows that the callback of
  // the earlier Show is not kept for this one.
  player.Frame(6);
  EXPECT_EQ(timeUps, 1);
}

TEST_F(BQMainViewTest, ANumericAnswerLaysTheCandidatesOutFivePerRow) {
  engine::World::Scope scope(player.world);
  struct Case {
    int progress;
    int columns;
    size_t slots;
    size_t candidates;
  };
  // Both layouts fill two rows: 12 candidates in 6 columns for the first question, 10 in 5 columns
  // for the second.
  for (Case c : {Case{1, 6, 3, 12}, Case{2, 5, 4, 10}}) {
    nlohmann::json r = Claimed(Self);
    r["quiz_progress"] = c.progress;
    Make(r);
    view->ShowAnswer(data->GameData(), {});
    auto* picker = view->_answerView.Get();
    EXPECT_EQ(picker->_answerGroupView->_gridLayoutGroup->constraintCount, c.columns);
    EXPECT_EQ(picker->_answerCharaView->Cells().size(), c.slots);
    EXPECT_EQ(picker->_answerGroupView->Cells().size(), c.candidates);
    // A repeated ShowAnswer has to replace the candidate cells; if it appended them, the count
    // would double to 24 or 20.
    view->ShowAnswer(data->GameData(), {});
    EXPECT_EQ(picker->_answerGroupView->Cells().size(), c.candidates);
    // The old view goes, and a frame passes, before the next round's Make puts another one under
    // the same root.
    engine::Destroy(view->gameObject());
    player.Frame();
  }
}

TEST_F(BQMainViewTest, TheWatchersSeeTheAnswerersNameCutToItsWidth) {
  engine::World::Scope scope(player.world);
  Make(Claimed(Other));
  view->ShowWaitingAnswer(data->GameData());
  auto* name = view->_waitingAnswerView->_userName.Get();
  EXPECT_EQ(name->text(), "(Ben");
  EXPECT_EQ(name->overflowMode(), engine::text::Overflow::Overflow);
  EXPECT_LT(engine::ui::RectTransform::Of(name->gameObject())->rect().width, 341.77f);
  // The record names the answerer by id alone, so user 7 must be known to the user data before a
  // record claimed by 7 is shown.
  common::UserDataManager::SessionUser longName;
  longName.is_player = true;
  longName.user.id = 7;
  longName.user.name = "Bartholomew Maximilian Featherstonehaugh";
  player.users->AddUsersData(longName);
  view->ShowWaitingAnswer(BQGameData(data->GameData()));
  nlohmann::json r = Claimed(7);
  Merge(r);
  view->ShowWaitingAnswer(data->GameData());
  EXPECT_EQ(name->overflowMode(), engine::text::Overflow::Ellipsis);
  // A short name keeps its own smaller width, while a long one is held at 341.77 and ends in an
  // ellipsis.
  EXPECT_NEAR(engine::ui::RectTransform::Of(name->gameObject())->rect().width, 341.77f, 0.01f);
}

TEST_F(BQMainViewTest, EveryBannerCompletesOnceAfterTwoSecondsUnlessTheViewIsGone) {
  engine::World::Scope scope(player.world);
  Make(Claimed(Self));
  int done = 0;
  view->ShowAnswer(data->GameData(), {});
  view->InCorrectAnswer(data->GameData(), [&] { ++done; });
  // 1.9 s falls just short of the two seconds and the next 0.2 s crosses them, which pins the
  // delay from both sides.
  Run(1.9);
  EXPECT_EQ(done, 0);
  Run(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(view->_answerView->_inCorrectView->ActiveSelf());
  view->NoCorrectAnswer(data->GameData(), [&] { ++done; });
  Run(1);
  // Destroyed one second into the banner. The 2 s that follow pass its end, so a callback that
  // outlived the view would raise done to 2.
  engine::Destroy(view->gameObject());
  Run(2);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace buzzer_quiz::testing
