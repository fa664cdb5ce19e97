// Scoring a play, the team result, the running totals, the local place and the analytics texts.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "games/martial/flow/MAR_Score.h"
#include "games/martial/world/MAR_Role.h"

namespace martial {
namespace {

// Owns roles for one test and hands out pointers to them. The store is a deque because
// emplace_back on a deque leaves earlier elements where they are, so the pointers in list stay
// valid while the constructor grows it.
struct Roles {
  std::deque<MAR_Role> store;
  std::vector<MAR_Role*> list;
  // With no teams given, role i gets team i + 1, so each role stands alone on its team. A teams
  // vector that is given must be at least as long as earns.
  Roles(std::vector<int> earns, std::vector<uint8_t> teams = {}) {
    for (std::size_t i = 0; i < earns.size(); ++i) {
      store.emplace_back(static_cast<uint8_t>(i),
                         teams.empty() ? static_cast<uint8_t>(i + 1) : teams[i]);
      store.back().earn = earns[i];
      list.push_back(&store.back());
    }
  }
  std::vector<int> Ranks() const {
    std::vector<int> r;
    for (const MAR_Role& role : store) r.push_back(role.rank);
    return r;
  }
  std::vector<int> Scores() const {
    std::vector<int> s;
    for (const MAR_Role& role : store) s.push_back(role.score);
    return s;
  }
};

// The score follows from the rank and the number of roles. With four roles, ranks 1 to 4 score 5,
// 2, -1 and -4, so earns 4, 2, 2, 0 rank 1, 2, 2, 4 and score 5, 2, 2, -4. A tie uses up the ranks
// behind it. If no earn is above zero, every rank and score stays 0, but a zero earn is ranked as
// soon as another role has earned something.
TEST(MAR_Score, RanksShareTiesAndScoreByTheRoleCount) {
  struct Case {
    std::vector<int> earns, ranks, scores;
  } cases[] = {
      {{5, 5, 3, 1}, {1, 1, 3, 4}, {5, 5, -1, -4}},
      {{4, 2, 2, 0}, {1, 2, 2, 4}, {5, 2, 2, -4}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{-2, -1, -5}, {0, 0, 0}, {0, 0, 0}},
      {{7}, {1}, {7}},
      {{-3}, {0}, {0}},
      {{1, 3}, {2, 1}, {0, 1}},
      {{2, 2}, {1, 1}, {1, 1}},
      {{1, 2, 3}, {3, 2, 1}, {-2, 0, 2}},
      {{3, 3, 3}, {1, 1, 1}, {2, 2, 2}},
      {{0, 1, 0, 1}, {3, 1, 3, 1}, {-1, 5, -1, 5}},
      {{6, 5, 4, 3, 2}, {1, 2, 3, 4, 5}, {5, 2, -1, -4, -7}},
  };
  for (const Case& c : cases) {
    Roles roles(c.earns);
    MAR_Score::RankByEarn(roles.list);
    EXPECT_EQ(roles.Ranks(), c.ranks) << ::testing::PrintToString(c.earns);
    EXPECT_EQ(roles.Scores(), c.scores) << ::testing::PrintToString(c.earns);
  }
  // An empty list and a null entry must both be survived; there is nothing to compare afterwards.
  MAR_Score::RankByEarn({});
  MAR_Score::RankByEarn({nullptr});
}

// In the first case team 1 sums 3 + 2 = 5 against 1 + 1 = 2 and wins; the second asks the same
// play from team 2's side.
TEST(MAR_Score, TeamResultComparesTheSummedEarnsOfTheTwoTeams) {
  struct Case {
    std::vector<int> earns;
    std::vector<uint8_t> teams;
    uint8_t team;
    int result;
  } cases[] = {
      {{3, 1, 2, 1}, {1, 2, 1, 2}, 1, MAR_Score::ResultWin},
      {{3, 1, 2, 1}, {1, 2, 1, 2}, 2, MAR_Score::ResultLose},
      {{2, 1, 0, 1}, {1, 2, 1, 2}, 1, MAR_Score::ResultDraw},
      {{0, 0}, {1, 2}, 2, MAR_Score::ResultDraw},
      // Team 3 is compared with team 1; earns of other teams do not count.
      {{1, 9, 2}, {1, 2, 3}, 3, MAR_Score::ResultWin},
      // A team past the slots has nothing summed.
      {{4, 1}, {7, 1}, 7, MAR_Score::ResultLose},
  };
  for (const Case& c : cases) {
    Roles roles(c.earns, c.teams);
    EXPECT_EQ(MAR_Score::GetResult(roles.list, c.team), c.result)
        << ::testing::PrintToString(c.earns) << " team " << int(c.team);
  }
}

// The totals are indexed by team number, so slot 0 belongs to no team. The third argument is the
// team the result is told for and the fourth its opponent: a win raises the former, a loss the
// latter.
TEST(MAR_Score, TeamModesAddOneToTheWinnerAndNothingOnADraw) {
  const std::vector<int32_t> before{0, 2, 1, 0, 0};
  EXPECT_EQ(MAR_Score::AddTeamResult(before, MAR_Score::ResultWin, 1, 2),
            (std::vector<int32_t>{0, 3, 1, 0, 0}));
  EXPECT_EQ(MAR_Score::AddTeamResult(before, MAR_Score::ResultLose, 1, 2),
            (std::vector<int32_t>{0, 2, 2, 0, 0}));
  EXPECT_EQ(MAR_Score::AddTeamResult(before, MAR_Score::ResultDraw, 1, 2), before);
  // Missing totals read as five zeros; a team past them changes nothing.
  EXPECT_EQ(MAR_Score::AddTeamResult({}, MAR_Score::ResultLose, 2, 1),
            (std::vector<int32_t>{0, 1, 0, 0, 0}));
  EXPECT_EQ(MAR_Score::AddTeamResult({}, MAR_Score::ResultWin, 9, 1), (std::vector<int32_t>(5, 0)));
}

TEST(MAR_Score, RowTotalsTakeTheLastRoleOfEachTeamAndNeverDropBelowZero) {
  {
    // Row i goes onto total i + 1: 1 + 5 = 6, 0 + 2 = 2, 1 - 1 = 0, and 3 - 4 = -1, which is held
    // at 0.
    Roles roles({5, 3, 1, 0});
    MAR_Score::RankByEarn(roles.list);
    // Scores 5, 2, -1, -4 onto totals 0, 1, 0, 1 and 3.
    EXPECT_EQ(MAR_Score::AddRowScores({0, 1, 0, 1, 3}, MAR_Score::TeamRows(roles.list)),
              (std::vector<int32_t>{0, 6, 2, 0, 0}));
  }
  {
    // Without a positive earn all scores are 0, so the totals come back unchanged, only filled up
    // to five entries.
    Roles nobody({0, 0, 0});
    MAR_Score::RankByEarn(nobody.list);
    EXPECT_EQ(MAR_Score::AddRowScores({0, 4, 2, 1}, MAR_Score::TeamRows(nobody.list)),
              (std::vector<int32_t>{0, 4, 2, 1, 0}));
  }
  {
    // Two roles of team 1: the row holds the later one.
    Roles shared({4, 2, 1}, {1, 2, 1});
    // Scores are set by hand so that the two roles of team 1 differ. The 9 must vanish: team 1
    // gets 0 - 1, held at 0, and team 2 gets 1.
    shared.store[0].score = 9;
    shared.store[1].score = 1;
    shared.store[2].score = -1;
    std::vector<MAR_Role*> rows = MAR_Score::TeamRows(shared.list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], &shared.store[2]);
    EXPECT_EQ(rows[1], &shared.store[1]);
    EXPECT_EQ(MAR_Score::AddRowScores({}, rows), (std::vector<int32_t>{0, 0, 1, 0, 0}));
  }
}

// Slot 0 is not a team, so the 9 in the first case puts nobody ahead of team 2, which is second
// behind team 1 alone. Equal totals share the better place. Without a local team, or with a team
// past the totals, there is no place at all.
TEST(MAR_Score, LocalPlaceCountsOnlyOtherRankedTeamsStrictlyAhead) {
  struct Case {
    std::vector<int32_t> fixed;
    std::optional<uint8_t> team;
    std::optional<int> place;
  } cases[] = {
      {{9, 4, 2}, 2, 2},
      {{9, 4, 2}, 1, 1},
      {{0, 3, 3, 1, 0}, 2, 1},
      {{0, 1, 3, 3, 5}, 1, 4},
      {{}, 1, std::nullopt},
      {{0, 2, 1}, std::nullopt, std::nullopt},
      {{0, 2, 1}, 3, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MAR_Score::LocalPlace(c.fixed, c.team), c.place) << ::testing::PrintToString(c.fixed);
}

TEST(MAR_Score, AnalyticsTexts) {
  // Eight arguments give seven values: the seventh argument is not printed itself, and the sixth
  // comes out as 7 here but as 0 in the next call.
  EXPECT_EQ(MAR_Score::StageResultText(1, 2, 1, 5, 12, 7, 2, 3), "1, 2, 1, 5, 12, 7, 3");
  EXPECT_EQ(MAR_Score::StageResultText(2, 5, 2, 0, 0, 7, 4, 1), "2, 5, 2, 0, 0, 0, 1");
  EXPECT_EQ(MAR_Score::TotalResultText(3, 2), "3, 2");
  // Of each user id only the part after the underscore is written. An id without one becomes 0,
  // and an empty list leaves no trailing comma.
  EXPECT_EQ(MAR_Score::MatchResultText(4, MAR_Score::ResultWin, {"5012_77", "5012_78"}),
            "4,win,77,78");
  EXPECT_EQ(MAR_Score::MatchResultText(2, MAR_Score::ResultLose, {}), "2,lose");
  EXPECT_EQ(MAR_Score::MatchResultText(2, MAR_Score::ResultDraw, {"bad"}), "2,draw,0");
}

}  // namespace
}  // namespace martial
