// Scoring of MAR_UIController: a finished play's ranks and scores from the room's earns, the
// local team's place once the totals are fixed, and the analytics lines that report them.
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/flow/MAR_Score.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Role.h"

namespace martial {

using flow::Game;

void MAR_UIController::CulcResult() {
  // The round result and the score board both ask; the play is scored once.
  if (isCulculated) return;
  isCulculated = true;
  MAR_GameController* game = Game();
  MAR_RoomProperties* room = roomProperties();
  if (!game || !room) return;
  std::vector<MAR_Role*> roles;
  for (const auto& role : game->roleList) {
    role->earn = room->GetRoleEarn(role->idx);
    roles.push_back(role.get());
  }
  MAR_Score::RankByEarn(roles);

  // An observer, or a member whose limbs all went to others, has no result of its own.
  MAR_Role* local = game->GetLocalRole();
  if (!local) {
    engine::Log::Info("CulcResult: no local role, no stage_result");
    return;
  }
  const MAR_Puppet* puppet = local->puppet ? local->puppet.Get() : game->myPuppet.Get();
  const int modeId = currentModeData ? currentModeData->id : 0;
  SendLog("stage_result",
          MAR_Score::StageResultText(modeId, room->RuleDataId(), local->rank, local->score,
                                     room->RemainingSec(), local->earn, room->RuleType(),
                                     puppet ? puppet->DeadCount() : 0));
}

void MAR_UIController::UpdateFixedScores() {
  MAR_RoomProperties* room = roomProperties();
  const std::vector<int32_t> fixed = room ? room->FixedScores() : std::vector<int32_t>{};
  if (!fixed.empty()) {
    MAR_GameController* game = Game();
    const MAR_Role* local = game ? game->GetLocalRole() : nullptr;
    const std::optional<int> place = MAR_Score::LocalPlace(
        fixed, local ? std::optional<uint8_t>(local->team) : std::nullopt);
    if (place)
      SendLog("total_result",
              MAR_Score::TotalResultText(currentModeData ? currentModeData->id : 0, *place));
  }
  if (updateFixedScores) updateFixedScores();
}

}  // namespace martial
