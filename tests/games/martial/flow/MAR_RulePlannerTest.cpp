// The rule planner over the content's rule table, and the master's plan of a play: rule,
// starting earns, the queue's reuse and the missing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MAR_FlowWorld.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/flow/Constants.h"

namespace martial::testing {
namespace {

using C = MAR_GameControllerConstants;

std::vector<MAR_RuleData> ContentRules() {
  return MAR_Tables::LoadRules(MartialDataText("MARRuleData.json")).list;
}

bool IsStar(int32_t id) { return id == 2 || id == 3; }

TEST(MAR_RulePlanner, QueuesOfTheContentTableByPlayCountAndMode) {
  const std::vector<MAR_RuleData> rules = ContentRules();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    MAR_Util::SetRandomSeed(seed);
    // The second friend play: star and other alternate, the beginner rules first.
    std::vector<int32_t> q = MAR_UIController::PlanRuleQueue(rules, 1, false);
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0], 2);
    EXPECT_EQ(q[1], 5);
    EXPECT_EQ(q[2], 3);
    EXPECT_TRUE(q[3] == 4 || q[3] == 6);
    std::vector<int32_t> sorted = q;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{2, 3, 4, 5, 6}));

    // From the fifth play one beginner star rule, then the random interleaving.
    q = MAR_UIController::PlanRuleQueue(rules, 4, false);
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0], 2);
    EXPECT_EQ(q[1], 3);
    EXPECT_FALSE(IsStar(q[2]) || IsStar(q[3]) || IsStar(q[4]));

    // Versus and later friend plays: star, other, star, other, other.
    for (bool versus : {true, false}) {
      q = MAR_UIController::PlanRuleQueue(rules, versus ? 0 : 7, versus);
      ASSERT_EQ(q.size(), 5u);
      EXPECT_TRUE(IsStar(q[0]) && IsStar(q[2]));
      EXPECT_FALSE(IsStar(q[1]) || IsStar(q[3]) || IsStar(q[4]));
    }
  }
}

TEST(MAR_RulePlanner, TooFewRulesEndThePlanWithWhatThereIs) {
  struct Case {
    std::vector<int32_t> ids;
    std::vector<int32_t> types;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {{1, 1001}, {1, 1001}, {}},
      {{1, 2}, {1, 2}, {2}},
      {{1, 5}, {1, 4}, {5}},
  };
  for (const Case& c : cases) {
    std::vector<MAR_RuleData> rules;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      MAR_RuleData r;
      r.id = c.ids[i];
      r.type = c.types[i];
      r.beginner = true;
      rules.push_back(r);
    }
    for (int32_t plays : {0, 1, 4})
      EXPECT_EQ(MAR_UIController::PlanRuleQueue(rules, plays, false), c.expected);
  }
}

struct RulePlan : MAR_FlowWorld {
  void Roles(uint8_t modeId, int count) {
    ui->currentModeData = MAR_Tables::FindMode(ui->modeDataList, modeId);
    for (int r = 0; r < count; ++r)
      game->AddRole(static_cast<uint8_t>(r), static_cast<uint8_t>(r + 1), {r + 1});
  }
  // A plan of the next play from a queue of rules.
  void PlanFrom(std::vector<int32_t> queue, int32_t plays = 1) {
    room->SetRuleDataIds(std::move(queue));
    room->SetPlayCount(plays);
    room->Save();
    batches.clear();
    ui->ResetRule();
  }
};

TEST_F(RulePlan, StartingEarnsFollowTheRuleAndTheMode) {
  ui->Init();
  struct Case {
    uint8_t modeId;
    int roles;
    int32_t rule;
    int32_t earn;
  } cases[] = {
      {1, 4, 5, 3},  // survival, single mode of four: three lives to lose
      {2, 4, 6, 1},  // survival in co-op
      {6, 2, 5, 1},  // survival in the match co-op
      {1, 4, 2, 0},  // stars
      {1, 3, 4, 0},  // big star
  };
  for (const Case& c : cases) {
    game->roleList.clear();
    Roles(c.modeId, c.roles);
    PlanFrom({c.rule});
    EXPECT_EQ(room->RuleDataId(), c.rule);
    for (int r = 0; r < c.roles; ++r) EXPECT_EQ(room->GetRoleEarn(r), c.earn) << c.rule;
    EXPECT_FALSE(batches.back().keys.count("ren" + std::to_string(c.roles)));
  }
}

TEST_F(RulePlan, TheFirstPlayIsTheTutorialAQueueIsUsedUpAndTotalsMoveOn) {
  ui->Init();
  Roles(1, 4);
  PlanFrom({4, 2}, 0);
  EXPECT_EQ(room->RuleDataId(), C::RuleIdTutorial);
  EXPECT_EQ(room->RuleDataIds(), (std::vector<int32_t>{4, 2}));  // left as it was

  PlanFrom({4, 2});
  EXPECT_EQ(room->RuleDataId(), 4);
  EXPECT_EQ(room->RuleType(), C::RuleTypeGetStarL);
  EXPECT_EQ(room->Sec(), 90);
  EXPECT_EQ(room->RuleDataIds(), (std::vector<int32_t>{2}));
  ui->ResetRule();
  EXPECT_EQ(room->RuleDataId(), 2);
  EXPECT_TRUE(room->RuleDataIds().empty());
  ui->ResetRule();
  EXPECT_EQ(room->RuleDataIds().size(), 4u);  // a new plan of five, one taken

  room->SetFixedScores({9, 4, 2, 0, 0});
  room->Save();
  ui->ResetRule();
  EXPECT_EQ(room->TotalScores(), (std::vector<int32_t>{9, 4, 2, 0, 0}));
  EXPECT_TRUE(room->FixedScores().empty());
}

TEST_F(RulePlan, ARuleWithoutARowIsNeverWrittenAndAnEmptyPlanRepeatsTheLastRule) {
  ui->Init();
  Roles(1, 2);
  PlanFrom({77});
  EXPECT_EQ(room->RuleDataId(), C::RuleIdTutorial);  // a fresh match: rule 1 stands in
  EXPECT_TRUE(ui->GetRuleData(room->RuleDataId()));

  PlanFrom({3});
  PlanFrom({77});
  EXPECT_EQ(room->RuleDataId(), 3);
  EXPECT_EQ(room->RuleType(), C::RuleTypeGetStars);

  // A table with only the tutorial and climb-down plans nothing: the last rule again.
  const MAR_RuleData tutorial = *ui->GetRuleData(1), climbDown = *ui->GetRuleData(1001);
  ui->ruleDataList.list = {tutorial, climbDown};
  PlanFrom({});
  EXPECT_EQ(room->RuleDataId(), C::RuleIdTutorial);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("no rule to plan") != std::string::npos;
  }));
}

}  // namespace
}  // namespace martial::testing
