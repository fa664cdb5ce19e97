/*
 * Checks the states around a question: the intro, the standby of a late joiner and the final
 * ranking. A test merges a record first and enters a state afterwards, because the state builds
 * its view from the data it finds on entry. Simulated time then drives the timers and the moves to
 * the next state. Outcomes are read from the view's texts and rows, the requests sent, the log and
 * the current state.
 */
#include <gtest/gtest.h>

#include "BQPlayFixture.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/buzzer_quiz/play/BQGameResult.h"
#include "games/buzzer_quiz/play/BQGameStartView.h"
#include "games/buzzer_quiz/play/BQResultUserItem.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogManager.h"
#include "ui/share/ShareController.h"

namespace buzzer_quiz::testing {
namespace {

using T = Constants::NetworkDataType;

class BQRoundStatesTest : public BQPlayFixture {
 protected:
  // Builds a finished game with one player per value, numbered from 1: {4, 6} gives player 1 four
  // points and player 2 six. The user_ids stay as Game() sets them, which matters where the
  // players still present are counted.
  nlohmann::json Finished(std::vector<int> points) {
    nlohmann::json r = Game();
    r["is_finished"] = true;
    r["player_data"] = nlohmann::json::array();
    for (size_t i = 0; i < points.size(); ++i)
      r["player_data"].push_back(
          {{"user_id", static_cast<int>(i) + 1}, {"point", points[i]}, {"can_answer", true}});
    return r;
  }
  // Gives null when there is no result state, so a test has to enter that state before using the
  // view.
  BQGameResult* Result() {
    auto* state = stateRoot->GetComponentInChildren<BQStateGameResult>(true);
    return state ? state->GameResult() : nullptr;
  }
};

TEST_F(BQRoundStatesTest, TheIntroShowsTheRulesForFourSecondsThenTheQuestionBegins) {
  engine::World::Scope scope(player.world);
  Merge(Game());
  Enter<BQStateGameStart>();
  auto* start = stateRoot->GetComponentInChildren<BQStateGameStart>(true);
  ASSERT_NE(start->GameStartView(), nullptr);
  // The texts follow from the record of Game(): question 1 of 2, a win at 4 points and 5 seconds
  // per character.
  EXPECT_EQ(start->GameStartView()->_questionsText->text(), "第1問");
  EXPECT_EQ(start->GameStartView()->_endScoreText->text(), "4ポイント先取で勝利");
  EXPECT_EQ(start->GameStartView()->_numberOfQuestionsText->text(), "全2問");
  EXPECT_EQ(start->GameStartView()->_answerTimeText->text(), "解答時間：1文字5秒");
  EXPECT_EQ(start->GameStartView()->_genreText->text(), "Science");
  EXPECT_TRUE(log.Contains("PlaySfx quiz_question"));
  // The intro itself sets up and shows the icon row; the test doesn't call Init or Show.
  EXPECT_TRUE(icons->Initialized());
  EXPECT_TRUE(icons->IsShown());
  // The intro also keeps the record as the previous one, here with question 1.
  ASSERT_TRUE(data->BefGameData().has_value());
  EXPECT_EQ(data->BefGameData()->quiz_progress, 1);
  // The two runs enclose the four seconds: at 3.9 the intro still stands, at 4.2 the main state
  // has taken over.
  Run(3.9);
  EXPECT_NE(states->GetCurrentState<BQStateGameStart>(), nullptr);
  Run(0.3);
  EXPECT_NE(states->GetCurrentState<BQStateGameMain>(), nullptr);
  // The intro's view is gone once the state has been left.
  EXPECT_EQ(start->GameStartView(), nullptr);
}

TEST_F(BQRoundStatesTest, AnIntroLeftEarlyChangesNothingWhenItsTimerWouldHaveRun) {
  engine::World::Scope scope(player.world);
  Merge(Game());
  Enter<BQStateGameStart>();
  // The intro is left before any time passes. Running 5 seconds goes beyond its four-second timer,
  // which must not pull the game out of the result.
  Enter<BQStateGameResult>();
  Run(5);
  EXPECT_NE(states->GetCurrentState<BQStateGameResult>(), nullptr);
}

TEST_F(BQRoundStatesTest, ALateJoinerInTheMiddleOfItsOwnAnswerGivesTheTurnUpOnce) {
  engine::World::Scope scope(player.world);
  for (int32_t answerer : {Self, Other}) {
    // The requests of the previous pass are dropped, so the count belongs to this answerer alone.
    http->Clear();
    Merge(Claimed(answerer));
    Enter<BQStateGameStandby>();
    // Only the player whose own answer is open gives up the turn, and with a single request
    // although the standby goes on for a second.
    Run(1);
    EXPECT_EQ(Requests("/answer_timeup/1").size(), answerer == Self ? 1u : 0u) << answerer;
    // Standby has to be left here, so that the next pass enters it afresh.
    Enter<BQStateGameStart>();
  }
}

TEST_F(BQRoundStatesTest, TheStandbyMergesOnlyTheNextAndResultPushes) {
  engine::World::Scope scope(player.world);
  Merge(Game());
  Enter<BQStateGameStandby>();
  auto* standby = stateRoot->GetComponentInChildren<BQStateGameStandby>(true);
  nlohmann::json answered = Judged(Other, {0}, 1);
  // Calling the listener directly tests the standby's own choice of messages. The answer is
  // ignored, so the answering user stays 0.
  standby->ReceiveListener(T::Answer, engine::json::Dump({{"buzzer_quiz", answered}}));
  EXPECT_EQ(data->GameData().answer_user_id, 0);
  nlohmann::json next = Game();
  next["quiz_progress"] = 2;
  // A message for the next question is merged, and the progress becomes 2.
  standby->ReceiveListener(T::Next, engine::json::Dump({{"buzzer_quiz", next}}));
  EXPECT_EQ(data->GameData().quiz_progress, 2);
  // The standby must reach the intro by itself. The wait has a limit, and the check below reports
  // a state that never came.
  player.RunUntil([&] { return states->GetCurrentState<BQStateGameStart>() != nullptr; }, 20);
  EXPECT_NE(states->GetCurrentState<BQStateGameStart>(), nullptr);
}

TEST_F(BQRoundStatesTest, TheRankingSharesRanksOnTiesWithACrownForEveryLeader) {
  engine::World::Scope scope(player.world);
  // Players 2 and 4 tie at 6 points and share rank 1 in record order. Player 1 follows with rank
  // 3, since two are ahead, and player 3 with rank 4.
  Merge(Finished({4, 6, 2, 6}));
  Enter<BQStateGameResult>();
  ASSERT_NE(Result(), nullptr);
  auto rows = Result()->Rows(Result()->_userItemRoot.Get());
  ASSERT_EQ(rows.size(), 4u);
  std::vector<int32_t> users, ranks, crowns;
  for (auto* row : rows) {
    users.push_back(row->UserID());
    ranks.push_back(row->Rank());
    crowns.push_back(row->HasCrown());
  }
  EXPECT_EQ(users, (std::vector<int32_t>{2, 4, 1, 3}));
  EXPECT_EQ(ranks, (std::vector<int32_t>{1, 1, 3, 4}));
  EXPECT_EQ(crowns, (std::vector<int32_t>{1, 1, 0, 0}));
  EXPECT_EQ(rows[0]->Frame(), BQResultUserItem::FrameType::First);
  EXPECT_EQ(rows[2]->Frame(), BQResultUserItem::FrameType::Default);
  EXPECT_EQ(rows[2]->_scoreText->text(), "4 pt");
  EXPECT_EQ(rows[0]->_userNameText->text(), "Ben");
  auto share = Result()->Rows(Result()->_shareRankingRoot.Get());
  // The share picture lists three rows even though four players are ranked.
  ASSERT_EQ(share.size(), 3u);
  EXPECT_EQ(share[2]->Rank(), 3);
  // This seat is third: its own row with its own frame.
  auto mine = Result()->Rows(Result()->_myRoot.Get());
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]->Rank(), 3);
  EXPECT_EQ(mine[0]->Frame(), BQResultUserItem::FrameType::Mine);
  EXPECT_FALSE(icons->IsShown());
  // Entering the result sends three events in this order: the screen's name, then the local
  // player's score and rank.
  auto events = Events("quiz_view");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "[FireBaseEvent] eventName:quiz_view key1:name value1:result");
  EXPECT_EQ(events[1], "[FireBaseEvent] eventName:quiz_view key1:user_score value1:4");
  EXPECT_EQ(events[2], "[FireBaseEvent] eventName:quiz_view key1:user_rank value1:3");
}

