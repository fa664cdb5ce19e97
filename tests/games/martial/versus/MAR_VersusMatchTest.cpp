// Whole versus matches of two host sessions of two, each player its own instance, against the
// local game server and the room service on both backends, stepped on one clock: the match to
// its points, a dropped member, a lost master; and a friend match of four that loses its master.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MAR_VersusWorlds.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIResult.h"
#include "games/martial/world/MAR_Role.h"

namespace martial::testing {
namespace {

using Player = MAR_VersusWorlds::Player;

class MAR_VersusMatch : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    worlds = std::make_unique<MAR_VersusWorlds>(GetParam(), versus);
    worlds->secondSessionLater = secondSessionLater;
    ASSERT_TRUE(worlds->Start([this] { BeforeLaunch(); })) << "every seat matched";
  }
  virtual void BeforeLaunch() {}
  // Runs the match from the match-up to the first play's Go.
  void ToFirstGo() {
    ASSERT_TRUE(worlds->AllIn(State::MatchFixed)) << worlds->Describe();
    worlds->SetDebug(*worlds->Master().seat, "3", "1");
    ASSERT_TRUE(worlds->AllIn(State::Go, 6000)) << worlds->Describe();
  }
  // Every open seat's decision.
  std::vector<int> WinningTeams() {
    std::vector<int> out;
    for (Player* p : worlds->Open())
      out.push_back(p->flow && p->flow->Decision() ? p->flow->Decision()->winningTeam : -1);
    return out;
  }
  bool AllShowTheMatchResult(int frames = 3000) {
    return worlds->RunUntil(
        [&] {
          for (Player* p : worlds->Open())
            if (!worlds->MatchResultShown(*p)) return false;
          return true;
        },
        frames);
  }
  std::string Expected(testsupport::Seat& seat, int winner) {
    const int team = worlds->TeamOf(seat);
    return winner == 0 ? "draw" : team == winner ? "win" : "lose";
  }

  bool versus = true;
  bool secondSessionLater = false;
  std::unique_ptr<MAR_VersusWorlds> worlds;
};

TEST_P(MAR_VersusMatch, ToTheNeededPointsEveryClientShowsOneWinnerAndTheOwnerReloadsOnlyItsTeam) {
  ToFirstGo();
  // A star for role 0 (team 1's first player) during the play.
  worlds->MasterWrites([](MAR_RoomProperties& room) { room.SetRoleEarn(0, 1); });
  ASSERT_TRUE(AllShowTheMatchResult(6000)) << worlds->Describe();
  worlds->RunUntil([] { return false; }, 30);

  EXPECT_EQ(WinningTeams(), (std::vector<int>{1, 1, 1, 1}));
  for (Player* p : worlds->Open()) {
    testsupport::Seat& seat = *p->seat;
    EXPECT_TRUE(p->flow->Decision()->decidedByPoints) << seat.name;
    EXPECT_EQ(worlds->PostedResults(seat), std::vector<std::string>{Expected(seat, 1)})
        << seat.name;
    EXPECT_EQ(worlds->RequestsOf(seat, "POST", "/play").size(), 1u) << seat.name;
    EXPECT_EQ(worlds->RequestsOf(seat, "GET", "/preparation").size(), 1u) << seat.name;
    MAR_UIMatchResult* screen = worlds->MatchResultOf(*p);
    const bool continueShown =
        worlds->In(seat, [&] { return screen->continueButton->gameObject()->ActiveSelf(); });
    EXPECT_EQ(continueShown, seat.owner) << seat.name << ": Continue is the owner's";
  }
  // The winners' and the losers' pictures of the match's end.
  EXPECT_FALSE(worlds->Screenshot(worlds->owner, "martial_versus_winner").empty());
  EXPECT_FALSE(worlds->Screenshot(worlds->owner2, "martial_versus_loser").empty());
  EXPECT_EQ(worlds->TeamOf(worlds->owner), worlds->TeamOf(worlds->member));
  EXPECT_NE(worlds->TeamOf(worlds->owner), worlds->TeamOf(worlds->owner2));

  // The owner of the first session continues: its own team reloads, the other team stays.
  Player& owner = worlds->players[&worlds->owner];
  worlds->In(worlds->owner, [&] {
    worlds->MatchResultOf(owner)->OnContinue();
    return 0;
  });
  ASSERT_TRUE(worlds->RunUntil([&] {
    return owner.reloads > 0 && worlds->players[&worlds->member].reloads > 0;
  }));
  worlds->RunUntil([] { return false; }, 60);
  EXPECT_EQ(owner.reloads, 1);
  EXPECT_EQ(worlds->players[&worlds->member].reloads, 1);
  EXPECT_EQ(worlds->players[&worlds->owner2].reloads, 0);
  EXPECT_EQ(worlds->players[&worlds->member2].reloads, 0);
  EXPECT_TRUE(worlds->MatchResultShown(worlds->players[&worlds->owner2]));
}

