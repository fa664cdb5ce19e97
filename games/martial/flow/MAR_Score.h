#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace martial {

class MAR_Role;

// How a finished play is scored and how the points add up over a match. Pure arithmetic over
// roles and the room's totals, so every client reaches the same numbers from the same keys.
struct MAR_Score {
  static constexpr int ResultWin = 1;
  static constexpr int ResultDraw = 0;
  static constexpr int ResultLose = -1;
  // Room totals are indexed by team id 0 to 4; slot 0 is the no-team slot and never ranked.
  static constexpr std::size_t kTeamSlots = 5;

  // The points of rank k (1-based) among roleCount roles; a lone role scores its earn.
  static int ScoreForRank(std::size_t roleCount, int rank, int earn);

  // Ranks the roles by their earn (set beforehand) with competition ranking and writes each
  // role's rank and score. When nobody earned anything positive, every rank and score is 0.
  static void RankByEarn(const std::vector<MAR_Role*>& roles);

  // The earns summed by team id; teams past the slots are left out.
  static std::vector<int> TeamEarns(const std::vector<MAR_Role*>& roles);

  // ResultWin, ResultDraw or ResultLose for team against the other one of a two-team mode
  // (team 2 for team 1, team 1 for any other).
  static int GetResult(const std::vector<MAR_Role*>& roles, uint8_t team);

  // "tsc" as read: missing or short arrays are padded to the five slots.
  static std::vector<int32_t> NormalizeTotals(std::vector<int32_t> totals);

  // Team modes: a win adds 1 to the first row's team, a loss 1 to the second's, a draw nothing.
  static std::vector<int32_t> AddTeamResult(std::vector<int32_t> totals, int firstRowResult,
                                            uint8_t firstRowTeam, uint8_t secondRowTeam);

  // Other modes: one row per team, holding the last role of that team in role order, in the
  // order the teams first appear.
  static std::vector<MAR_Role*> TeamRows(const std::vector<MAR_Role*>& roles);
  // Adds each row's score to its team's total; a total never drops below 0.
  static std::vector<int32_t> AddRowScores(std::vector<int32_t> totals,
                                           const std::vector<MAR_Role*>& rows);

  // The local team's place in the fixed totals (1 + other teams strictly ahead); none when the
  // totals are empty, there is no local team, or it is past the array.
  static std::optional<int> LocalPlace(const std::vector<int32_t>& fixedScores,
                                       std::optional<uint8_t> localTeam);

  // Analytics texts.
  static std::string StageResultText(int modeId, int ruleId, int rank, int score,
                                     int remainingSeconds, int earn, int ruleType, int deaths);
  static std::string TotalResultText(int modeId, int value);
  static std::string ResultText(int result);
  // "{rule},{outcome}" then ",{host user id}" for each room user id of the first opponent team.
  static std::string MatchResultText(int ruleId, int result,
                                     const std::vector<std::string>& opponentRoomUserIds);
};

}  // namespace martial
