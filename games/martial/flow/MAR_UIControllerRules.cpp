// Planning a play: the master's one batch of room writes before each play, and the queue of
// planned rules it draws from.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/flow/MAR_UISettings.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"

namespace martial {

using C = MAR_GameControllerConstants;

namespace {
// Compared with the room's play count, not with the number of rules queued: the beginner lead
// fills the plays up to this count.
constexpr int kBeginnerPlays = 5;

// Shuffling first and partitioning stably afterwards puts beginner rules in front while both
// groups keep their random order.
void BeginnersFirst(std::vector<const MAR_RuleData*>& list) {
  MAR_Util::Shuffle(list);
  std::stable_partition(list.begin(), list.end(),
                        [](const MAR_RuleData* r) { return r->beginner; });
}

// The list must not be empty, as front() and erase(begin()) are undefined on an empty vector; the
// caller tests before each call.
int32_t PopFront(std::vector<const MAR_RuleData*>& list) {
  int32_t id = list.front()->id;
  list.erase(list.begin());
  return id;
}
}  // namespace

// Builds an order of rule ids that alternates star rules with others. Outside versus, early plays
// get a lead of beginner rules; whatever is left is shuffled again and appended. The result is
// empty only if no rule qualifies.
std::vector<int32_t> MAR_UIController::PlanRuleQueue(const std::vector<MAR_RuleData>& rules,
                                                     int32_t playCount, bool versus) {
  std::vector<const MAR_RuleData*> stars, others;
  for (const MAR_RuleData& r : rules) {
    if (r.type == C::RuleTypeGetStars)
      stars.push_back(&r);
    else if (r.id != C::RuleIdTutorial && r.id != C::RuleIdClimbDown)
      others.push_back(&r);
  }
  std::vector<int32_t> queue;
  int32_t count = playCount;
  if (!versus && count < kBeginnerPlays) {
    BeginnersFirst(stars);
    BeginnersFirst(others);
    // The first plays alternate a star rule and another, beginners first; a table with too
    // few rules ends the alternation early.
    do {
      if (stars.empty() && others.empty()) break;
      if (!stars.empty()) {
        queue.push_back(PopFront(stars));
        // At count 4 the star just queued fills the last early play, so the other rule is skipped.
        // With play count 1 the lead is star, other, star, other; with 2 it is star, other, star;
        // with 4 it is one star.
        if (count > 3) break;
        ++count;
      }
      if (!others.empty()) {
        queue.push_back(PopFront(others));
        ++count;
      }
    } while (count < kBeginnerPlays);
  }
  MAR_Util::Shuffle(stars);
  MAR_Util::Shuffle(others);
  // Alternates until the longer list ends, so three stars and one other give star, other, star,
  // star.
  for (size_t i = 0; i < std::max(stars.size(), others.size()); ++i) {
    if (i < stars.size()) queue.push_back(stars[i]->id);
    if (i < others.size()) queue.push_back(others[i]->id);
  }
  return queue;
}

MAR_RuleData* MAR_UIController::GetRuleData(int32_t ruleId) {
  return MAR_Tables::FindRule(ruleDataList, ruleId);
}

// Takes the front of the queue kept in the room and plans a new queue when that one is used up.
// With 7, 4, 9 stored it returns 7 and writes back 4, 9.
int32_t MAR_UIController::GetNextRuleId() {
  MAR_RoomProperties* room = roomProperties();
  if (!room) return C::RuleIdTutorial;
  std::vector<int32_t> queue = room->RuleDataIds();
  if (queue.empty())
    queue = PlanRuleQueue(ruleDataList.list, room->PlayCount(), flow::IsVersusMode());
  // Nothing is written back here, so the next call tries to plan again.
  if (queue.empty()) {
    const int32_t last = room->RuleDataId();
    const int32_t id = last > 0 ? last : C::RuleIdTutorial;
    engine::Log::Error("GetNextRuleId: no rule to plan; playing rule " + std::to_string(id) +
                       " again");
    return id;
  }
  const int32_t id = queue.front();
  queue.erase(queue.begin());
  room->SetRuleDataIds(std::move(queue));
  return id;
}

// Only the master passes the first test; the other clients get these values from the room in
// Standby. The Clear state is saved last, after all the values that the next play reads.
void MAR_UIController::ResetRule() {
  if (!MAR_Util::IsMasterClient()) return;
  MAR_RoomProperties* room = roomProperties();
  if (!room) return;
  MAR_GameController* game = flow::Game();
  const int roleCount = game ? static_cast<int>(game->roleList.size()) : 0;
  const bool versus = flow::IsVersusMode();
  const uint8_t mode = currentModeData ? currentModeData->mode : C::ModeNone;

  std::vector<uint8_t> spawn;
  // A random permutation of the role indexes, such as 2, 0, 3, 1 for four roles, so no index is
  // repeated. Without a game the list is empty.
  for (int r = 0; r < roleCount; ++r) spawn.push_back(static_cast<uint8_t>(r));
  MAR_Util::Shuffle(spawn);
  room->SetPuppetIdxes(std::move(spawn));
  const int gradations = game ? game->GetGradationCount() : 0;
  room->SetGradationIdx(gradations > 0 ? MAR_Util::RandomRange(0, gradations - 1) : 0);

  int32_t id = 0;
  // Versus is tested first, so it draws from the queue even at play count 0. In the other modes
  // the first play is the tutorial, climb-down included.
  if (versus) {
    id = GetNextRuleId();
  } else if (room->PlayCount() <= 0) {
    id = C::RuleIdTutorial;
  } else if (mode == C::ModeClimbDown) {
    room->SetMeter(0);
    id = C::RuleIdClimbDown;
  } else {
    id = GetNextRuleId();
  }
  // A rule id is only ever written with its row: the last rule, then the tutorial, then the
  // table's first row stand in for a missing one.
  const MAR_RuleData* rule = GetRuleData(id);
  if (!rule) {
    engine::Log::Error("ResetRule: no rule " + std::to_string(id));
    rule = GetRuleData(room->RuleDataId());
    if (!rule) rule = GetRuleData(C::RuleIdTutorial);
    if (!rule && !ruleDataList.list.empty()) rule = &ruleDataList.list.front();
  }
  // With an empty table, id 0, type 0 and the default seconds go out, and Standby then sets up its
  // empty stage.
  int32_t ruleId = rule ? rule->id : 0;
  int32_t ruleType = rule ? rule->type : 0;
  int32_t sec = rule ? rule->sec : MAR_RoomProperties::kDefaultSec;

  if (MAR_Util::IsDebug() && uiSettings) {
    // Rule id, rule type, seconds and match points; a value off or not above 0 is unset.
    uiSettings->SetDebugToolInteractable(false);
    const std::array<int, 4> debug = uiSettings->GetDebugToolSettings();
    // Climb-down keeps its own rule and type, but still accepts the debug seconds and match points
    // below.
    if (mode != C::ModeClimbDown) {
      if (debug[0] > 0) {
        if (const MAR_RuleData* picked = GetRuleData(debug[0])) {
          ruleId = picked->id;
          ruleType = picked->type;
          sec = picked->sec;
        }
      }
      // Applied after the picked row, so an explicit type or time beats the row's own. Settings 7,
      // 3, -1, 5 play rule 7 as type 3 with that row's seconds and 5 points to win.
      if (debug[1] > 0) ruleType = debug[1];
    }
    if (debug[2] > 0) sec = debug[2];
    if (debug[3] > 0) Constants::SetVersusModePointsNeededToWin(debug[3]);
  }
  room->SetRuleDataId(ruleId);
  room->SetRuleType(ruleType);
  room->SetSec(sec);

  int32_t earn = 0;
  // Survival starts each role with an earn: 1 in the coop modes, otherwise one less than the
  // number of roles, so four roles start at 3. For other types the loop writes 0, which clears the
  // last play's earns.
  if (ruleType == C::RuleTypeSurvival)
    earn = (mode == C::ModeCoop || mode == C::ModeMatchCoop) ? 1 : roleCount - 1;
  for (int r = 0; r < roleCount; ++r) room->SetRoleEarn(r, earn);

  ResetDone();
  std::vector<int32_t> fixed = room->FixedScores();
  // Fixed scores become the new totals and are then emptied, so they are carried over once and not
  // again at the next reset.
  if (!fixed.empty()) {
    room->SetTotalScores(std::move(fixed));
    room->SetFixedScores({});
  }
  // Raised only after the rule is chosen, because the choice above reads the old count: 0 selects
  // the tutorial, and the next reset sees 1.
  room->SetPlayCount(room->PlayCount() + 1);
  SaveStatus(State::Clear);
}

}  // namespace martial