TEST_P(MAR_VersusMatch, AMemberDroppedMidPlayMakesItsTeamLoseOnEveryClient) {
  // The second session's member loses its room socket; one client's "play" is reset on the
  // way, which the flow does not wait for.
  worlds->Faults().ResetNext("*/matching_game/play", 1);
  ToFirstGo();
  ASSERT_TRUE(worlds->DropRoomSocket(worlds->member2));
  worlds->players[&worlds->member2].closed = true;
  ASSERT_TRUE(AllShowTheMatchResult(6000)) << worlds->Describe();
  worlds->RunUntil([] { return false; }, 30);

  // Nobody reached the points: the team with the leaver is forced to lose.
  EXPECT_EQ(WinningTeams(), (std::vector<int>{1, 1, 1}));
  for (Player* p : worlds->Open()) {
    testsupport::Seat& seat = *p->seat;
    const auto& decision = *p->flow->Decision();
    EXPECT_FALSE(decision.decidedByPoints) << seat.name;
    EXPECT_EQ(decision.forcedLosers, std::vector<int>{2}) << seat.name;
    EXPECT_EQ(worlds->PostedResults(seat), std::vector<std::string>{Expected(seat, 1)})
        << seat.name;
    EXPECT_TRUE(worlds->DialogShows(*p, "martial_matchExitText2")) << seat.name;
  }
}

TEST_P(MAR_VersusMatch, TheMasterLeavingMidPlayIsFinishedForByTheNewMasterOnce) {
  ToFirstGo();
  Player& master = worlds->Master();
  ASSERT_EQ(master.seat, &worlds->owner) << "the first owner made the room";
  worlds->CloseWindow(worlds->owner);
  ASSERT_TRUE(worlds->AllIn(State::Result)) << worlds->Describe();
  ASSERT_TRUE(AllShowTheMatchResult(6000)) << worlds->Describe();
  worlds->RunUntil([] { return false; }, 30);

  int masters = 0, resultWrites = 0;
  for (Player* p : worlds->Open()) {
    masters += worlds->IsMaster(*p->seat) ? 1 : 0;
    resultWrites += static_cast<int>(std::count(p->statesWritten.begin(), p->statesWritten.end(),
                                                static_cast<int>(State::Result)));
    EXPECT_FALSE(p->flow->FinishMonitorRunning()) << p->seat->name;
  }
  EXPECT_EQ(masters, 1);
  EXPECT_EQ(resultWrites, 1) << "the round ends once";
  // The leaver's team is forced to lose.
  EXPECT_EQ(WinningTeams(), (std::vector<int>{2, 2, 2}));
  for (Player* p : worlds->Open())
    EXPECT_EQ(worlds->PostedResults(*p->seat), std::vector<std::string>{Expected(*p->seat, 2)})
        << p->seat->name;
}

