// The friend match offline: the dummies' state sequence with each state's one batch, the
// tutorial play going straight to the next one, climb-down's short way, and the catch-up of a
// client that missed states.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MAR_FlowWorld.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Role.h"

namespace martial::testing {
namespace {

using S = MAR_MatchState;
using C = MAR_GameControllerConstants;
using Keys = std::set<std::string>;

// Four roles of the single mode, one dummy each.
const std::vector<std::pair<uint8_t, std::vector<int32_t>>> kFourRoles = {
    {1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}};

// A batch's keys but the hit points, which every client's bars stage and any save carries.
Keys FlowKeys(const SavedBatch* batch) {
  Keys keys;
  if (!batch) return keys;
  for (const std::string& key : batch->keys)
    if (key.rfind("php", 0) != 0) keys.insert(key);
  return keys;
}

Keys PlanKeys(bool queue) {
  Keys keys = {"gdi", "pct", "pis", "rdi", "ren0", "ren1", "ren2", "ren3", "rut", "sec", "ste"};
  if (queue) keys.insert("rds");
  return keys;
}

struct FriendFlow : MAR_FlowWorld {
  void Launch() {
    game->Launch();
    Step();
  }
  // From Clear through Standby to Go (the barriers complete at once offline), and the HUD's
  // countdown under way.
  void PlayToGo() {
    ASSERT_TRUE(StepUntilState(static_cast<int>(S::Go), 400));
    StepSeconds(1);
  }
};

TEST_F(FriendFlow, TheDummiesPlayTheTutorialThenARoundToTheNextPlanEachStateOneBatch) {
  Launch();
  EXPECT_EQ(States(), std::vector<int>({1}));
  EXPECT_EQ(FlowKeys(&batches.back()), Keys({"ste"}));

  StepSeconds(0.5);
  PressMode(1);
  StepSeconds(0.5);
  EXPECT_EQ(State(), static_cast<int>(S::RoleAssignment));
  ASSERT_TRUE(ui->currentModeData);
  EXPECT_EQ(ui->currentModeData->id, 1);

  PressRoles(kFourRoles);
  // Without the role screens 6 moves on to 7 and the plan of the tutorial play follows.
  ASSERT_TRUE(StepUntilState(static_cast<int>(S::Clear), 60));
  EXPECT_EQ(game->roleList.size(), 4u);
  const SavedBatch* tutorial = LastBatchOf(static_cast<int>(S::Clear));
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(FlowKeys(tutorial), PlanKeys(false));
  EXPECT_EQ(room->RuleDataId(), C::RuleIdTutorial);
  EXPECT_EQ(room->PlayCount(), 1);

  PlayToGo();
  EXPECT_TRUE(ui->isPlaying);
  EXPECT_EQ(FlowKeys(LastBatchOf(static_cast<int>(S::Standby))), Keys({"ste"}));
  EXPECT_EQ(FlowKeys(LastBatchOf(static_cast<int>(S::Go))), Keys({"stm", "ste"}));

  // The HUD's tutorial completion: the tutorial barrier finishes and the next play is planned.
  ui->Done();
  ASSERT_TRUE(StepUntil([&] { return room->PlayCount() == 2; }, 200));
  EXPECT_EQ(State(), static_cast<int>(S::Clear));
  const SavedBatch* second = LastBatchOf(static_cast<int>(S::Clear));
  EXPECT_EQ(FlowKeys(second), PlanKeys(true));
  EXPECT_NE(room->RuleDataId(), C::RuleIdTutorial);
  EXPECT_NE(room->RuleDataId(), C::RuleIdClimbDown);

  PlayToGo();
  // The HUD's time-out.
  ui->Finish();
  ASSERT_TRUE(StepUntilState(static_cast<int>(S::Result), 120));
  EXPECT_EQ(FlowKeys(LastBatchOf(static_cast<int>(S::Result))), Keys({"rms", "ste"}));
  EXPECT_FALSE(ui->isPlaying);
  StepSeconds(1);
  EXPECT_TRUE(ui->isCulculated);  // the round result's computation

  Write(S::Score);  // the round result's OK
  StepSeconds(1);
  ui->Continue();
  ASSERT_TRUE(StepUntil([&] { return room->PlayCount() == 3; }, 120));

  EXPECT_EQ(States(), std::vector<int>({1, 2, 5, 6, 7, 8, 9, 10, 8, 9, 10, 11, 12, 15, 8}));
}

TEST_F(FriendFlow, ClimbDownGoesFromTheModeToTheFixedRoleAndEndsOnItsScoreWithTheMetres) {
  Launch();
  StepSeconds(0.5);
  PressMode(3, {{1, {1, 2, 3, 4}}});
  ASSERT_TRUE(StepUntilState(static_cast<int>(S::Clear), 60));
  EXPECT_EQ(States(), std::vector<int>({1, 2, 7, 8}));
  ASSERT_EQ(game->roleList.size(), 1u);
  EXPECT_EQ(game->roleList[0]->limbActorNumbers, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(room->RuleDataId(), C::RuleIdTutorial);

  PlayToGo();
  ui->Done();
  ASSERT_TRUE(StepUntil([&] { return room->PlayCount() == 2; }, 200));
  EXPECT_EQ(room->RuleDataId(), C::RuleIdClimbDown);
  EXPECT_EQ(room->Meter(), 0);
  EXPECT_TRUE(LastBatchOf(static_cast<int>(S::Clear))->keys.count("mtr"));

  PlayToGo();
  room->SetMeter(37);
  room->Save();
  ui->Finish();
  ASSERT_TRUE(StepUntilState(static_cast<int>(S::ScoreOne), 120));
  EXPECT_EQ(FlowKeys(LastBatchOf(static_cast<int>(S::ScoreOne))), Keys({"rms", "ste"}));
  StepSeconds(1);
  EXPECT_EQ(game->roleList[0]->score, 37);
  EXPECT_TRUE(Logged("dunvalo_view total_result=3, 37") ||
              std::any_of(log.begin(), log.end(), [](const std::string& l) {
                return l.find("total_result") != std::string::npos &&
                       l.find("3, 37") != std::string::npos;
              }));
}

TEST_F(FriendFlow, AnUnchangedStateDoesNothingAndALateClientCatchesUpOnModeRolesAndHud) {
  Launch();
  const size_t before = batches.size();
  Write(S::Enter);
  Step();
  EXPECT_EQ(batches.size(), before + 1);  // only the test's own write
  EXPECT_EQ(ui->currentStatus, S::Enter);

  // The room went on while this client was away: mode, roles and the play are set.
  room->SetModeDataId(1);
  for (size_t r = 0; r < kFourRoles.size(); ++r) {
    room->SetRoleTeam(static_cast<int>(r), kFourRoles[r].first);
    room->SetRoleActorNumbers(static_cast<int>(r), kFourRoles[r].second);
  }
  room->SetRuleDataId(2);
  room->SetRuleType(C::RuleTypeGetStars);
  room->SetSec(60);
  room->SetStatus(S::Go);
  room->Save();
  Step();
  ASSERT_TRUE(ui->currentModeData);
  EXPECT_EQ(ui->currentModeData->id, 1);
  EXPECT_EQ(game->roleList.size(), 4u);
  ASSERT_TRUE(game->GetLocalRole());
  EXPECT_EQ(game->GetLocalRole()->idx, 0);
  EXPECT_TRUE(ui->isPlaying);
  EXPECT_EQ(ui->uiGame->timeLimit, 60);
}

TEST_F(FriendFlow, BackFromTheBackgroundInAPlayTheBarsTakeTheRoomsHitPoints) {
  Launch();
  StepSeconds(0.5);
  PressMode(1);
  StepSeconds(0.5);
  PressRoles(kFourRoles);
  ASSERT_TRUE(StepUntilState(static_cast<int>(S::Clear), 60));
  PlayToGo();
  std::vector<MAR_Puppet*> puppets;
  for (uint8_t r = 0; r < 4; ++r) {
    puppets.push_back(game->GetPuppetByRoleIndex(r));
    ASSERT_TRUE(puppets.back() && puppets.back()->uihp) << int(r);
  }

  ui->OnApplicationBackground(true);
  // Hits that this client's bars never replayed, as the bars that did wrote them.
  room->SetPuppetHp(1, 130);
  room->SetPuppetHp(2, 12.5f);
  room->SetPuppetHp(3, 0);
  room->Save();
  Step();
  EXPECT_EQ(puppets[1]->GetHp(), 200);

  ui->OnApplicationBackground(false);
  EXPECT_EQ(puppets[0]->GetHp(), 200);
  EXPECT_EQ(puppets[1]->GetHp(), 130);
  EXPECT_EQ(puppets[2]->GetHp(), 12.5f);
  EXPECT_EQ(puppets[3]->GetHp(), 0);
}

}  // namespace
}  // namespace martial::testing

namespace martial::testing {
namespace {

// Events of another form than their code's are dropped, and an icon is only its sender's.
TEST_F(FriendFlow, EventsOfAnotherFormAreIgnored) {
  Launch();
  using P = platform::RoomValue;
  struct Case {
    uint8_t code;
    P payload;
    int32_t sender;
    const char* why;
  };
  const Case cases[] = {
      {MAR_UIController::EventCodeFinish, P("1"), 1, "payload"},
      {MAR_UIController::EventCodeFinish, P(), 1, "payload"},
      {MAR_UIController::EventCodeRoleSubstitution, P(std::vector<int32_t>{2}), 1, "payload"},
      {MAR_UIController::EventCodeRoleReset, P(int32_t{3}), 1, "payload"},
      {MAR_UIController::EventCodeCreateStageObject, P("board"), 1, "payload"},
      // Boards whose collider the physics cannot build.
      {MAR_UIController::EventCodeCreateStageObject, P(std::vector<int32_t>{1004, 0, -1200, 0}),
       1, "a board the stage cannot hold"},
      {MAR_UIController::EventCodeCreateStageObject,
       P(std::vector<int32_t>{1004, 0, -1200, -600}), 1, "a board the stage cannot hold"},
      {MAR_UIController::EventCodeCreateStageObject,
       P(std::vector<int32_t>{1004, 0, -1200, 2001}), 1, "a board the stage cannot hold"},
      {MAR_UIController::EventCodeCreateStageObject,
       P(std::vector<int32_t>{1004, 268435206, -1200, 600}), 1, "a board the stage cannot hold"},
      {MAR_UIController::EventCodeCreateStageObject,
       P(std::vector<int32_t>{1004, 0, -578000000, 600}), 1, "a board the stage cannot hold"},
      {MAR_UIController::EventCodeLoadPlayerIcon, P(P::Array{P(int32_t{2}), P("http://x/2.png")}),
       1, "another actor's icon"},
      {MAR_UIController::EventCodeLoadPlayerIcon, P(P::Array{P("2")}), 1, "payload"},
      {MAR_UIController::EventCodeVersusModeContinue, P("1"), 1, "payload"},
  };
  for (const Case& c : cases) {
    ui->isPlaying = true;
    log.clear();
    ui->DoEvent(c.code, c.payload, c.sender);
    Step();
    EXPECT_TRUE(ui->isPlaying) << int(c.code);
    EXPECT_TRUE(Logged("MAR_UIController: event " + std::to_string(c.code) + " from actor " +
                       std::to_string(c.sender) + " ignored: " + c.why))
        << int(c.code);
  }
  // A board the stage can hold is built.
  ui->DoEvent(MAR_UIController::EventCodeCreateStageObject,
              P(std::vector<int32_t>{1004, 0, -1200, 600}), 1);
  Step();
  EXPECT_FALSE(game->stage->climbDownObjectList.empty());
}

}  // namespace
}  // namespace martial::testing
