// Whole versus matches of two host sessions of two, each player its own instance, against the
// local game server and the room service on both backends, stepped on one clock: the match to
// its points, a dropped member, a lost master; and a friend match of four that loses its master.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MAR_VersusWorlds.h"
#include "games/martial/screens/MAR_UIButton.h"

namespace martial::testing {
namespace {

using Player = MAR_VersusWorlds::Player;

class MAR_VersusMatch : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    worlds = std::make_unique<MAR_VersusWorlds>(GetParam(), versus);
    ASSERT_TRUE(worlds->Start()) << "every seat matched";
  }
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

INSTANTIATE_TEST_SUITE_P(Backends, MAR_VersusMatch, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loopback" : "InProcess"; });

}  // namespace
}  // namespace martial::testing
