// The round result, the score board and the climb-down score offline, on the master.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MAR_FriendScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIResult.h"
#include "games/martial/screens/MAR_UIScoreBoard.h"
#include "games/martial/screens/MAR_UIScoreButtons.h"
#include "games/martial/screens/MAR_UIScoreOne.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "games/martial/screens/MAR_UITeamScore.h"
#include "support/TapSweep.h"
#include "ui/kit/UiKit.h"

namespace martial {
namespace {

using C = MAR_GameControllerConstants;
using Motion = MAR_UIPuppet::Motion;

TEST(MAR_UIResult, PlacingsReadTheirKeys) {
  // Rank 0 reads as a draw and ranks 1 to 3 have keys of their own. From 4 on one key is shared
  // and the number goes in as its argument, so 7 gives martial_th with "7". Rank 1 alone carries
  // the crown.
  struct Case {
    int rank;
    const char* key;
    std::vector<std::string> args;
    bool crown;
  } cases[] = {{1, "martial_1st", {}, true},   {2, "martial_2nd", {}, false},
               {3, "martial_3rd", {}, false},  {0, "martial_draw", {}, false},
               {4, "martial_th", {"4"}, false}, {7, "martial_th", {"7"}, false}};
  for (const Case& c : cases) {
    MAR_UIResult::RankText t = MAR_UIResult::RankTextOf(c.rank);
    EXPECT_EQ(t.key, c.key);
    EXPECT_EQ(t.args, c.args);
    EXPECT_EQ(t.crown, c.crown) << c.rank;
  }
  EXPECT_EQ(MAR_UIResult::TeamResultTextOf(MAR_UIController::ResultWin).key, "martial_win");
  EXPECT_TRUE(MAR_UIResult::TeamResultTextOf(MAR_UIController::ResultWin).crown);
  EXPECT_EQ(MAR_UIResult::TeamResultTextOf(MAR_UIController::ResultLose).key, "martial_lose");
  EXPECT_EQ(MAR_UIResult::TeamResultTextOf(MAR_UIController::ResultDraw).key, "martial_draw");
}

struct MAR_UIResultScreen : testing::MAR_FriendScreens {
  MAR_UIResult* screen = nullptr;
  MAR_UIResultScreen() {
    screen = Screen<MAR_UIResult>();
    screen->ResetLocalize();
  }
  // Reset takes no argument: the result comes from the roles already written to the room. A test
  // therefore has to add its roles before it calls this.
  void ShowRound() {
    screen->Reset();
    bool shown = false;
    screen->Show([&] { shown = true; }, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return shown; }, 300));
    StepSeconds(0.3);
  }
  bool Crown() const { return screen->crown->gameObject()->ActiveSelf(); }
};

TEST_F(MAR_UIResultScreen, NobodyEarnedIsADrawWithNoCrownAndNoPoints) {
  Role(1, {1});
  Role(2, {2});
  ShowRound();
  EXPECT_EQ(screen->rankLabel->text(), common::kit::Translate("martial_draw"));
  EXPECT_FALSE(Crown());
  EXPECT_FALSE(screen->rankHighlight->gameObject()->ActiveSelf());
  // Zero is written without a sign. A gain gets a plus, as in "+3", and a loss its minus, as in
  // "-1".
  EXPECT_EQ(screen->addScoreLabel->text(), "0");
  EXPECT_TRUE(screen->okButton->gameObject()->ActiveSelf());  // the master's
}

TEST_F(MAR_UIResultScreen, ATiedFirstGetsTheCrownAndTheBoxesShowTheirEarn) {
  // The numbers after the actors are the earn, the rank and the points added. Roles 1 and 2 both
  // have rank 1 with an earn of 5, and the tie costs the first player neither the crown nor the
  // three points.
  Role(1, {1}, 5, 1, 3);
  Role(2, {2}, 5, 1, 3);
  Role(3, {3}, 2, 3, 1);
  ShowRound();
  EXPECT_EQ(screen->rankLabel->text(), common::kit::Translate("martial_1st"));
  EXPECT_TRUE(Crown());
  EXPECT_EQ(screen->addScoreLabel->text(), "+3");
  EXPECT_EQ(Played("Se_Shine"), 1);
  ASSERT_EQ(screen->teamList->size(), 3u);
  // Index 2 is the third role's box, which shows its earn of 2 and not its rank of 3 or its one
  // point.
  EXPECT_EQ((*screen->teamList)[2]->earnLabel->text(), "2");
  auto shot = Shot("martial_round_result.png");
  testsupport::ExpectEveryTapLands(world, "round result", {"OkButton"});
}

