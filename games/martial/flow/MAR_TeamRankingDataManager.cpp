/*
 * Builds one score record per team from the roles of a match, then filters those records down to
 * the winners. The overloads without a team table or a ranking among their parameters fetch the
 * room's table and feed the two that do the work. Records are shared pointers, so a forced-loser
 * mark set while picking winners is also seen through the ranking they came from.
 */
#include "games/martial/flow/MAR_TeamRankingDataManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "games/martial/world/MAR_Role.h"
#include "rooms/PhotonGameDataManager.h"

namespace martial {
namespace {

void LogTeams(const std::string& label, const std::vector<MAR_TeamDataPtr>& teams) {
  for (const MAR_TeamDataPtr& team : teams)
    engine::Log::Info(label + " TeamID:" + std::to_string(team->TeamID()) +
                      " Score:" + std::to_string(team->Score()));
}

}  // namespace

std::vector<MAR_TeamDataPtr> MAR_TeamRankingDataManager::GetTeamRankingData(
    const std::vector<common::PhotonTeamData>& teams, const std::vector<MAR_Role*>& roleList,
    const std::vector<int32_t>& fixedScore) {
  std::vector<MAR_TeamDataPtr> ranking;
  for (const MAR_Role* role : roleList) {
    if (!role) continue;
    // A team already ranked takes just the earn of its later roles, and its score stays as it was:
    // two roles of team 1 earning 2 and 3 give one record with earn 5.
    auto known = std::find_if(ranking.begin(), ranking.end(), [role](const MAR_TeamDataPtr& t) {
      return t->TeamID() == role->team;
    });
    if (known != ranking.end()) {
      (*known)->AddEarn(role->earn);
      continue;
    }
    // Scores are indexed by team ID, so three scores serve IDs 0 to 2 and team 3 is skipped here,
    // before the lookup below would read past the end.
    if (role->team >= fixedScore.size()) {
      engine::Log::Error("Error fixedScore.Length:" + std::to_string(fixedScore.size()) +
                         " role.team:" + std::to_string(role->team));
      continue;
    }
    auto team = std::find_if(teams.begin(), teams.end(), [role](const common::PhotonTeamData& t) {
      return t.teamID == role->team;
    });
    if (team == teams.end()) {
      engine::Log::Error("Error no team in the team table for role.team:" +
                         std::to_string(role->team));
      continue;
    }
    ranking.push_back(std::make_shared<MAR_TeamData>(*role, team->userIDs, fixedScore[role->team]));
  }
  std::stable_sort(
      ranking.begin(), ranking.end(),
      [](const MAR_TeamDataPtr& a, const MAR_TeamDataPtr& b) { return a->Score() > b->Score(); });
  return ranking;
}

std::optional<std::vector<MAR_TeamDataPtr>> MAR_TeamRankingDataManager::GetWinningTeamDataList(
    const std::vector<MAR_TeamDataPtr>* teamRankingData, int needPoint,
    const std::vector<std::string>& leftUsers) {
  if (!teamRankingData) {
    engine::Log::Error("teamRankingData is null");
    return std::nullopt;
  }
  std::vector<MAR_TeamDataPtr> candidates;
  for (const MAR_TeamDataPtr& team : *teamRankingData)
    if (team && team->Score() >= needPoint) candidates.push_back(team);
  engine::Log::Info("needPoint:" + std::to_string(needPoint));
  LogTeams("winnerTeamData", candidates);

  int max = 0;
  for (const MAR_TeamDataPtr& team : candidates) max = std::max(max, team->Score());
  engine::Log::Info("max:" + std::to_string(max));

  // The best score is fixed before leavers are looked at. With scores 5, 5, 3 and needPoint 3, one
  // deserted 5 leaves the other as winner; if both are deserted the result is an empty list and
  // the 3 does not move up.
  std::vector<MAR_TeamDataPtr> top;
  for (const MAR_TeamDataPtr& team : candidates)
    if (team->Score() == max) top.push_back(team);
  LogTeams("topWinnerTeamData", top);

  std::vector<MAR_TeamDataPtr> winners;
  for (const MAR_TeamDataPtr& team : top) {
    // A mark set by an earlier call still counts below, even if leftUsers no longer covers the
    // team.
    if (team->GetLeftUserStatus(leftUsers) == MAR_TeamData::LeftUserStatus::AllUsers)
      team->SetForceLose();
    if (!team->ForceLose()) winners.push_back(team);
  }
  LogTeams("last topWinnerTeamData", winners);
  return winners;
}

std::vector<MAR_TeamDataPtr> MAR_TeamRankingDataManager::GetTeamRankingDataList(
    const std::vector<MAR_Role*>& roleList, const std::vector<int32_t>& fixedScore) {
  const common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  static const std::vector<common::PhotonTeamData> kNoTeams;
  return GetTeamRankingData(store ? store->GetTeamDataList() : kNoTeams, roleList, fixedScore);
}

std::optional<std::vector<MAR_TeamDataPtr>> MAR_TeamRankingDataManager::GetWinningTeamDataList(
    const std::vector<MAR_Role*>& roleList, int needPoint,
    const std::vector<std::string>& leftUsers, const std::vector<int32_t>& fixedScore) {
  // This ranking ends with the call; a caller that wants to read the forced-loser marks must keep
  // its own ranking and use the pointer overload.
  const std::vector<MAR_TeamDataPtr> ranking = GetTeamRankingDataList(roleList, fixedScore);
  return GetWinningTeamDataList(&ranking, needPoint, leftUsers);
}

}  // namespace martial