TEST_F(BQRoundStatesTest, TheOwnerPlaysAgainWithEnoughPlayersAndIsToldWhenTooFewAreLeft) {
  engine::World::Scope scope(player.world);
  common::ApplicationDataManager::ApplicationStartUpData startUp;
  // Playing again needs three players here, and the record still lists three in user_ids.
  startUp.required = 3;
  player.app->SetStartUpData(startUp);
  Merge(Finished({4, 2, 0}));
  Enter<BQStateGameResult>();
  EXPECT_TRUE(Result()->_buttonPlayAgainObj->ActiveSelf());
  EXPECT_FALSE(Result()->_textWaitHostObj->ActiveSelf());
  Result()->OnClickPlayAgain();
  player.Frame();
  EXPECT_EQ(Requests("/restart").size(), 1u);

  nlohmann::json left = Finished({4, 2, 0});
  // One player has left: player_data keeps three entries but user_ids has two, one fewer than
  // required.
  left["user_ids"] = {Self, Other};
  Merge(left);
  auto* dialogs = common::ui::dialog::DialogManager::Instance();
  ASSERT_NE(dialogs, nullptr);
  auto alert = [&] {
    return dialogs->_dialogRoot->GetComponentInChildren<common::ui::dialog::AlertDialog>();
  };
  EXPECT_EQ(alert(), nullptr);
  Result()->OnClickPlayAgain();
  Run(1);
  // The count is a total, so 1 means that the second press sent no request.
  EXPECT_EQ(Requests("/restart").size(), 1u);
  EXPECT_NE(alert(), nullptr) << "the lack-of-participants alert";
  EXPECT_TRUE(log.Contains("OnClickPlayAgain"));

  // A player who is not the owner sees the waiting text, and its callback does nothing.
  common::UserDataManager::SetIsOwner(false);
  Merge(Finished({4, 2, 0}));
  // The result state is left and entered again so that its view is set up for a player who isn't
  // the owner.
  Enter<BQStateGameStart>();
  Enter<BQStateGameResult>();
  EXPECT_FALSE(Result()->_buttonPlayAgainObj->ActiveSelf());
  EXPECT_TRUE(Result()->_textWaitHostObj->ActiveSelf());
  // The button is hidden, but the callback must also refuse by itself when it is called directly.
  Result()->OnClickPlayAgain();
  player.Frame();
  EXPECT_EQ(Requests("/restart").size(), 1u);
  common::UserDataManager::SetIsOwner(true);
}