// The shines sweep over the crown and the placing; a window's pass lights only the shape it
// crosses, never the dark panel around it.
TEST_F(MAR_UIResultScreen, TheShinesLightTheCrownAndThePlacingButNotThePanelAroundThem) {
  // First place is needed here: without it there is no crown for the first of the two shines to
  // cross.
  Role(1, {1}, 5, 1, 3);
  Role(2, {2}, 2, 2, 1);
  ShowRound();
  ExpectShinesLightOnlyTheirShapes("martial_round_result",
                                   {{"crown", screen->crownHighlight.Get(), -20},
                                    {"placing", screen->rankHighlight.Get(), -60}});
}

TEST_F(MAR_UIResultScreen, FourthReadsTheNumberedPlacing) {
  // Two roles are enough to read fourth place, because the placing comes from the rank stored in
  // the role and is not counted from the standings.
  Role(1, {1}, 0, 4, -1);
  Role(2, {2}, 3, 1, 3);
  ShowRound();
  EXPECT_EQ(screen->rankLabel->text(), common::kit::Translate("martial_th", {"4"}));
  EXPECT_EQ(screen->addScoreLabel->text(), "-1");
}

TEST(MAR_UIResultTeams, TeamModesShowWinLoseOrDrawAndNoPoints) {
  // In a team mode the two earns are compared and the ranks play no part: 3 against 1 wins, 1
  // against 3 loses and 2 against 2 is a draw.
  struct Case {
    int ownEarn, otherEarn;
    const char* key;
    bool crown;
  } cases[] = {{3, 1, "martial_win", true}, {1, 3, "martial_lose", false}, {2, 2, "martial_draw", false}};
  for (const Case& c : cases) {
    testing::Standalone<MAR_UIResultScreen> s;
    s.SetMode(2, C::ModeCoop);
    s.Role(1, {1}, c.ownEarn);
    s.Role(2, {2}, c.otherEarn);
    // A second role for team 1, given no earn of its own. It must not tip the comparison, so 2
    // against 2 stays a draw.
    s.Role(1, {3});
    s.ShowRound();
    EXPECT_EQ(s.screen->rankLabel->text(), common::kit::Translate(c.key));
    EXPECT_EQ(s.Crown(), c.crown) << c.key;
    EXPECT_FALSE(s.screen->addScoreLabel->gameObject()->ActiveSelf());
  }
}

TEST_F(MAR_UIResultScreen, OkWritesTheScoreStateAndHideTakesTwiceTheDuration) {
  Role(1, {1}, 1, 1, 1);
  ShowRound();
  // Pressing through onClick rather than calling the handler also checks that the button is wired
  // to it.
  screen->okButton->button->onClick.Invoke();
  StepSeconds(0.3);
  EXPECT_EQ(room->Status(), MAR_MatchState::Score);
  int hidden = 0;
  // With a duration of 0.2 the hiding takes 0.4 s, so the callback is still out at 0.3 s and has
  // come once by 0.5 s.
  screen->Hide([&] { ++hidden; }, 0.2f);
  StepSeconds(0.3);
  EXPECT_EQ(hidden, 0);
  StepSeconds(0.2);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
}

TEST(MAR_UIScoreBoard, FiguresCelebrateWaveOrStandByTheStandings) {
  // A sole leader gets Grad, the lowest total Idle and those between Bye. In 5, 5, 3 the lead is
  // shared, so both leaders get Bye instead of Grad. When nobody has a point all stay Idle, and a
  // board of one row, here with 4, gets Bye.
  struct Case {
    std::vector<int> totals;
    std::vector<Motion> motions;
  } cases[] = {
      {{5, 3, 1}, {Motion::Grad, Motion::Bye, Motion::Idle}},
      {{5, 5, 3}, {Motion::Bye, Motion::Bye, Motion::Idle}},
      {{0, 0}, {Motion::Idle, Motion::Idle}},
      {{4}, {Motion::Bye}},
      {{3, 1}, {Motion::Grad, Motion::Idle}},
      {{6, 2, 2, 0}, {Motion::Grad, Motion::Bye, Motion::Bye, Motion::Idle}},
  };
  for (const Case& c : cases) EXPECT_EQ(MAR_UIScoreBoard::RowMotions(c.totals), c.motions);
}

