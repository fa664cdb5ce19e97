/*
 * Plays single questions on one simulated player, with server messages pushed by hand and HTTP
 * requests captured by a fake client. A test starts a question, pushes a claim or a verdict, runs
 * the clock just past a pause or banner, and checks views, log lines and sent requests. In the
 * Judged calls the third argument decides the course: 1 keeps the turn going, 2 ends it as correct
 * and 3 as wrong, and the last list names the users who may not buzz again. Times are chosen
 * slightly above or below a limit, so a changed duration shows up as a failure here.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/buzzer_quiz/play/BQAnswerCharCell.h"
#include "games/buzzer_quiz/play/BQAnswerCharView.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerTimeSliderView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQQuizTimeLimitSliderView.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQTextFeedView.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"

namespace buzzer_quiz::testing {
namespace {

using T = Constants::NetworkDataType;

class BQStateGameMainTest : public BQPlayFixture {
 protected:
  // These accessors go through View() on each call, so they follow the question now on screen.
  // They may be used only while there is one, because View() is null once the question state is
  // left.
  BQTextFeedView* Feed() { return View()->_textFeedView.Get(); }
  BQQuizTimeLimitSliderView* Window() { return View()->_quizTimeLimitSliderView.Get(); }
  BQAnswerView* Picker() { return View()->_answerView.Get(); }
  BQAnswerTimeSliderView* AnswerBar() { return View()->_answerTimeSliderView.Get(); }
  BQBuzzerView* Buzzer() { return View()->_buzzerView.Get(); }

  // The buzz, granted to `answerer`, and the 1-second claim pause.
  void Claim(int32_t answerer) {
    Push(T::PressBuzzer, Claimed(answerer));
    // The extra 0.05 s carries the clock past the pause, so on return the picker is open if the
    // answerer is this seat.
    Run(1.05);
  }
  void Pick(int index) {
    auto cells = Picker()->_answerGroupView->Cells();
    // The cast makes a negative index huge, so it fails this check as well. The assertion ends
    // only Pick, and the test goes on without the click.
    ASSERT_LT(static_cast<size_t>(index), cells.size());
    cells[index]->OnClickButton();
    player.Frame();
  }
};

TEST_F(BQStateGameMainTest, TheQuestionTypesOutAndTheBuzzWindowStartsOnlyWhenItIsComplete) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  EXPECT_TRUE(Buzzer()->IsInteractable());
  EXPECT_FALSE(Window()->gameObject()->ActiveSelf());
  Run(1.0);
  // One second lands in the middle of the 33 characters and three seconds lie past their end. The
  // bounds on both sides show that the text is really being typed and not shown at once.
  const int typed = Feed()->VisibleCharacters();
  EXPECT_GT(typed, 0);
  EXPECT_LT(typed, 33);
  EXPECT_FALSE(Feed()->IsTextFeedEnd());
  Run(2.0);
  EXPECT_TRUE(Feed()->IsTextFeedEnd());
  EXPECT_TRUE(Window()->IsRunning());
  EXPECT_EQ(Feed()->VisibleCharacters(), 33);
}

TEST_F(BQStateGameMainTest, TwoQuickPressesSendOneBuzzAndAPressAfterTheReplySendsAnother) {
  engine::World::Scope scope(player.world);
  // Held requests get no reply until CompleteNext, which keeps the first buzz in flight. The
  // second press falls in that time and must be dropped by the buzzer block.
  holdRequests = true;
  StartQuestion();
  View()->OnClickAnswerButton();
  View()->OnClickAnswerButton();
  player.Frame();
  EXPECT_EQ(Requests("/press_buzzer/1").size(), 1u);
  EXPECT_TRUE(main->BuzzerBlock());
  // Even a failed reply has to release the block, or one server error would silence this player
  // for the rest of the question. The two frames give the reply time to reach its handler.
  http->CompleteNext(platform::FakeHttpClient::Reply(500, "{}"));
  player.Frame();
  player.Frame();
  EXPECT_FALSE(main->BuzzerBlock());
  View()->OnClickAnswerButton();
  player.Frame();
  EXPECT_EQ(Requests("/press_buzzer/1").size(), 2u);
}

TEST_F(BQStateGameMainTest, ABuzzDuringTypingStopsItAndAWrongAnswerResumesFromTheSameCharacter) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  Run(0.8);
  Push(T::PressBuzzer, Claimed(Other));
  // Read right after the claim, so this is the character at which typing stopped. The 1.5 s that
  // follow would have typed many more.
  const int stoppedAt = Feed()->VisibleCharacters();
  Run(1.5);
  EXPECT_EQ(Feed()->VisibleCharacters(), stoppedAt);
  EXPECT_TRUE(View()->_waitingAnswerView->gameObject()->ActiveSelf());
  EXPECT_TRUE(log.Contains("PressBuzzer の解答待ち"));
  Push(T::Answer, Judged(Other, {6}, 3, {Other}));
  // The wrong-answer banner takes about 2 s, which leaves roughly 0.1 s of typing. That is why
  // fewer than four new characters are allowed; a restart from the first character would fall
  // below stoppedAt.
  Run(2.1);
  // Reopened: typing goes on from the same character; the window waits for the end.
  EXPECT_TRUE(Buzzer()->gameObject()->ActiveSelf());
  EXPECT_FALSE(Window()->IsRunning());
  EXPECT_GT(Feed()->VisibleCharacters(), stoppedAt);
  EXPECT_LT(Feed()->VisibleCharacters(), stoppedAt + 4);
}

TEST_F(BQStateGameMainTest, TimeSpentClaimingAnsweringAndInTheBannerDoesNotCountAgainstTheWindow) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  player.RunUntil([&] { return Window()->IsRunning(); }, 400, 1.0 / 60);
  Run(4.2);
  Push(T::PressBuzzer, Claimed(Other));
  // The window ran for 4.2 s before the claim, so about 4200 ms are used up. The tolerance of 40
  // ms absorbs the rounding to whole frames.
  EXPECT_NEAR(Window()->ElapsedMS(), 4200, 40);
  Run(1.05);
  Run(3.0);  // the other player thinks
  Push(T::Answer, Judged(Other, {6}, 3, {Other}));
  Run(2.0);
  ASSERT_TRUE(Window()->IsRunning());
  // About 6 s have passed since the claim (1.05 + 3.0 + 2.0), yet the total is still 4200 ms: the
  // window resumes with what was left.
  EXPECT_NEAR(static_cast<double>(Window()->TotalElapsedMS()), 4200, 40);
  // 4.2 + 5.7 = 9.9 s stays under the ten-second window, and the next 0.2 s brings it to 10.1 s.
  // Were the paused time counted, the time-up would have been sent long before.
  Run(5.7);
  EXPECT_TRUE(Requests("/buzzer_timeup").empty());
  Run(0.2);
  EXPECT_EQ(Requests("/buzzer_timeup/1").size(), 1u);
  // Once the time-up is reported the buzzer stays blocked, so a late press cannot compete with it.
  EXPECT_TRUE(main->BuzzerBlock());
  View()->OnClickAnswerButton();
  player.Frame();
  EXPECT_TRUE(Requests("/press_buzzer").empty());
}

TEST_F(BQStateGameMainTest, AThreeCharacterAnswerIsBuiltUnderThePerCharacterCountdown) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  // Pushed directly and not through Claim, so that the state during the pause can be checked: the
  // buzzer has changed its look but the picker is still closed.
  Push(T::PressBuzzer, Claimed(Self));
  EXPECT_EQ(Buzzer()->CurrentLook(), BQBuzzerView::Look::Active);
  EXPECT_TRUE(log.Contains("PlaySfx quiz_answer"));
  EXPECT_FALSE(Picker()->gameObject()->ActiveSelf());
  Run(1.05);
  ASSERT_TRUE(Picker()->gameObject()->ActiveSelf());
  EXPECT_EQ(Picker()->_answerCharaView->Cells().size(), 3u);
  EXPECT_EQ(Picker()->_answerGroupView->Cells().size(), 12u);
  EXPECT_EQ(Picker()->_answerGroupView->_gridLayoutGroup->constraintCount, 6);

  Pick(0);
  EXPECT_TRUE(Picker()->IsShielded());
  ASSERT_EQ(Requests("/answer/1").size(), 1u);
  EXPECT_EQ(Requests("/answer/1")[0].body, R"({"buzzer_quiz":{"index":0}})");
  // Three seconds drain the answer bar visibly before the verdict arrives. A value near 1.0
  // afterwards proves that each accepted character restarts the countdown.
  Run(3.0);
  Push(T::Answer, Judged(Self, {0}, 1));
  EXPECT_FALSE(Picker()->IsShielded());
  EXPECT_NEAR(AnswerBar()->Value(), 1.0f, 0.02f);
  EXPECT_EQ(Picker()->_answerCharaView->Cells()[0]->Text(), "A");
  EXPECT_EQ(log.Count("PlaySfx quiz_input"), 1);

  Pick(1);
  Push(T::Answer, Judged(Self, {0, 1}, 1));
  Pick(2);
  Push(T::Answer, Judged(Self, {0, 1, 2}, 2));
  // Still two after three picks, because the last verdict plays the sound for a correct answer in
  // place of the input sound.
  EXPECT_EQ(log.Count("PlaySfx quiz_input"), 2);
  EXPECT_TRUE(Picker()->_correctView->ActiveSelf());
  EXPECT_TRUE(log.Contains("PlaySfx quiz_correct"));
  EXPECT_EQ(Picker()->_answerCharaView->Cells()[2]->Text(), "C");
  EXPECT_EQ(Requests("/answer/1").size(), 3u);
  // Banner, then the result, then the next question's request, repeated.
  Run(2.1);
  EXPECT_TRUE(Feed()->_bgAnswer->ActiveSelf());
  EXPECT_TRUE(Requests("/next/").empty());
  // Counted from the verdict, the answer is revealed by 2.1 s and the first request is out by 4.2
  // s. Nothing pushes a new question here, so about five seconds later the same request is sent
  // again.
  Run(2.1);
  EXPECT_EQ(Requests("/next/1").size(), 1u);
  Run(5.1);
  EXPECT_EQ(Requests("/next/1").size(), 2u);
  auto events = Events("quiz_view");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "[FireBaseEvent] eventName:quiz_view key1:name value1:question");
  EXPECT_EQ(events[1], "[FireBaseEvent] eventName:quiz_view key1:question_id value1:11");
  EXPECT_EQ(events[2], "[FireBaseEvent] eventName:quiz_view key1:answer value1:correct");
}

TEST_F(BQStateGameMainTest,
       AWrongCandidateIsStruckOutForLaterAnswerersButACharacterOfTheAnswerIsNot) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  Claim(Self);
  Pick(6);  // "X" is not in the answer
  Push(T::Answer, Judged(Self, {6}, 3, {Self}));
  EXPECT_TRUE(Picker()->_answerCharaView->Cells()[0]->IsError());
  EXPECT_TRUE(log.Contains("PlaySfx quiz_incorrect"));
  Run(2.1);
  // Reopened for the others; this seat may not buzz any more.
  EXPECT_EQ(Buzzer()->CurrentLook(), BQBuzzerView::Look::Disable);
  // Index 6 is kept because its character occurs nowhere in the answer, so it can help no later
  // player.
  EXPECT_EQ(data->GameData().exclusion_answer_char_indexes, std::vector<int32_t>{6});

  Claim(Other);
  Push(T::Answer, Judged(Other, {1}, 3, {Self, Other}));  // "B" in the wrong slot
  // "B" was wrong as the first character but belongs to the answer, so index 1 must stay
  // selectable. Striking it out would make the question unsolvable for the third player.
  EXPECT_EQ(data->GameData().exclusion_answer_char_indexes, std::vector<int32_t>{6});
  Run(2.1);
  // The third player's picker shows the strike-out.
  common::UserDataManager::SetUserID(Third);
  // The same world now acts as the third player, who has not answered yet. That makes its picker
  // open, and the strike-outs are read from the record built up by the two earlier turns.
  Claim(Third);
  auto cells = Picker()->_answerGroupView->Cells();
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_TRUE(cells[6]->IsStruckOut());
  EXPECT_FALSE(cells[1]->IsStruckOut());
  EXPECT_FALSE(cells[0]->IsStruckOut());
  common::UserDataManager::SetUserID(Self);
}

TEST_F(BQStateGameMainTest, WhenNobodyIsLeftTheNoCorrectAnswerBannerLeadsToTheResult) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  Claim(Other);
  // With all three players excluded there is nobody to reopen the question for. The wrong-answer
  // banner is followed by the no-correct-answer banner and then by the revealed answer, each after
  // about 2 s.
  Push(T::Answer, Judged(Other, {6}, 3, {Self, Other, Third}));
  Run(2.1);
  EXPECT_TRUE(View()->_noCorrectAnswerView->ActiveSelf());
  EXPECT_FALSE(Buzzer()->gameObject()->ActiveSelf());
  Run(2.1);
  EXPECT_FALSE(View()->_noCorrectAnswerView->ActiveSelf());
  EXPECT_TRUE(Feed()->_bgAnswer->ActiveSelf());
  Run(2.1);
  auto events = Events("quiz_view");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], "[FireBaseEvent] eventName:quiz_view key1:answer value1:incorrect");
}

TEST_F(BQStateGameMainTest, APickInFlightHoldsBackTheAnswerTimeUpUntilItsVerdict) {
  engine::World::Scope scope(player.world);
  holdRequests = true;
  StartQuestion();
  Claim(Self);
  Pick(0);
  // 5.2 s is longer than the answer time of about five seconds. The report is held back because
  // the pick may have reached the server in time, and only its verdict can tell.
  Run(5.2);
  EXPECT_TRUE(Requests("/answer_timeup").empty());
  EXPECT_TRUE(main->IsAnswererWaitingWebSocket());
  // The pushed verdict ends the wait although the HTTP reply is still held. It also starts a new
  // answer time, which runs out in the next 5.2 s with no pick in flight and is therefore
  // reported.
  Push(T::Answer, Judged(Self, {0}, 1));
  EXPECT_FALSE(main->IsAnswererWaitingWebSocket());
  Run(5.2);
  EXPECT_EQ(Requests("/answer_timeup/1").size(), 1u);
  // The server's push takes the turn away: the time-over banner, then the question reopens.
  Push(T::AnswerTimeUp, Judged(Self, {0}, 1, {Self}));
  EXPECT_TRUE(Picker()->_timeOverView->ActiveSelf());
  Run(2.1);
  EXPECT_TRUE(Buzzer()->gameObject()->ActiveSelf());
  EXPECT_EQ(Buzzer()->CurrentLook(), BQBuzzerView::Look::Disable);
  // The only pick, index 0, was right, so losing the turn on time strikes nothing out.
  EXPECT_TRUE(data->GameData().exclusion_answer_char_indexes.empty());
}

TEST_F(BQStateGameMainTest, AFailedPickReopensThePickerInsteadOfStallingTheQuestion) {
  engine::World::Scope scope(player.world);
  // Requests now get a failing status and no verdict will be pushed, so the reply alone has to
  // lift the shield.
  replyStatus = 422;
  StartQuestion();
  Claim(Self);
  Pick(0);
  player.Frame();
  player.Frame();
  EXPECT_FALSE(main->IsAnswererWaitingWebSocket());
  EXPECT_FALSE(Picker()->IsShielded());
  EXPECT_TRUE(log.Contains("the picker is open again"));
  // The answer time was not restarted, and its end is reported.
  Run(3.8);
  EXPECT_TRUE(Requests("/answer_timeup").empty());
  Run(1.2);
  EXPECT_EQ(Requests("/answer_timeup/1").size(), 1u);
}

TEST_F(BQStateGameMainTest, APickThatFailsAfterTheAnswerTimeRanOutReportsTheTimeUp) {
  engine::World::Scope scope(player.world);
  holdRequests = true;
  StartQuestion();
  Claim(Self);
  Pick(0);
  Run(5.2);
  // The time has run out but its report is waiting for the pick. When the pick fails no verdict
  // will follow, so the failure itself must send the report, or the turn would never end.
  ASSERT_TRUE(View()->IsAnswerTimeUp());
  http->CompleteNext(platform::FakeHttpClient::Reply(500, "{}"));
  player.Frame();
  player.Frame();
  EXPECT_EQ(Requests("/answer_timeup/1").size(), 1u);
}

TEST_F(BQStateGameMainTest, TheLastQuestionShowsTheFinishBannerAndGoesToTheResult) {
  engine::World::Scope scope(player.world);
  StartQuestion();
  Claim(Self);
  nlohmann::json end = Judged(Self, {0, 1, 2}, 2);
  // The verdict and the end of the game arrive in one message. The correct banner still comes
  // first, then the finish banner, and the result state replaces the request for a next question.
  end["is_finished"] = true;
  end["player_data"][0]["point"] = 4;
  Push(T::Answer, end);
  Run(2.1);
  EXPECT_TRUE(View()->_finishView->ActiveSelf());
  Run(2.6);
  EXPECT_NE(states->GetCurrentState<BQStateGameResult>(), nullptr);
  EXPECT_TRUE(Requests("/next/").empty());
  EXPECT_EQ(main->GameMainView(), nullptr);
}

TEST_F(BQStateGameMainTest, PushesOutsideAQuestionTouchNoViewAndTheQuestionDrawsFromTheRecord) {
  engine::World::Scope scope(player.world);
  // The record is filled before the question state exists, so the pushes below change the record
  // and log a line but find no view. Entering the state afterwards must draw from that record.
  Merge(Game());
  // A fast player's buzz while this device still shows the intro.
  Push(T::PressBuzzer, Claimed(Other));
  Push(T::Answer, Judged(Other, {0}, 1));
  EXPECT_TRUE(log.Contains("PressBuzzer with no question on screen"));
  Enter<BQStateGameMain>();
  ASSERT_NE(View(), nullptr);
  // A question that is left takes its view and its timers with it.
  Push(T::PressBuzzer, Claimed(Self));
  // Left during the claim pause, so its timer is still pending. The following 1.5 s run past the
  // moment at which it would have opened the picker on a view that is gone.
  Enter<BQStateGameResult>();
  Run(1.5);
  EXPECT_EQ(View(), nullptr);
  Push(T::Answer, Judged(Self, {0}, 2));
  Run(5);
  EXPECT_TRUE(Requests("/next/").empty());
}

TEST_F(BQStateGameMainTest, ABuzzWonDuringTheIntroShowsThePickerOnceTheQuestionBegins) {
  engine::World::Scope scope(player.world);
  Merge(Game());
  Push(T::PressBuzzer, Claimed(Self));
  Enter<BQStateGameMain>();
  // The claim pause starts with the question here, not when the push arrived, so the picker needs
  // the usual 1.05 s. Typing does not run, since the question is already claimed.
  Run(1.05);
  EXPECT_TRUE(Picker()->gameObject()->ActiveSelf());
  EXPECT_FALSE(Feed()->IsPlaying());
}

TEST_F(BQStateGameMainTest, AnObserverSeesTheOwnersSeatButNeverABuzzerAndSendsNothing) {
  engine::World::Scope scope(player.world);
  player.app->SetIsObserver(true);
  // The observer has an id of its own that is not the owner's. The screen must still follow the
  // owner's claim as if it were this seat's.
  common::UserDataManager::SetUserID(99);
  StartQuestion();
  EXPECT_FALSE(Buzzer()->IsInteractable());
  View()->OnClickAnswerButton();
  Push(T::PressBuzzer, Claimed(Self));  // the owner buzzes
  EXPECT_EQ(Buzzer()->CurrentLook(), BQBuzzerView::Look::Active);
  EXPECT_TRUE(log.Contains("PlaySfx quiz_answer"));
  Run(1.05);
  EXPECT_TRUE(Picker()->gameObject()->ActiveSelf());
  Pick(0);
  // Six seconds also cover the end of the answer time. The empty request list thus rules out a
  // time-up report as well as the buzz and the pick.
  Run(6);
  EXPECT_TRUE(http->Requests().empty());
  player.app->SetIsObserver(false);
  common::UserDataManager::SetUserID(Self);
}

TEST_F(BQStateGameMainTest, TheReportButtonSendsTwoEventsAndShowsTheToastOncePerQuestion) {
  engine::World::Scope scope(player.world);
  int toasts = 0;
  // Replaces the toast with a counter, so the test can tell how often it was asked for without any
  // toast on screen.
  main->_reportToast = [&] { ++toasts; };
  StartQuestion();
  Push(T::BuzzerTimeUp, Game());
  EXPECT_TRUE(log.Contains("BuzzerTimeUp"));
  EXPECT_TRUE(View()->_timeUpView->ActiveSelf());
  // The time-up banner takes about 2 s, and the report button appears only with the revealed
  // answer. A click then disables it, which is what limits the toast to one per question.
  Run(2.1);
  auto* report = Feed()->_reportButton.Get();
  ASSERT_TRUE(report->gameObject()->ActiveSelf());
  EXPECT_TRUE(report->interactable());
  Feed()->OnClickReportButton();
  EXPECT_FALSE(report->interactable());
  EXPECT_EQ(toasts, 1);
  auto events = Events("quiz_view");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "[FireBaseEvent] eventName:quiz_view key1:name value1:report");
  EXPECT_EQ(events[1], "[FireBaseEvent] eventName:quiz_view key1:question_id value1:11");
}

TEST_F(BQStateGameMainTest, AUserMadeSetRevealsTheAnswerWithoutTheReportButton) {
  engine::World::Scope scope(player.world);
  nlohmann::json game = Game();
  // The game differs from the default one only in this member, so the missing report button can
  // have no other cause; the answer itself is revealed as usual.
  game["genre_type"] = 2;
  StartQuestion(game);
  Push(T::BuzzerTimeUp, game);
  Run(2.1);
  EXPECT_TRUE(Feed()->_bgAnswer->ActiveSelf());
  EXPECT_FALSE(Feed()->_reportButton->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace buzzer_quiz::testing
