/*
 * Checks the question screen's countdowns, answer picker, watchers' name label and result banners
 * without entering the question state. Each test opens the player's world scope, lets Make merge a
 * game record and build the screen from it, then calls the views directly. Time passes only as the
 * test advances the player's frames, so labels, alerts and callbacks can be checked at chosen
 * moments. Records reach the views through the fixture's data manager, which must hold the wanted
 * game before a view is shown.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/time/DeviceClock.h"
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
  // The record is merged first because Init reads it back from the data manager. The 10 and 5
  // repeat the limits the fixture puts in the master. The caller must hold the world scope. A
  // second call only repoints view, so a test that builds several screens destroys the old one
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
  // Takes corners 0 and 2 as the lowest and highest points of the rectangle, which holds only
  // while the component is not rotated.
  static engine::Rect WorldRect(engine::Component* c) {
    engine::Vec3 corners[4];
    engine::ui::RectTransform::Of(c->gameObject())->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
  bool WindowAlert() { return view->_quizTimeLimitSliderView->_progressBGAlert->Enabled(); }
  bool AnswerAlert() { return view->_answerTimeSliderView->_progressBGAlert->Enabled(); }

  BQGameMainView* view = nullptr;
};

TEST_F(BQMainViewTest, TheBuzzWindowCountsDownInSecondsAndHundredthsWithTheLastThreeInAlert) {
  engine::World::Scope scope(player.world);
  Make();
  int timeUps = 0;
  auto* window = view->_quizTimeLimitSliderView.Get();
  window->Show(10, [&] { ++timeUps; });
  // 9.999 s are left here and the label reads 09:99, so the hundredths are cut off and not rounded
  // up to 10:00.
  player.Frame(0.001);
  EXPECT_EQ(WindowLabel(), "09:99");
  player.Frame(7.499);
  EXPECT_EQ(WindowLabel(), "02:49");
  EXPECT_TRUE(WindowAlert());
  struct Case {
    double at;
    bool alert;
  };
  // Init puts the countdown back to its full ten seconds; Show alone would go on from the time
  // already spent. The cases then straddle the alert's limit: 6.9 s leaves 3.1 and no alert, 7.001
  // s leaves 2.999 and the alert.
  window->Init();
  window->Show(10, [&] { ++timeUps; });
  for (Case c : {Case{6.9, false}, Case{0.101, true}}) {
    player.Frame(c.at);
    EXPECT_EQ(WindowAlert(), c.alert) << c.at;
  }
  // The total is now 10.101 s. The label and value must stop at zero instead of going negative,
  // and the further second below must not report the expiry again.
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

// The window runs 4.2 s, then stands stopped for 2 s before a second Stop. Were the pause counted
// as running time, the result would be near 6200 ms. Showing it again continues from 4200, so
// another half second gives 4700.
TEST_F(BQMainViewTest, RepeatedStopsCountThePausedTimeOnce) {
  engine::World::Scope scope(player.world);
  Make();
  auto* window = view->_quizTimeLimitSliderView.Get();
  window->Show(10, {});
  player.Frame(4.2);
  window->Stop();
  player.Frame(2);
  window->Stop();
  window->Hide();
  EXPECT_NEAR(window->ElapsedMS(), 4200, 1);
  window->Show(10, {});
  player.Frame(0.5);
  EXPECT_NEAR(static_cast<double>(window->TotalElapsedMS()), 4700, 2);
}

TEST_F(BQMainViewTest, TheAnswerCountdownShowsWholeSecondsAndTurnsToAlertForTheLastThree) {
  engine::World::Scope scope(player.world);
  Make();
  int timeUps = 0;
  auto* bar = view->_answerTimeSliderView.Get();
  bar->Show(5, [&] { ++timeUps; });
  struct Step {
    double advance;
    const char* label;
    bool alert;
  };
  // A started second counts whole: 5 right after the start, 3 at 2.1 s, 1 in the last second.
  for (Step s : {Step{0.001, "5", false}, Step{1.9, "4", false}, Step{0.2, "3", true},
                 Step{1.9, "1", true}}) {
    // The advances add up: 0.001, 1.901, 2.101 and 4.001 s have passed, which leaves 4.999, 3.099,
    // 2.899 and 0.999 s. Rounded up, these are the labels 5, 4, 3 and 1, and the alert starts
    // between the second and the third.
    player.Frame(s.advance);
    EXPECT_EQ(AnswerLabel(), s.label) << s.advance;
    EXPECT_EQ(AnswerAlert(), s.alert) << s.advance;
  }
  EXPECT_FALSE(bar->IsTimeUp());
  player.Frame(1.1);
  EXPECT_EQ(AnswerLabel(), "0");
  EXPECT_TRUE(bar->IsTimeUp());
  EXPECT_EQ(timeUps, 1);
  // The watchers' countdown reports nothing at 0.
  bar->Show(5);
  player.Frame(6);
  EXPECT_EQ(timeUps, 1);
}

TEST_F(BQMainViewTest, LongAnswerTimesDoNotWrapAndTheDeviceDateMovesNoCountdown) {
  engine::World::Scope scope(player.world);
  Make();
  int timeUps = 0;
  auto* bar = view->_answerTimeSliderView.Get();
  auto* window = view->_quizTimeLimitSliderView.Get();
  // 75 is above sixty on purpose: the label must show the plain number of seconds, not minutes or
  // a remainder.
  bar->Show(75, [&] { ++timeUps; });
  window->Show(10, {});
  player.Frame(0.5);
  EXPECT_EQ(AnswerLabel(), "75");
  EXPECT_EQ(WindowLabel(), "09:49");
  // The device's date jumps an hour ahead, then a day back: the windows only see frame time.
  const auto base = DeviceClock::UtcNow();
  // Each source returns one fixed time, worked out from a reading taken before the first change.
  // The device's date therefore stands still between the jumps while the frames go on.
  DeviceClock::SetSource([base] { return base + std::chrono::hours(1); });
  player.Frame(0.5);
  EXPECT_EQ(AnswerLabel(), "74");
  EXPECT_EQ(WindowLabel(), "09:99");
  DeviceClock::SetSource([base] { return base - std::chrono::hours(24); });
  // 61 s have passed in all, so 14 are left of the 75. The last 14 s then end the countdown
  // exactly at its limit.
  player.Frame(60);
  EXPECT_EQ(AnswerLabel(), "14");
  EXPECT_EQ(timeUps, 0);
  player.Frame(14);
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
  // Question 1 has the answer ABC and twelve candidates; question 2 has 2024 and the ten digits.
  // The slots follow the answer's length and the cells the candidate group's length.
  for (Case c : {Case{1, 6, 3, 12}, Case{2, 5, 4, 10}}) {
    nlohmann::json r = Claimed(Self);
    r["quiz_progress"] = c.progress;
    Make(r);
    view->ShowAnswer(data->GameData(), {});
    auto* picker = view->_answerView.Get();
    EXPECT_EQ(picker->_answerGroupView->_gridLayoutGroup->constraintCount, c.columns);
    EXPECT_EQ(picker->_answerCharaView->Cells().size(), c.slots);
    EXPECT_EQ(picker->_answerGroupView->Cells().size(), c.candidates);
    // Showing the same question again must replace or reuse the cells; adding to them would double
    // the count.
    view->ShowAnswer(data->GameData(), {});
    EXPECT_EQ(picker->_answerGroupView->Cells().size(), c.candidates);
    engine::Destroy(view->gameObject());
    player.Frame();
  }
}

TEST_F(BQMainViewTest, TheWatchersSeeTheNameInClosedBracketsEscapedAndOnTheTextsLine) {
  engine::World::Scope scope(player.world);
  struct Case {
    int32_t id;
    const char* name;
    const char* starts;  // the label's text begins so
    const char* ends;    // and ends so
  };
  const Case cases[] = {
      {Other, "Ben", "(Ben)", "(Ben)"},
      {7, "Bartholomew Maximilian Featherstonehaugh", "(Bartho", "\u2026)"},
      // Tags in a name are shown as typed: '<' is followed by a zero-width space.
      {8, "<alpha=#00>Eve", "(<\u200Balpha=", ")"},
      {10, "<b>Eve", "(<\u200Bb>Eve)", "(<\u200Bb>Eve)"},
      {9, "\U0001F600Dan", "(\u25A1Dan)", "(\u25A1Dan)"},
  };
  // The game record holds only user ids, so the names must be registered as session users first.
  // Ids 7 to 10 are not among the record's players.
  for (const Case& c : cases) {
    common::UserDataManager::SessionUser user;
    user.is_player = true;
    user.user.id = c.id;
    user.user.name = c.name;
    player.users->AddUsersData(user);
  }
  Make(Claimed(Other));
  auto* name = view->_waitingAnswerView->_userName.Get();
  auto* answering = view->_waitingAnswerView->_answeringText.Get();
  for (const Case& c : cases) {
    Merge(Claimed(c.id));
    view->ShowWaitingAnswer(data->GameData());
    // A frame of zero length updates the layout without moving any countdown, so the rectangles
    // below belong to the new name.
    player.Frame(0);
    const std::string text = name->text();
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
    const std::string ends = c.ends;
    EXPECT_TRUE(text.size() >= ends.size() &&
                text.compare(text.size() - ends.size(), ends.size(), ends) == 0)
        << text;
    const engine::Rect nameRect = WorldRect(name);
    const engine::Rect textRect = WorldRect(answering);
    EXPECT_LT(nameRect.width, BQWaitingAnswerView::NameMaxWidth) << c.name;
    // "is answering" follows the name on the same line.
    EXPECT_NEAR(textRect.center().y, nameRect.center().y, 1) << c.name;
    EXPECT_NEAR(textRect.xMin(), nameRect.xMax() + BQWaitingAnswerView::AnsweringGap, 1) << c.name;
  }
}

TEST_F(BQMainViewTest, EveryBannerCompletesOnceAfterTwoSecondsUnlessTheViewIsGone) {
  engine::World::Scope scope(player.world);
  Make(Claimed(Self));
  int done = 0;
  view->ShowAnswer(data->GameData(), {});
  view->InCorrectAnswer(data->GameData(), [&] { ++done; });
  Run(1.9);
  EXPECT_EQ(done, 0);
  Run(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(view->_answerView->_inCorrectView->ActiveSelf());
  // The second banner loses its view after one second, halfway through. Two more seconds pass its
  // due time, and done must stay at 1.
  view->NoCorrectAnswer(data->GameData(), [&] { ++done; });
  Run(1);
  engine::Destroy(view->gameObject());
  Run(2);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace buzzer_quiz::testing