struct MAR_UIScoreBoardScreen : testing::MAR_FriendScreens {
  MAR_UIScoreBoard* board = nullptr;
  MAR_UIScoreBoardScreen() {
    board = MAR_UIScoreBoard::Build(ui->screens.Get())->GetComponent<MAR_UIScoreBoard>();
    board->Init();
    board->ResetLocalize();
    Step();
  }
  // As with the round result, the totals and roles have to be in the room before Reset. Show calls
  // back once the board's sequence is through, so the rows are read in their final order.
  void ShowBoard() {
    board->Reset();
    bool shown = false;
    board->Show([&] { shown = true; }, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return shown; }, 300));
  }
  // Lists the teams in the order the rows are held, so a re-sort shows up as a changed order of
  // numbers.
  std::vector<uint8_t> RowTeams() {
    std::vector<uint8_t> teams;
    for (auto& row : board->teamScoreList) teams.push_back(row->team());
    return teams;
  }
};

TEST_F(MAR_UIScoreBoardScreen, TotalsAddTheRoundNeverGoBelowZeroAndAreFixedOnce) {
  // The index is the team number. Team 1 goes from 2 by -3 to -1 and is lifted to 0, team 2 goes
  // from 1 by 3 to 4, and team 3 stays at 0. Slot 0 belongs to no playing team.
  room->SetTotalScores({0, 2, 1, 0, 0});
  room->Save();
  Role(1, {1}, 0, 3, -3);
  Role(2, {2}, 0, 1, 3);
  Role(3, {3}, 0, 2, 0);
  ShowBoard();
  EXPECT_EQ(room->FixedScores(), (std::vector<int32_t>{0, 0, 4, 0, 0}));
  // Team 2 leads with 4. Teams 1 and 3 both have 0, and 1 stays ahead of 3 as it was before the
  // sort.
  EXPECT_EQ(RowTeams(), (std::vector<uint8_t>{2, 1, 3}));  // re-sorted (ties keep order)
  EXPECT_EQ(board->teamScoreList[1]->score(), 0);
  EXPECT_EQ(board->teamScoreList[1]->totalScoreLabel->text(), "0");
  EXPECT_EQ(Played("Se_SwishLong"), 1);
  EXPECT_EQ(board->teamScoreList[0]->puppetList[0]->motion(), Motion::Grad);
  auto shot = Shot("martial_score_board.png");
  testsupport::ExpectEveryTapLands(world, "score board", {"ContinueButton"});

  // A later board of the same round keeps what the first master fixed.
  room->SetFixedScores({0, 9, 9, 9, 0});
  room->Save();
  // The nines cannot come from this round's sums, so adding the round again, or working it out
  // anew, would show up here.
  board->Reset();
  EXPECT_EQ(room->FixedScores(), (std::vector<int32_t>{0, 9, 9, 9, 0}));
}

