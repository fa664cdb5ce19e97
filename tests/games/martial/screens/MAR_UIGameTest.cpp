// The in-game HUD on the offline clock: the countdown, the start and finish of a round, the
// tutorial's steps, the climb-down meter and the hit-point bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MAR_ScreenWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Image.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIHp.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UIRule.h"
#include "games/martial/screens/MAR_UITutorial.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

using C = MAR_GameControllerConstants;
using State = MAR_UIGame::TutorialState;

// Drives the in-game HUD through a round the way the match flow does, with the room holding the
// shared state and the HUD reading it. A test calls Standby, which writes the rule to the room and
// resets the HUD, and then Go, which plays the start and waits until the count runs. From there it
// steps the clock and watches the labels, the sounds played and the counters finished and done.
// The order matters: the room's status has to be Go before the count starts, since a round in
// another state skips it. Bars, rule banner and tutorial box are also tested directly, without a
// running round.
struct MAR_UIGameRound : testing::MAR_ScreenWorld {
  MAR_UIGame* hud = nullptr;
  // The HUD is registered with both the controller and the room before Init, so that a later room
  // Save reaches it. The player count matters to the tutorial, which behaves differently when
  // there is nobody to wait for.
  explicit MAR_UIGameRound(int players = 4) : MAR_ScreenWorld(players) {
    hud = MAR_UIGame::Build(ui->screens.Get())->GetComponent<MAR_UIGame>();
    ui->uiGame = hud;
    room->SetHud(hud);
    hud->Init();
  }
  // The flow's standby and go for a rule of `type` lasting `sec` seconds.
  void Standby(int type, int sec) {
    // Room and rule get the same type and length, because the HUD is given the rule directly but
    // also follows what the room saves.
    room->SetRuleType(type);
    room->SetSec(sec);
    room->SetStatus(MAR_MatchState::Standby);
    room->Save();
    MAR_RuleData rule;
    rule.type = type;
    rule.sec = sec;
    hud->Reset(rule);
  }
  // Runs the start to the point where time counts down. The ASSERTs end this helper on a failure,
  // not the test that called it.
  void Go() {
    bool went = false;
    hud->Go([&] { went = true; });
    ASSERT_TRUE(StepUntil([&] { return went; }));
    // Offline the start is kept in whole seconds of the unscaled clock. Rounding down keeps it
    // from lying after the current time.
    room->SetStartTime(static_cast<int32_t>(std::floor(engine::Time::unscaledTime())));
    room->SetStatus(MAR_MatchState::Go);
    room->Save();
    hud->StartCountDown();
    // StartCountDown does not activate the count at once, so the helper waits for the flag; tests
    // can then read the remaining time straight away.
    ASSERT_TRUE(StepUntil([&] { return hud->isCountDownActive; }));
  }
  int Shown() const { return hud->GetRemainingSec(); }
};

