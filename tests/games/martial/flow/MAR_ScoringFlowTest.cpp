// A finished play scored by the controller from the room's keys: every role's rank and score,
// the local role's "stage_result" line, the local team's place when the totals are fixed, and
// a client without a local role reporting nothing of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MAR_FlowWorld.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/world/MAR_Role.h"

namespace martial::testing {
namespace {

using S = MAR_MatchState;
using C = MAR_GameControllerConstants;
using Roles = std::vector<std::pair<uint8_t, std::vector<int32_t>>>;

// The dummies' local actor is 1: role 0 of these is the local one.
const Roles kFourRoles = {{1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}};

std::string Line(const std::string& key, const std::string& value) {
  return UnityMessageManagerWrapper::EventLogLine("dunvalo_view", {{key, value}});
}

struct Scoring : MAR_FlowWorld {
  // The room went from the title to a finished play of the star rule while this client was
  // away: it catches up on the mode and the roles and shows the result.
  void FinishedPlay(uint8_t modeId, const Roles& roles, const std::vector<int32_t>& earns,
                    S state = S::Result, int32_t ruleType = C::RuleTypeGetStars) {
    game->Launch();
    Step();
    room->SetModeDataId(modeId);
    for (size_t r = 0; r < roles.size(); ++r) {
      room->SetRoleTeam(static_cast<int>(r), roles[r].first);
      room->SetRoleActorNumbers(static_cast<int>(r), roles[r].second);
    }
    SetEarns(earns);
    room->SetRuleDataId(2);
    room->SetRuleType(ruleType);
    room->SetRemainingSec(12);
    room->SetStatus(state);
    room->Save();
    StepSeconds(1);
  }
  void SetEarns(const std::vector<int32_t>& earns) {
    for (size_t r = 0; r < earns.size(); ++r) room->SetRoleEarn(static_cast<int>(r), earns[r]);
  }
  std::vector<int> Ranks() const {
    std::vector<int> out;
    for (const auto& role : game->roleList) out.push_back(role->rank);
    return out;
  }
  std::vector<int> Scores() const {
    std::vector<int> out;
    for (const auto& role : game->roleList) out.push_back(role->score);
    return out;
  }
  size_t LinesOf(const std::string& key) const {
    size_t n = 0;
    for (const std::string& l : log) n += l.find("key1:" + key + " ") != std::string::npos;
    return n;
  }
};

TEST_F(Scoring, TheResultRanksTheRolesByTheRoomsEarnsAndReportsTheLocalRoleOnce) {
  FinishedPlay(1, kFourRoles, {5, 5, 3, 1});
  ASSERT_EQ(game->roleList.size(), 4u);
  EXPECT_TRUE(ui->isCulculated);
  EXPECT_EQ(Ranks(), (std::vector<int>{1, 1, 3, 4}));
  EXPECT_EQ(Scores(), (std::vector<int>{5, 5, -1, -4}));
  EXPECT_TRUE(Logged(Line("stage_result", "1, 2, 1, 5, 12, 5, 0")));

  // The score board asks again: the play is not scored twice.
  room->SetRoleEarn(0, 0);
  Write(S::Score);
  StepSeconds(1);
  EXPECT_EQ(Scores(), (std::vector<int>{5, 5, -1, -4}));
  EXPECT_EQ(LinesOf("stage_result"), 1u);
}

TEST_F(Scoring, EachPlayIsScoredFromItsOwnEarns) {
  FinishedPlay(1, kFourRoles, {0, 0, 0, 0});
  struct Case {
    std::vector<int32_t> earns;
    int32_t ruleType;
    std::vector<int> ranks, scores;
    const char* line;
  } cases[] = {
      {{5, 5, 3, 1}, C::RuleTypeGetStars, {1, 1, 3, 4}, {5, 5, -1, -4}, "1, 2, 1, 5, 12, 5, 0"},
      {{4, 2, 2, 0}, C::RuleTypeGetStars, {1, 2, 2, 4}, {5, 2, 2, -4}, "1, 2, 1, 5, 12, 4, 0"},
      {{0, 0, 0, 0}, C::RuleTypeGetStars, {0, 0, 0, 0}, {0, 0, 0, 0}, "1, 2, 0, 0, 12, 0, 0"},
      // Nobody earned anything positive: the negative earn is reported, every score is 0.
      {{-2, 0, 0, 0}, C::RuleTypeGetStars, {0, 0, 0, 0}, {0, 0, 0, 0}, "1, 2, 0, 0, 12, -2, 0"},
      {{2, 0, 2, 1}, C::RuleTypeGetStarL, {1, 4, 1, 3}, {5, -4, 5, -1}, "1, 2, 1, 5, 12, 2, 0"},
      // Survival ranks by what is left, and reports no earn.
      {{1, 3, 0, 2}, C::RuleTypeSurvival, {3, 1, 4, 2}, {-1, 5, -4, 2}, "1, 2, 3, -1, 12, 0, 0"},
  };
  for (const Case& c : cases) {
    SetEarns(c.earns);
    room->SetRuleType(c.ruleType);
    room->Save();
    ui->isCulculated = false;  // as a new play's start clears it
    log.clear();
    ui->CulcResult();
    EXPECT_EQ(Ranks(), c.ranks) << ::testing::PrintToString(c.earns);
    EXPECT_EQ(Scores(), c.scores) << ::testing::PrintToString(c.earns);
    EXPECT_TRUE(Logged(Line("stage_result", c.line))) << ::testing::PrintToString(c.earns);
  }
}

TEST_F(Scoring, ALoneRoleScoresItsEarnAndNothingForANegativeOne) {
  FinishedPlay(1, {{1, {1}}}, {7});
  ASSERT_EQ(game->roleList.size(), 1u);
  EXPECT_EQ(Ranks(), std::vector<int>{1});
  EXPECT_EQ(Scores(), std::vector<int>{7});

  SetEarns({-3});
  room->Save();
  ui->isCulculated = false;
  ui->CulcResult();
  EXPECT_EQ(Ranks(), std::vector<int>{0});
  EXPECT_EQ(Scores(), std::vector<int>{0});
  EXPECT_TRUE(Logged(Line("stage_result", "1, 2, 0, 0, 12, -3, 0")));
}

TEST_F(Scoring, FixedTotalsGiveTheLocalTeamsPlaceAgainstTheOtherTeamsOnly) {
  // Actor 1 plays role 1, of team 2.
  FinishedPlay(1, {{1, {2}}, {2, {1}}, {3, {3}}, {4, {4}}}, {3, 2, 1, 0});
  struct Case {
    std::vector<int32_t> fixed;
    const char* line;  // none when empty
  } cases[] = {
      {{9, 4, 2}, "1, 2"},           // slot 0 never counts
      {{0, 3, 3, 1, 0}, "1, 1"},     // a tie shares the place
      {{0, 5, 2, 4, 3}, "1, 4"},
      {{0, 0, 6, 0, 0}, "1, 1"},
      {{}, nullptr},                 // emptied by the next play's set-up
  };
  for (const Case& c : cases) {
    log.clear();
    room->SetFixedScores(c.fixed);
    room->Save();
    Step();
    if (c.line)
      EXPECT_TRUE(Logged(Line("total_result", c.line))) << ::testing::PrintToString(c.fixed);
    else
      EXPECT_EQ(LinesOf("total_result"), 0u);
  }
}

TEST_F(Scoring, AClientWithoutALocalRoleScoresTheOthersAndReportsNothingOfItsOwn) {
  FinishedPlay(1, {{1, {2}}, {2, {3}}, {3, {4}}}, {1, 4, 4});
  ASSERT_EQ(game->roleList.size(), 3u);
  ASSERT_EQ(game->GetLocalRole(), nullptr);
  EXPECT_TRUE(ui->isCulculated);
  EXPECT_EQ(Ranks(), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(Scores(), (std::vector<int>{-2, 2, 2}));
  EXPECT_EQ(LinesOf("stage_result"), 0u);

  room->SetFixedScores({0, 1, 2, 2, 0});
  room->Save();
  Step();
  EXPECT_EQ(LinesOf("total_result"), 0u);
}

TEST_F(Scoring, AClimbDownWithoutALocalRoleReportsNoTotal) {
  room->SetMeter(37);
  FinishedPlay(3, {{1, {2, 3}}}, {}, S::ScoreOne, C::RuleTypeClimbDown);
  ASSERT_EQ(game->roleList.size(), 1u);
  EXPECT_EQ(LinesOf("total_result"), 0u);
}

}  // namespace
}  // namespace martial::testing