INSTANTIATE_TEST_SUITE_P(Backends, MAR_VersusMatch, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loopback" : "InProcess"; });

// The matching API failing: no previous result is known and the match is still made; no
// result record means nothing to continue with, so the group is told the event is over.
class MAR_VersusWithoutRecords : public MAR_VersusMatch {
 protected:
  void BeforeLaunch() override {
    worlds->Faults().FailNext("*/matching_game/preparation", 4, 500);
  }
};

TEST_P(MAR_VersusWithoutRecords, NoPreparationRecordStillMatchesAndNoResultRecordEndsTheEvent) {
  for (testsupport::Seat* seat : worlds->Seats()) {
    EXPECT_EQ(worlds->In(*seat, [] { return MAR_GameDataManager::Instance()->MatchingGameResult(); }),
              common::Constants::MatchingGameResult::None)
        << seat->name;
    EXPECT_EQ(worlds->RequestsOf(*seat, "GET", "/preparation").size(), 1u) << seat->name;
  }
  worlds->Faults().FailNext("*/matching_game/result", 4, 500);
  ToFirstGo();
  worlds->MasterWrites([](MAR_RoomProperties& room) { room.SetRoleEarn(1, 1); });
  ASSERT_TRUE(AllShowTheMatchResult(6000)) << worlds->Describe();
  worlds->RunUntil([] { return false; }, 30);
  EXPECT_EQ(WinningTeams(), (std::vector<int>{2, 2, 2, 2}));
  for (Player* p : worlds->Open()) {
    testsupport::Seat& seat = *p->seat;
    MAR_UIMatchResult* screen = worlds->MatchResultOf(*p);
    worlds->In(seat, [&] {
      EXPECT_FALSE(screen->continueButton->gameObject()->ActiveSelf()) << seat.name;
      EXPECT_FALSE(screen->mission->gameObject()->ActiveSelf()) << seat.name << ": no texts";
      EXPECT_TRUE(p->ui->uiDialog->okButton->gameObject()->ActiveSelf()) << seat.name;
      return 0;
    });
    EXPECT_TRUE(worlds->DialogShows(*p, "martial_eventOutside")) << seat.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, MAR_VersusWithoutRecords, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loopback" : "InProcess"; });

// The owner's Cancel and Retry on the matchmaking screen while the other group is not there
// yet: the request goes round the command channel and the whole group follows.
class MAR_VersusMatchmakingButtons : public MAR_VersusMatch {
 protected:
  MAR_VersusMatchmakingButtons() { secondSessionLater = true; }
  MAR_UIMatchmaking* Screen(testsupport::Seat& seat) {
    return dynamic_cast<MAR_UIMatchmaking*>(worlds->players[&seat].ui->uiMatchmaking.Get());
  }
  common::PhotonManager::Status Status(testsupport::Seat& seat) {
    return worlds->In(seat, [] { return common::PhotonManager::Instance()->GetStatus(); });
  }
  bool Shows(testsupport::Seat& seat, MAR_UIButton* button) {
    return worlds->In(seat, [&] { return button->gameObject()->ActiveInHierarchy(); });
  }
};

TEST_P(MAR_VersusMatchmakingButtons, CancelStopsTheWholeGroupAndRetryMatchesItAgainst) {
  using S = common::PhotonManager::Status;
  testsupport::Seat& owner = worlds->owner;
  testsupport::Seat& member = worlds->member;
  worlds->RunUntil([] { return false; }, 30);
  ASSERT_TRUE(Shows(owner, Screen(owner)->cancelButton.Get()));
  EXPECT_FALSE(Shows(member, Screen(member)->cancelButton.Get())) << "the owner's alone";

  worlds->In(owner, [&] {
    Screen(owner)->OnCancel();
    return 0;
  });
  ASSERT_TRUE(worlds->RunUntil(
      [&] { return Status(owner) == S::MatchingCanceled && Status(member) == S::MatchingCanceled; }))
      << worlds->Describe();
  worlds->RunUntil([] { return false; }, 30);
  EXPECT_TRUE(Shows(owner, Screen(owner)->retryButton.Get()));
  EXPECT_FALSE(Shows(member, Screen(member)->retryButton.Get()));
  std::vector<std::string> channels;
  for (const auto& c : worlds->Commands()) channels.push_back(c.channel);
  EXPECT_EQ(channels, (std::vector<std::string>{"Server", "CancelMatching"}));

  worlds->In(owner, [&] {
    Screen(owner)->OnRetry();
    return 0;
  });
  ASSERT_TRUE(worlds->RunUntil(
      [&] { return Status(owner) != S::MatchingCanceled && Status(member) != S::MatchingCanceled; }))
      << worlds->Describe();
  ASSERT_TRUE(worlds->LaunchSecondSession()) << worlds->Describe();
  EXPECT_TRUE(worlds->AllIn(State::MatchFixed)) << worlds->Describe();
}

INSTANTIATE_TEST_SUITE_P(Backends, MAR_VersusMatchmakingButtons, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loopback" : "InProcess"; });

// One host session of four in a friend match whose master's window closes mid-play.
class MAR_FriendMatchOfFour : public MAR_VersusMatch {
 protected:
  MAR_FriendMatchOfFour() { versus = false; }
};

TEST_P(MAR_FriendMatchOfFour, ALostMasterGivesOneNewMasterTheSameResultEverywhereAndTheExitGuide) {
  ASSERT_TRUE(worlds->AllIn(State::Enter)) << worlds->Describe();
  // The master's choices as its selector and assignment write them: everyone on a team of
  // their own, a short play of stars.
  Player& first = worlds->Master();
  worlds->In(*first.seat, [&] {
    MAR_UIDebugTool* tool = first.ui->uiSettings->uiDebugTool.Get();
    tool->ruleIdToggle->SetIsOn(true);
    tool->ruleIdField->SetText("2");
    return 0;
  });
  worlds->SetDebug(*first.seat, "3", "3");
  std::vector<int> actors;
  for (testsupport::Seat* seat : worlds->Seats())
    actors.push_back(worlds->In(*seat, [] { return MAR_Util::GetLocalActorNumber(); }));
  worlds->MasterWrites([&](MAR_RoomProperties& room) {
    room.SetModeDataId(1);
    for (int r = 0; r < 4; ++r) {
      room.SetRoleTeam(r, static_cast<uint8_t>(r + 1));
      room.SetRoleActorNumbers(r, {actors[static_cast<size_t>(r)]});
    }
    room.SetStatus(State::RoleFixed);
  });
  ASSERT_TRUE(worlds->AllIn(State::Go, 6000)) << worlds->Describe();
  worlds->CloseWindow(*first.seat);
  ASSERT_TRUE(worlds->AllIn(State::Result)) << worlds->Describe();
  worlds->RunUntil([] { return false; }, 30);

  int masters = 0;
  for (Player* p : worlds->Open()) masters += worlds->IsMaster(*p->seat) ? 1 : 0;
  ASSERT_EQ(masters, 1);
  Player& next = worlds->Master();
  EXPECT_NE(next.seat, first.seat);
  worlds->In(*next.seat, [&] {
    dynamic_cast<MAR_UIResult*>(next.ui->uiResult.Get())->OnOk();
    return 0;
  });
  ASSERT_TRUE(worlds->AllIn(State::Score)) << worlds->Describe();
  ASSERT_TRUE(worlds->RunUntil([&] {
    for (Player* p : worlds->Open())
      if (worlds->In(*p->seat, [&] { return p->room->FixedScores(); }).empty()) return false;
    return true;
  })) << worlds->Describe();
  worlds->RunUntil([] { return false; }, 60);
  // One result and one set of totals on every remaining client.
  std::vector<std::vector<int32_t>> totals;
  std::vector<std::vector<int>> scores;
  for (Player* p : worlds->Open()) {
    totals.push_back(worlds->In(*p->seat, [&] { return p->room->FixedScores(); }));
    std::vector<int> s;
    for (const auto& role : p->game->roleList) s.push_back(role->score);
    scores.push_back(s);
  }
  for (size_t i = 1; i < totals.size(); ++i) {
    EXPECT_EQ(totals[i], totals[0]);
    EXPECT_EQ(scores[i], scores[0]);
  }
  EXPECT_FALSE(totals[0].empty()) << "the board fixed the play's totals";

  worlds->In(*next.seat, [&] {
    next.ui->Continue();
    return 0;
  });
  worlds->RunUntil([] { return false; }, 30);
  EXPECT_EQ(worlds->StatusOf(next), State::Score) << "no next play without the leaver";
  worlds->In(*next.seat, [&] {
    EXPECT_TRUE(next.ui->uiDialog->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(next.ui->uiDialog->okButton->gameObject()->ActiveSelf()) << "closable";
    return 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, MAR_FriendMatchOfFour, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loopback" : "InProcess"; });

}  // namespace
}  // namespace martial::testing
