#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/martial/flow/MAR_TeamData.h"
#include "rooms/PhotonTeamData.h"

namespace martial {

class MAR_Role;

// Ranks the teams of a versus match by their fixed scores and picks the winners: a winner has
// reached the points needed and holds the best score, and a team whose users all left cannot win.
struct MAR_TeamRankingDataManager {
  // One record per team of the roles (earns summed), highest score first; ties keep the order
  // of their first role. A role whose team is past fixedScore, or in no team of the table,
  // gets no record (logged).
  static std::vector<MAR_TeamDataPtr> GetTeamRankingData(
      const std::vector<common::PhotonTeamData>& teams, const std::vector<MAR_Role*>& roleList,
      const std::vector<int32_t>& fixedScore);

  // The top teams at or above needPoint that are not forced losers, in ranking order; a top
  // team whose users all left is marked a forced loser. None for no ranking.
  static std::optional<std::vector<MAR_TeamDataPtr>> GetWinningTeamDataList(
      const std::vector<MAR_TeamDataPtr>* teamRankingData, int needPoint,
      const std::vector<std::string>& leftUsers);

  // The same over the room's team table and left users.
  static std::vector<MAR_TeamDataPtr> GetTeamRankingDataList(
      const std::vector<MAR_Role*>& roleList, const std::vector<int32_t>& fixedScore);
  static std::optional<std::vector<MAR_TeamDataPtr>> GetWinningTeamDataList(
      const std::vector<MAR_Role*>& roleList, int needPoint,
      const std::vector<std::string>& leftUsers, const std::vector<int32_t>& fixedScore);
};

}  // namespace martial