TEST_F(BQRoundStatesTest, AnObserverSeesTheRankingWithoutButtons) {
  engine::World::Scope scope(player.world);
  player.app->SetIsObserver(true);
  Merge(Finished({4, 2, 0}));
  Enter<BQStateGameResult>();
  // An observer loses the whole button area, while the ranking keeps its three rows.
  EXPECT_FALSE(Result()->_buttonRoot->ActiveSelf());
  EXPECT_EQ(Result()->Rows(Result()->_userItemRoot.Get()).size(), 3u);
  player.app->SetIsObserver(false);
}

TEST_F(BQRoundStatesTest, ReEnteringTheResultReusesItsViewAndMakesANewShareController) {
  engine::World::Scope scope(player.world);
  Merge(Finished({4, 2, 0}));
  Enter<BQStateGameResult>();
  auto* state = stateRoot->GetComponentInChildren<BQStateGameResult>(true);
  BQGameResult* view = state->GameResult();
  // The reference turns false once its object is destroyed, which shows that leaving the state
  // removes the controller.
  engine::Ref<common::ShareController> first(state->Share());
  ASSERT_TRUE(first);
  Enter<BQStateGameStart>();
  // The controller's removal is checked after a frame has passed.
  player.Frame();
  EXPECT_FALSE(first);
  Enter<BQStateGameResult>();
  // The view is the same object as before, so it has to take new data on each entry; the share
  // controller is made again.
  EXPECT_EQ(state->GameResult(), view);
  EXPECT_NE(state->Share(), nullptr);
}

TEST_F(BQRoundStatesTest, ASharePressBeforeTheBackgroundHasLoadedIsIgnored) {
  engine::World::Scope scope(player.world);
  Merge(Finished({4, 2, 0}));
  Enter<BQStateGameResult>();
  // No time passes between entering and pressing, so the background can't be ready. The press is
  // logged and sends no share event.
  Result()->OnClickShare();
  EXPECT_TRUE(log.Contains("can't share"));
  EXPECT_TRUE(Events("share").empty());
}

}  // namespace
}  // namespace buzzer_quiz::testing
