// Team ranking by fixed scores and the choice of winners, with leavers and forced losers.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "games/martial/flow/MAR_TeamRankingDataManager.h"
#include "games/martial/world/MAR_Role.h"

namespace martial {
namespace {

using Teams = std::vector<common::PhotonTeamData>;

// The second value of each entry is the team number that roles and scores refer to; TeamID()
// returns that one, not the leading 5012 or 6013.
Teams TwoTeams() { return {{5012, 1, {"5012_1", "5012_2"}}, {6013, 2, {"6013_3", "6013_4"}}}; }

// Roles are given as team and earn, and each takes its position as its index. The deque keeps the
// pointers in list valid while it grows.
struct Roles {
  std::deque<MAR_Role> store;
  std::vector<MAR_Role*> list;
  Roles(std::vector<std::pair<uint8_t, int>> teamAndEarn) {
    for (auto [team, earn] : teamAndEarn) {
      store.emplace_back(static_cast<uint8_t>(store.size()), team);
      store.back().earn = earn;
      list.push_back(&store.back());
    }
  }
};

// Keeps the order of the records, so one comparison checks both which teams are present and how
// they are sorted.
std::vector<int> Ids(const std::vector<MAR_TeamDataPtr>& teams) {
  std::vector<int> ids;
  for (const MAR_TeamDataPtr& t : teams) ids.push_back(t->TeamID());
  return ids;
}

// Both teams earn 7 (5 + 2 and 3 + 4), so the order can only come from the fixed scores 3 and 1,
// which are looked up by team number.
TEST(MAR_TeamRanking, SumsEarnsPerTeamAndSortsByFixedScore) {
  Roles roles({{1, 5}, {2, 3}, {1, 2}, {2, 4}});
  auto ranking =
      MAR_TeamRankingDataManager::GetTeamRankingData(TwoTeams(), roles.list, {0, 3, 1, 0, 0});
  ASSERT_EQ(Ids(ranking), (std::vector<int>{1, 2}));
  EXPECT_EQ(ranking[0]->Earn(), 7);
  EXPECT_EQ(ranking[0]->Score(), 3);
  EXPECT_EQ(ranking[1]->Earn(), 7);
  EXPECT_EQ(ranking[1]->Score(), 1);
  EXPECT_EQ(ranking[1]->UserIDs(), (std::vector<std::string>{"6013_3", "6013_4"}));

  // Higher score first; equal scores keep the order of their first role.
  Roles reversed({{2, 1}, {1, 1}, {3, 0}});
  // Teams 2 and 3 both hold 2 and team 2's role comes first in the list, so it leads; team 1 with
  // 1 goes last although its role stands before team 3's.
  Teams three = TwoTeams();
  three.push_back({7, 3, {"7_9"}});
  EXPECT_EQ(
      Ids(MAR_TeamRankingDataManager::GetTeamRankingData(three, reversed.list, {0, 1, 2, 2, 0})),
      (std::vector<int>{2, 3, 1}));
}

// A record needs both a slot in the fixed scores and an entry in the team table; failing either,
// the role is skipped and the others still count.
TEST(MAR_TeamRanking, RolesWithoutAScoreOrATeamGetNoRecord) {
  Roles roles({{1, 1}, {4, 2}, {3, 5}});
  // Team 4 is past the scores; team 3 has a score but no team in the table.
  auto ranking =
      MAR_TeamRankingDataManager::GetTeamRankingData(TwoTeams(), roles.list, {0, 2, 0, 1});
  EXPECT_EQ(Ids(ranking), (std::vector<int>{1}));
  // With no scores at all every team is past the end, so the ranking is empty.
  EXPECT_TRUE(MAR_TeamRankingDataManager::GetTeamRankingData(TwoTeams(), roles.list, {}).empty());
}

// The users are cleared after the ranking is made, and the record must still hold both. Who has
// left is judged against this copy, not against the table as it later stands.
TEST(MAR_TeamRanking, TheTeamCopiesItsUsersWhenMade) {
  Teams teams = TwoTeams();
  Roles roles({{1, 0}});
  auto ranking = MAR_TeamRankingDataManager::GetTeamRankingData(teams, roles.list, {0, 1, 0});
  teams[0].userIDs.clear();
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking[0]->UserIDs().size(), 2u);
}

// The best score is taken before leavers are looked at, so when the best team has left entirely,
// the runner-up does not move up: with 3-2 and team 1 gone nobody wins. Only a team that would
// otherwise have won is marked as a forced loser; in "loser left" team 2 has 3 points but is
// behind 4, so it gets no mark.
TEST(MAR_TeamRanking, WinnersReachTheNeededPointsHoldTheBestScoreAndHaveNotAllLeft) {
  struct Case {
    const char* name;
    std::vector<int32_t> fixed;
    std::vector<std::string> left;
    std::vector<int> winners;
    std::vector<int> forcedLosers;
  } cases[] = {
      {"3-2", {0, 3, 2}, {}, {1}, {}},
      {"3-3 draw", {0, 3, 3}, {}, {1, 2}, {}},
      {"best left", {0, 3, 2}, {"5012_1", "5012_2"}, {}, {1}},
      {"one of the best left", {0, 3, 2}, {"5012_2"}, {1}, {}},
      {"loser left", {0, 4, 3}, {"6013_3", "6013_4"}, {1}, {}},
      {"one of a draw left", {0, 3, 3}, {"6013_3", "6013_4"}, {1}, {2}},
      {"none at 3", {0, 2, 2}, {}, {}, {}},
      {"none at 3 with a leaver", {0, 2, 1}, {"6013_3", "6013_4"}, {}, {}},
      {"above the points", {0, 5, 4}, {}, {1}, {}},
  };
  for (const Case& c : cases) {
    // The ranking is rebuilt for each case because choosing the winners marks forced losers on its
    // records.
    Roles roles({{1, 1}, {2, 1}});
    auto ranking = MAR_TeamRankingDataManager::GetTeamRankingData(TwoTeams(), roles.list, c.fixed);
    auto winners = MAR_TeamRankingDataManager::GetWinningTeamDataList(&ranking, 3, c.left);
    ASSERT_TRUE(winners) << c.name;
    EXPECT_EQ(Ids(*winners), c.winners) << c.name;
    // Read after the winners are chosen, since that call sets the marks.
    std::vector<int> forced;
    for (const MAR_TeamDataPtr& t : ranking)
      if (t->ForceLose()) forced.push_back(t->TeamID());
    EXPECT_EQ(forced, c.forcedLosers) << c.name;
  }
}

// With no users, "all have left" holds even for an empty list of leavers. Both teams have 3
// points, yet team 2 drops out and team 1 wins alone.
TEST(MAR_TeamRanking, ATeamWithoutUsersHasAllLeftAndNoRankingGivesNone) {
  Roles roles({{1, 0}, {2, 0}});
  Teams teams = TwoTeams();
  teams[1].userIDs.clear();
  auto ranking = MAR_TeamRankingDataManager::GetTeamRankingData(teams, roles.list, {0, 3, 3});
  EXPECT_EQ(ranking[1]->GetLeftUserStatus({}), MAR_TeamData::LeftUserStatus::AllUsers);
  EXPECT_EQ(ranking[0]->GetLeftUserStatus({}), MAR_TeamData::LeftUserStatus::None);
  // One of two users gone is the middle state; the unknown id "x" has no effect.
  EXPECT_EQ(ranking[0]->GetLeftUserStatus({"x", "5012_2"}), MAR_TeamData::LeftUserStatus::Enable);
  auto winners = MAR_TeamRankingDataManager::GetWinningTeamDataList(&ranking, 3, {});
  ASSERT_TRUE(winners);
  EXPECT_EQ(Ids(*winners), (std::vector<int>{1}));
  // A null ranking gives no list, which differs from the empty list returned when nobody wins.
  EXPECT_FALSE(MAR_TeamRankingDataManager::GetWinningTeamDataList(nullptr, 3, {}));
}

}  // namespace
}  // namespace martial