// Online readings are milliseconds and offline ones seconds. The online difference is taken modulo
// 2^32: from INT32_MAX - 499 to INT32_MIN + 2500 is 499 + 1 + 2500 = 3000 ms, or 3 s, and the next
// case gives 7296 ms, cut to 7 s. A negative difference counts as 0.
TEST(MAR_UIGameClock, ElapsedSecondsSurviveTheServerClockWrapping) {
  struct Case {
    bool online;
    int32_t now, start;
    int seconds;
  } cases[] = {
      {true, 15000, 10000, 5},
      {true, 10999, 10000, 0},
      {true, 9000, 10000, 0},  // a reading before the start
      {true, INT32_MIN + 2500, INT32_MAX - 499, 3},  // wrapped between the two readings
      {true, -2147480000, 2147480000, 7},
      {false, 130, 100, 30},
      {false, 90, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MAR_UIGame::ElapsedSeconds(c.online, c.now, c.start), c.seconds)
        << c.now << " - " << c.start;
}

TEST_F(MAR_UIGameRound, TheCountdownTurnsRedWithItsSoundFromFiveAndFinishesSilentlyAtZero) {
  Standby(C::RuleTypeGetStars, 8);
  EXPECT_EQ(Shown(), 8);
  Go();
  EXPECT_EQ(Played("Se_Go"), 1);
  EXPECT_EQ(Played("Se_SwishHeavy"), 1);
  EXPECT_TRUE(hud->limbArcs->ActiveSelf());
  EXPECT_TRUE(hud->content->ActiveSelf());
  // Six is the last second before the warning, so it must still have the dark outline and no
  // sound.
  ASSERT_TRUE(StepUntil([&] { return Shown() == 6; }));
  EXPECT_EQ(Played("Se_CountDown"), 0);
  EXPECT_NEAR(hud->timeLimitLabel->style().outlineColor.r, 0.1f, 1e-3f);
  ASSERT_TRUE(StepUntil([&] { return Shown() == 5; }));
  EXPECT_EQ(Played("Se_CountDown"), 1);
  EXPECT_EQ(hud->timeLimitLabel->style().outlineColor, (engine::Color{1, 0, 0, 1}));
  ASSERT_TRUE(StepUntil([&] { return Shown() == 0; }));
  EXPECT_EQ(Played("Se_CountDown"), 5);  // 5, 4, 3, 2, 1 and not 0
  EXPECT_EQ(hud->timeLimitLabel->style().outlineColor, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(hud->isCountDownActive);
  // A further second past zero shows that the finish is reported once and not again on later
  // frames.
  StepSeconds(1);
  EXPECT_EQ(finished, 1);

  // The flow's finish: the signal, then everything of the round goes.
  bool ended = false;
  // The signal and its sound come within the call itself, while hiding the round and calling back
  // take some time.
  hud->Finish([&] { ended = true; });
  EXPECT_EQ(Played("Se_Finish"), 1);
  EXPECT_TRUE(hud->signalLabel->gameObject()->ActiveSelf());
  StepSeconds(0.5);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(hud->limbArcs->ActiveSelf());
  EXPECT_FALSE(hud->content->ActiveSelf());
  EXPECT_EQ(hud->GetRemainingSec(), 0);
}

// The flow answers the time-out by playing the HUD's finish at once, from inside the count: the
// finish must still hide the time and complete, or the match never leaves the play.
TEST_F(MAR_UIGameRound, ATimeOutEndsTheRoundWithTheTimeHiddenAndTheFinishCompleted) {
  // The same time-out is reported in two ways: a star round calls the finish handler, a tutorial
  // counts as done and leaves the handler alone.
  struct Case {
    int rule;
    int finishes, dones;
  } cases[] = {{C::RuleTypeGetStars, 1, 0}, {C::RuleTypeTutorial, 0, 1}};
  for (const Case& c : cases) {
    // A fixture can't be created directly because its TestBody is pure virtual; the wrapper gives
    // each case its own world, so finished and done start from zero.
    testing::Standalone<MAR_UIGameRound> w;
    bool ended = false;
    // This handler counts the finish itself and then calls back into the HUD while the HUD is
    // still handling the time-out.
    w.ui->finishHandler = [&] {
      ++w.finished;
      w.hud->Finish([&] { ended = true; });
    };
    w.Standby(c.rule, 2);
    w.Go();
    // One second more than the limit of 2 s, which leaves time for the finish to complete.
    w.StepSeconds(3);
    EXPECT_EQ(w.finished, c.finishes) << c.rule;
    EXPECT_EQ(w.done, c.dones) << c.rule;
    // The flag is set from Finish, which just the star round reaches; in the tutorial it has to
    // stay false.
    EXPECT_EQ(ended, c.finishes == 1) << c.rule;
    EXPECT_FALSE(w.hud->timeLimitLabel->gameObject()->ActiveSelf()) << c.rule;
    EXPECT_EQ(w.hud->GetRemainingSec(), 0) << c.rule;
  }
}

TEST_F(MAR_UIGameRound, AClockItemRaisesTheLimitWithoutRestartingTheCount) {
  Standby(C::RuleTypeGetStars, 20);
  Go();
  // With a limit of 20 and 10 showing, 10 s have passed. Raising the limit to 30 gives 30 - 10 =
  // 20, worked out from the unchanged start time.
  ASSERT_TRUE(StepUntil([&] { return Shown() == 10; }));
  const int32_t start = room->StartTime();
  room->SetSec(30);
  room->Save();  // the table tells the HUD
  Step();
  EXPECT_EQ(hud->timeLimit, 30);
  EXPECT_EQ(Shown(), 20);
  EXPECT_EQ(room->StartTime(), start);
}

TEST_F(MAR_UIGameRound, ARoundThatLeavesGoWhileStartingSkipsTheArcsSignalAndCount) {
  Standby(C::RuleTypeGetStars, 20);
  room->SetStatus(MAR_MatchState::Go);
  room->Save();
  hud->StartCountDown();
  // No step runs between StartCountDown and this change, so the start has to look at the status
  // again once time moves on instead of trusting what it saw when called.
  room->SetStatus(MAR_MatchState::Result);
  room->Save();
  StepSeconds(1);
  EXPECT_FALSE(hud->limbArcs->ActiveSelf());
  EXPECT_FALSE(hud->isCountDownActive);
  EXPECT_EQ(Played("Se_Go"), 0);
}

TEST_F(MAR_UIGameRound, TheClimbDownShowsTheMeterAndKeepsTheBarsHidden) {
  Standby(C::RuleTypeClimbDown, 60);
  // The world asks the controller for its bars.
  MAR_HpBar* bar = MAR_MatchController::Instance()->InstantiateUIHp();
  ASSERT_TRUE(bar);
  // The bar hangs under content, so it is shown and hidden with the rest of the round and goes
  // when the HUD is cleared.
  EXPECT_EQ(bar->gameObject()->Parent(), hud->content.Get());
  Go();
  EXPECT_TRUE(hud->meterLabel->gameObject()->ActiveSelf());
  room->SetMeter(42);
  room->Save();
  // The unit is set smaller by a rich-text tag inside the label's own string.
  EXPECT_EQ(hud->meterLabel->text(), "42<size=30>m</size>");
  // Puppets of the climb-down keep their bars switched off (the world does it).
  bar->SetActive(false);
  Step();
  // The step gives the HUD a chance to update its bars; it must not switch this one back on.
  EXPECT_FALSE(bar->gameObject()->ActiveInHierarchy());
  hud->Clear();
  // The children are counted after a step, which leaves room for objects to be removed at the end
  // of the frame.
  Step();
  EXPECT_EQ(hud->content->ChildCount(), 0u);
  EXPECT_FALSE(hud->meterLabel->gameObject()->ActiveSelf());
}

TEST_F(MAR_UIGameRound, TheTutorialAdvancesOnEarnsTwoToFiveAndReportsDoneWithOthersWaiting) {
  Language(SystemLanguage::English);
  Standby(C::RuleTypeTutorial, 90);
  Go();
  EXPECT_EQ(Played("Se_Go"), 0);  // no go signal in the tutorial
  EXPECT_EQ(Played("Se_Whistle"), 1);
  EXPECT_EQ(hud->tutorialStatus, State::Start);
  // The first star changes nothing; the steps begin with the second.
  hud->UpdateTutorialStarNum(1);
  EXPECT_EQ(hud->tutorialStatus, State::Start);
  // Indexed by earn - 2: two stars lead to Star2, and five lead to Done.
  const State expected[] = {State::Star2, State::Star3, State::Star4, State::Done};
  for (int earn = 2; earn <= 5; ++earn) {
    hud->UpdateTutorialStarNum(earn);
    EXPECT_EQ(hud->tutorialStatus, State::None);
    // The status is None while a step animates, and a report that arrives then is dropped. With
    // earn at 2 this passes 3, which would jump ahead to Star3 if it were taken. The cap at 5
    // keeps the last pass from reaching the sixth star.
    hud->UpdateTutorialStarNum(std::min(earn + 1, 5));  // while the step animates: nothing
    StepSeconds(1.2);
    EXPECT_EQ(hud->tutorialStatus, expected[earn - 2]) << earn;
  }
  EXPECT_EQ(Played("Se_Check"), 4);
  EXPECT_EQ(hud->uiTutorial->label->text(), "Waiting for the other players...");
  EXPECT_FALSE(hud->uiTutorial->skipButton->gameObject()->ActiveSelf());
  EXPECT_EQ(done, 1);  // after the box has shown, with others to wait for
  // Being done also stops this player's clock, although the others are still playing.
  EXPECT_FALSE(hud->isCountDownActive);
  // A sixth star after Done moves on to the Master step, whose text replaces the waiting message.
  hud->UpdateTutorialStarNum(6);
  StepSeconds(0.6);
  EXPECT_EQ(hud->tutorialStatus, State::Master);
  EXPECT_EQ(hud->uiTutorial->label->text(), common::kit::Translate("martial_tutorial4"));
}

// The same round with a single player. TEST_F creates its fixture without arguments, so the count
// is fixed in a constructor of its own.
struct MAR_UIGameSolo : MAR_UIGameRound {
  MAR_UIGameSolo() : MAR_UIGameRound(1) {}
};

TEST_F(MAR_UIGameSolo, ASoloPlayerSkippingTheTutorialIsDoneAtOnceAndTheEndTextFollowsTheGoal) {
  Standby(C::RuleTypeTutorial, 90);
  Go();
  // With no other player there is no waiting step: done is reported within 0.3 s.
  hud->TutorialSkip();
  StepSeconds(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(hud->tutorialStatus, State::Done);
  hud->OnTutorial();
  StepSeconds(0.5);
  EXPECT_EQ(hud->tutorialStatus, State::On);
  // Only the opening line is compared, as a prefix, because the rest of the text depends on the
  // goal.
  EXPECT_EQ(hud->uiTutorial->label->text().rfind("Hope you enjoyed!\n", 0), 0u);
  hud->OnTutorial();  // only once
  EXPECT_EQ(hud->tutorialStatus, State::On);
  // Time running out in the tutorial ends it as done, not as a finish.
  Standby(C::RuleTypeTutorial, 2);
  Go();
  StepSeconds(2.5);
  EXPECT_EQ(finished, 0);
  // One from the skip above and one from this time-out. The second Standby reuses the same HUD, so
  // it must also clear the finished state of the first run.
  EXPECT_EQ(done, 2);
}

TEST_F(MAR_UIGameRound, BarsStageTheirHitPointsAndFollowTheirPuppet) {
  MAR_UIHp* bar = hud->InstantiateUIHp();
  ASSERT_TRUE(bar);
  auto* puppet = engine::GameObject::Create("Puppet");
  puppet->transform().SetPosition({2, 1, 0});
  puppet->transform().SetLocalScale({1, 2, 1});
  // The bar starts with 200 hit points as its full value, and the star icon stays hidden until a
  // count is set.
  bar->InitWith(puppet, 1, 200, 2);
  EXPECT_FLOAT_EQ(bar->GetHp(), 200);
  EXPECT_FALSE(bar->earnIcon->gameObject()->ActiveSelf());
  const float full = bar->fill->sizeDelta().x;
  bar->Damage(50);
  EXPECT_FLOAT_EQ(bar->GetHp(), 150);
  EXPECT_FLOAT_EQ(room->GetPuppetHp(1), 150);  // saved with the animated change
  StepSeconds(0.3);
  // 150 of 200 points leave three quarters of the full width, once the animation has had time to
  // end.
  EXPECT_NEAR(bar->fill->sizeDelta().x, full * 0.75f, 0.5f);
  // Hit points stop at zero instead of going negative.
  bar->SetHp(-30, 0);
  EXPECT_FLOAT_EQ(bar->GetHp(), 0);
  bar->UpdateEarn(3, 0.2f);
  EXPECT_TRUE(bar->earnIcon->gameObject()->ActiveSelf());
  EXPECT_EQ(bar->earnLabel->text(), "3");
  // Over the puppet, three of its heights up, once the round shows the bars: without a
  // camera world units are screen pixels.
  hud->gameObject()->SetActive(true);
  hud->content->SetActive(true);
  Step(2);
  engine::Vec2 expected;
  // The puppet stands at y = 1 with a height scale of 2, so the point is (2, 1 + 6) = (2, 7),
  // converted into the content's local space where the bar is anchored.
  engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *engine::ui::RectTransform::Of(hud->content.Get()), {2, 1 + 3 * 2}, nullptr, expected);
  EXPECT_EQ(engine::ui::RectTransform::Of(bar->gameObject())->anchoredPosition(), expected);
  // Moving the puppet shows that the place is worked out again as time goes on and not just once
  // at the start.
  puppet->transform().SetPosition({40, 20, 0});
  Step();
  EXPECT_NE(engine::ui::RectTransform::Of(bar->gameObject())->anchoredPosition(), expected);
}

TEST_F(MAR_UIGameRound, TheRuleBannerReopensFromTheRightAndAnUnknownRuleIsEmpty) {
  MAR_UIRule* rule = hud->uiRule.Get();
  MAR_RuleData data;
  data.type = 77;
  rule->Reset(data);
  EXPECT_EQ(rule->label->text(), "");
  rule->Show(nullptr, 0.2f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(rule->gameObject())->sizeDelta().y, 120);
  int closed = 0;
  rule->Hide([&] { ++closed; }, 0.2f);
  StepSeconds(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(rule->gameObject()->ActiveSelf());
  // Hiding puts the label back at its starting offset on the right. Without that, the next Show
  // would find it already in the middle and have nothing to slide.
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(rule->label->gameObject())->anchoredPosition().x,
                  MAR_UIRule::LabelOffsetX);
  rule->Show(nullptr, 0.2f);
  StepSeconds(0.3);  // the height has grown; the label slides in from the right
  const float x = engine::ui::RectTransform::Of(rule->label->gameObject())->anchoredPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, MAR_UIRule::LabelOffsetX);
}

TEST_F(MAR_UIGameRound, TheTutorialBoxFitsItsTextAndChecksBeforeFading) {
  MAR_UITutorial* box = hud->uiTutorial.Get();
  box->Reset("Short", true);
  box->Show(nullptr, 0);
  // A short text would need less, so the minimum height applies; the long one below gets its
  // preferred height plus 20.
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(box->gameObject())->sizeDelta().y,
                  MAR_UITutorial::MinHeight);
  std::string lines;
  for (int i = 0; i < 8; ++i) lines += "A long tutorial text that wraps. ";
  box->Reset(lines, false);
  box->Show(nullptr, 0);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(box->gameObject())->sizeDelta().y,
                  box->label->preferredHeight() + 20);
  int hidden = 0;
  box->CheckAndHide([&] { ++hidden; }, 0.2f);
  StepSeconds(0.5);
  EXPECT_TRUE(box->checkmark->gameObject()->ActiveSelf());
  EXPECT_EQ(hidden, 0);
  // The whole sequence takes 0.6 + 0.2 + 0.2 = 1 s. The checks fall at 0.5 s, 0.95 s and 1.15 s:
  // during the pop, just before the end and after it.
  StepSeconds(0.45);  // 0.6 s of pop, then 0.2 s of wait and 0.2 s of fade
  EXPECT_EQ(hidden, 0);
  StepSeconds(0.2);
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(box->gameObject()->ActiveSelf());  // invisible, still active
  EXPECT_FLOAT_EQ(box->group->alpha, 0);
  EXPECT_FALSE(box->checkmark->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace martial
