// The end of a versus match as every client decides it, for each client's own team.
#include <gtest/gtest.h>

#include <vector>

#include "games/martial/flow/MAR_VersusDecision.h"

namespace martial {
namespace {

using D = MAR_VersusDecision;
using O = D::Outcome;

TEST(MAR_VersusDecision, PointsDecideFirstThenLeaversLoseThenItIsADraw) {
  struct Case {
    const char* name;
    std::vector<int> winners;
    std::vector<D::Team> ranking;
    int winningTeam;
    O team1, team2;  // what a client of each team posts
    bool byPoints;
    std::vector<int> forced;
  } cases[] = {
      {"3-2 without leavers", {1}, {{1, false}, {2, false}}, 1, O::Win, O::Lose, true, {}},
      {"3-3", {1, 2}, {{1, false}, {2, false}}, 0, O::Draw, O::Draw, true, {}},
      // A team that won on points keeps its win although a player of the other team left.
      {"3-1, a leaver in team 2", {1}, {{1, false}, {2, true}}, 1, O::Win, O::Lose, true, {}},
      {"no team at 3, a leaver in team 2",
       {},
       {{1, false}, {2, true}},
       1,
       O::Win,
       O::Lose,
       false,
       {2}},
      {"no team at 3, a leaver in team 1 ranked second",
       {},
       {{2, false}, {1, true}},
       2,
       O::Lose,
       O::Win,
       false,
       {1}},
      {"leavers in both teams", {}, {{1, true}, {2, true}}, 0, O::Draw, O::Draw, false, {1, 2}},
      {"no winner and nobody left", {}, {{1, false}, {2, false}}, 0, O::Draw, O::Draw, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const D::Result one = D::Decide(c.winners, c.ranking, 1);
    const D::Result two = D::Decide(c.winners, c.ranking, 2);
    EXPECT_EQ(one.winningTeam, c.winningTeam);
    EXPECT_EQ(two.winningTeam, c.winningTeam);
    EXPECT_EQ(one.outcome, c.team1);
    EXPECT_EQ(two.outcome, c.team2);
    EXPECT_EQ(one.decidedByPoints, c.byPoints);
    EXPECT_EQ(one.forcedLosers, c.forced);
    EXPECT_FALSE(one.log.empty());
  }
}

TEST(MAR_VersusDecision, TheScoreBoardGoesOnToTheNextPlayOnlyWithoutLeaversOrAWinner) {
  EXPECT_FALSE(D::EndsMatch(false, {}));  // 2-2: the next play
  EXPECT_TRUE(D::EndsMatch(false, {1}));
  EXPECT_TRUE(D::EndsMatch(true, {}));
}

}  // namespace
}  // namespace martial