TEST_F(MAR_UIScoreBoardScreen, AnUnchangedOrderMovesNoRowAndPlaysNoSwish) {
  // The totals go from 5 and 1 to 7 and 1. The order is the same before and after, so there is no
  // row to move and no swish to play.
  room->SetTotalScores({0, 5, 1, 0, 0});
  room->Save();
  Role(1, {1}, 0, 1, 2);
  Role(2, {2}, 0, 2, 0);
  ShowBoard();
  EXPECT_EQ(RowTeams(), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(Played("Se_SwishLong"), 0);
  EXPECT_EQ(board->teamScoreList[0]->score(), 7);
  // A row that gains nothing hides its added points instead of showing a zero.
  EXPECT_FALSE(board->teamScoreList[1]->addScoreLabel->gameObject()->ActiveSelf());
  EXPECT_TRUE(board->scoreButtons->continueButton->gameObject()->ActiveSelf());
  board->scoreButtons->continueButton->button->onClick.Invoke();
  StepSeconds(0.3);
  EXPECT_EQ(room->Status(), MAR_MatchState::Retry);
}

TEST_F(MAR_UIScoreBoardScreen, ATeamWinAddsOneTrophyPointAndADrawAddsNothing) {
  SetMode(2, C::ModeCoop);
  // Team 1 earns 4 + 0 against 1 + 0 and wins. What goes on its total is one point for the win,
  // not the 4 it earned.
  Role(1, {1}, 4);
  Role(2, {2}, 1);
  Role(1, {3}, 0);
  Role(2, {4}, 0);
  ShowBoard();
  EXPECT_EQ(room->FixedScores(), (std::vector<int32_t>{0, 1, 0, 0, 0}));
  // The motion belongs to the whole row, so both partners of a team are checked and not just the
  // first figure.
  for (auto& figure : board->teamScoreList[0]->puppetList) EXPECT_EQ(figure->motion(), Motion::Grad);
  for (auto& figure : board->teamScoreList[1]->puppetList) EXPECT_EQ(figure->motion(), Motion::Idle);
}

TEST(MAR_UIScoreOne, CommentsFollowTheDigitsOfTheMetres) {
  // The last three digits decide. Two zeros at the end give N00, as in 100 and 1000; three alike
  // give NNN, as in 3333. NNM wants two alike and then one less, so 110, 998 and 887 match while
  // 112 and 889, which go up by one, do not. Zero and negative metres get no comment.
  struct Case {
    int metres;
    const char* key;
  } cases[] = {{0, ""},      {100, "martial_cdsN00"}, {200, "martial_cdsN00"},
               {1000, "martial_cdsN00"}, {105, ""}, {110, "martial_cdsNNM"},
               {111, "martial_cdsNNN"},  {112, ""}, {1110, "martial_cdsNNM"},
               {1101, ""},               {998, "martial_cdsNNM"}, {989, ""},
               {887, "martial_cdsNNM"},  {889, ""}, {-5, ""}, {3333, "martial_cdsNNN"}};
  for (const Case& c : cases) EXPECT_EQ(MAR_UIScoreOne::DigitCommentKey(c.metres), c.key) << c.metres;
}

struct MAR_UIScoreOneScreen : testing::MAR_FriendScreens {
  MAR_UIScoreOne* screen = nullptr;
  MAR_UIScoreOneScreen() : MAR_FriendScreens(2) {
    screen = MAR_UIScoreOne::Build(ui->screens.Get())->GetComponent<MAR_UIScoreOne>();
    screen->Init();
    screen->ResetLocalize();
    // The mode and the rule type are put into the room before a test resets the screen, so each
    // test starts as a climb-down round.
    SetMode(3, C::ModeClimbDown);
    room->SetRuleType(C::RuleTypeClimbDown);
    room->Save();
    Step();
  }
};

TEST_F(MAR_UIScoreOneScreen, AnExactEntryWinsOverTheDigitsAndNoCommentLiftsTheFigure) {
  // By its digits 1000 would read as N00, but it has an entry of its own, martial_cds1000, and
  // that one is looked at first.
  MAR_Role* role = Role(2, {1, 2}, 1000, 0, 1000);
  screen->Reset(*role);
  EXPECT_EQ(screen->scoreLabel->text(), "1000<size=36>m</size>");
  EXPECT_EQ(screen->messageLabel->text(), common::kit::Translate("martial_cds1000"));
  EXPECT_EQ(screen->uiHeader->label->text(), common::kit::Translate("martial_mode3"));
  // The role is changed in place, and the next Reset reads the new score from the same object. 111
  // has no exact entry, so the digits decide and give NNN.
  role->score = 111;
  screen->Reset(*role);
  EXPECT_EQ(screen->messageLabel->text(), common::kit::Translate("martial_cdsNNN"));
  bool shown = false;
  screen->Show([&] { shown = true; }, 0.2f);
  ASSERT_TRUE(StepUntil([&] { return shown; }, 300));
  EXPECT_TRUE(screen->messageBox->gameObject()->ActiveSelf());
  EXPECT_EQ(screen->puppet->anchoredPosition(), (engine::Vec2{0, 0}));
  auto shot = Shot("martial_score_one.png");
  testsupport::ExpectEveryTapLands(world, "score board of one", {"ContinueButton"});
  // A duration of 0 puts the screen away before the second round, so that the next Show starts
  // from a hidden screen.
  screen->Hide(nullptr, 0);
  role->score = 0;
  screen->Reset(*role);
  EXPECT_EQ(screen->scoreLabel->text(), "0<size=36>m</size>");
  EXPECT_EQ(screen->messageLabel->text(), "");
  shown = false;
  screen->Show([&] { shown = true; }, 0.2f);
  ASSERT_TRUE(StepUntil([&] { return shown; }, 300));
  EXPECT_FALSE(screen->messageBox->gameObject()->ActiveSelf());
  // With a comment the figure stands at 0. Without one the message box is switched off and the
  // figure moves up by 40.
  EXPECT_EQ(screen->puppet->anchoredPosition(), (engine::Vec2{0, 40}));
}

}  // namespace
}  // namespace martial
