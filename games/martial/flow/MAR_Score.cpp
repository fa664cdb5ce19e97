/*
 * Turns the roles' earns into ranks and points, folds those into the room's totals per team, and
 * builds the analytics texts. Ranking has to run before row scores are added, because the addition
 * reads the score that ranking writes to each role. Team modes skip ranks: they compare summed
 * earns and add a single point to the winner. Totals go in and come back by value, so the caller
 * must store the returned array.
 */
#include "games/martial/flow/MAR_Score.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/world/MAR_Role.h"
#include "rooms/PhotonUtil.h"

namespace martial {

int MAR_Score::ScoreForRank(std::size_t roleCount, int rank, int earn) {
  switch (roleCount) {
    case 1:
      return earn;
    case 2:
      // Rank 1 gets 1 point and rank 2 gets 0.
      return 2 - rank;
    case 3:
      // Ranks 1, 2 and 3 give 2, 0 and -2.
      return 4 - 2 * rank;
    default:
      // For four roles, ranks 1 to 4 give 5, 2, -1 and -4.
      return 8 - 3 * rank;
  }
}

void MAR_Score::RankByEarn(const std::vector<MAR_Role*>& roles) {
  std::vector<MAR_Role*> ordered;
  for (MAR_Role* role : roles)
    if (role) ordered.push_back(role);
  if (ordered.empty()) return;
  // Highest earn first; the stable sort keeps tied roles in their given order, so clients with the
  // same role order agree.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const MAR_Role* a, const MAR_Role* b) { return a->earn > b->earn; });
  // The front holds the highest earn, so testing it alone covers all roles. Once it is positive,
  // roles with zero or negative earns are ranked too.
  if (ordered.front()->earn <= 0) {
    for (MAR_Role* role : ordered) {
      role->rank = 0;
      role->score = 0;
    }
    return;
  }
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    MAR_Role* role = ordered[i];
    // A tie takes the rank of the role before it, and the next lower earn skips ahead: earns 9, 5,
    // 5, 2 rank 1, 2, 2, 4 and score 5, 2, 2, -4.
    role->rank = (i > 0 && role->earn == ordered[i - 1]->earn) ? ordered[i - 1]->rank
                                                               : static_cast<int>(i) + 1;
    role->score = ScoreForRank(ordered.size(), role->rank, role->earn);
  }
}

std::vector<int> MAR_Score::TeamEarns(const std::vector<MAR_Role*>& roles) {
  std::vector<int> sums(kTeamSlots, 0);
  for (const MAR_Role* role : roles)
    if (role && role->team < kTeamSlots) sums[role->team] += role->earn;
  return sums;
}

int MAR_Score::GetResult(const std::vector<MAR_Role*>& roles, uint8_t team) {
  const std::vector<int> sums = TeamEarns(roles);
  const uint8_t opponent = team == MAR_GameControllerConstants::TeamA
                               ? MAR_GameControllerConstants::TeamB
                               : MAR_GameControllerConstants::TeamA;
  // A team past the slots counts as having earned 0, instead of reading beyond the sums.
  const int own = team < sums.size() ? sums[team] : 0;
  if (own > sums[opponent]) return ResultWin;
  if (own < sums[opponent]) return ResultLose;
  return ResultDraw;
}

std::vector<int32_t> MAR_Score::NormalizeTotals(std::vector<int32_t> totals) {
  // Only ever grows the array; a longer one keeps its extra entries.
  if (totals.size() < kTeamSlots) totals.resize(kTeamSlots, 0);
  return totals;
}

std::vector<int32_t> MAR_Score::AddTeamResult(std::vector<int32_t> totals, int firstRowResult,
                                              uint8_t firstRowTeam, uint8_t secondRowTeam) {
  // Padding comes first so the bounds check below sees at least five slots. With totals 0, 2, 1,
  // 0, 0, a loss for first-row team 1 against team 2 gives 0, 2, 2, 0, 0.
  totals = NormalizeTotals(std::move(totals));
  const std::optional<uint8_t> winner =
      firstRowResult == ResultWin    ? std::optional<uint8_t>(firstRowTeam)
      : firstRowResult == ResultLose ? std::optional<uint8_t>(secondRowTeam)
                                     : std::nullopt;
  if (!winner) return totals;
  if (*winner >= totals.size()) {
    engine::Log::Error("MAR_Score: team " + std::to_string(*winner) + " has no total");
    return totals;
  }
  totals[*winner] += 1;
  return totals;
}

std::vector<MAR_Role*> MAR_Score::TeamRows(const std::vector<MAR_Role*>& roles) {
  std::vector<MAR_Role*> rows;
  for (MAR_Role* role : roles) {
    if (!role) continue;
    // A later role of a team replaces the row's pointer but not its position: teams 2, 1, 2 give
    // two rows, the third role and then the second.
    auto same = std::find_if(rows.begin(), rows.end(),
                             [role](const MAR_Role* row) { return row->team == role->team; });
    if (same == rows.end())
      rows.push_back(role);
    else
      *same = role;
  }
  return rows;
}

std::vector<int32_t> MAR_Score::AddRowScores(std::vector<int32_t> totals,
                                             const std::vector<MAR_Role*>& rows) {
  totals = NormalizeTotals(std::move(totals));
  for (const MAR_Role* row : rows) {
    if (!row) continue;
    if (row->team >= totals.size()) {
      engine::Log::Error("MAR_Score: team " + std::to_string(row->team) + " has no total");
      continue;
    }
    // Row scores can be negative: a total of 3 with a score of -4 becomes 0, so the part below
    // zero is forgotten, not carried over.
    totals[row->team] = std::max(0, totals[row->team] + row->score);
  }
  return totals;
}

std::optional<int> MAR_Score::LocalPlace(const std::vector<int32_t>& fixedScores,
                                         std::optional<uint8_t> localTeam) {
  if (fixedScores.empty() || !localTeam) return std::nullopt;
  if (*localTeam >= fixedScores.size()) {
    engine::Log::Error("MAR_Score: local team " + std::to_string(*localTeam) +
                       " is past the fixed scores");
    return std::nullopt;
  }
  const int32_t own = fixedScores[*localTeam];
  int place = 1;
  // Starts at 1 because slot 0 belongs to no team. With totals 0, 3, 5, 3, 1, team 3 has only team
  // 2 ahead and takes place 2; the tie with team 1 does not push it down.
  for (std::size_t t = 1; t < fixedScores.size(); ++t)
    if (t != *localTeam && fixedScores[t] > own) ++place;
  return place;
}

std::string MAR_Score::StageResultText(int modeId, int ruleId, int rank, int score,
                                       int remainingSeconds, int earn, int ruleType, int deaths) {
  // Survival rules report 0 instead of dropping the field, so the values after it keep their
  // position.
  const int shownEarn = ruleType == MAR_GameControllerConstants::RuleTypeSurvival ? 0 : earn;
  std::string text;
  for (int value : {modeId, ruleId, rank, score, remainingSeconds, shownEarn, deaths}) {
    if (!text.empty()) text += ", ";
    text += std::to_string(value);
  }
  return text;
}

std::string MAR_Score::TotalResultText(int modeId, int value) {
  return std::to_string(modeId) + ", " + std::to_string(value);
}

std::string MAR_Score::ResultText(int result) {
  if (result == ResultWin) return "win";
  if (result == ResultLose) return "lose";
  return "draw";
}

std::string MAR_Score::MatchResultText(int ruleId, int result,
                                       const std::vector<std::string>& opponentRoomUserIds) {
  std::string text = std::to_string(ruleId) + "," + ResultText(result);
  for (const std::string& id : opponentRoomUserIds) {
    int32_t group = 0, user = 0;
    // The room user id carries both a group and a user number; only the user number goes into the
    // text.
    common::PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(id, group, user);
    text += "," + std::to_string(user);
  }
  return text;
}

}  // namespace martial
