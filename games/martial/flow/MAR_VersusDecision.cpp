/*
 * Works out the end of a versus match from its arguments alone: points are looked at first, and
 * leavers matter only when nobody won on points. The winning team depends on the match data only,
 * while a win or loss is told from localTeam's side, so two clients can agree on the team and hold
 * opposite outcomes.
 */
#include "games/martial/flow/MAR_VersusDecision.h"

namespace martial {

namespace {
MAR_VersusDecision::Outcome OutcomeFor(int winningTeam, int localTeam) {
  return winningTeam == localTeam ? MAR_VersusDecision::Outcome::Win
                                  : MAR_VersusDecision::Outcome::Lose;
}
}  // namespace

MAR_VersusDecision::Result MAR_VersusDecision::Decide(const std::vector<int>& winners,
                                                      const std::vector<Team>& ranking,
                                                      int localTeam) {
  Result r;
  if (!winners.empty()) {
    r.decidedByPoints = true;
    if (winners.size() == 1) {
      r.log = "勝者が1チームのみ";
      r.winningTeam = winners.front();
      r.outcome = OutcomeFor(r.winningTeam, localTeam);
    } else {
      // winningTeam and outcome keep their defaults, 0 and Draw, though decidedByPoints is already
      // true.
      r.log = "勝者が複数なので引き分け (現状の仕様ではあり得ない)";
    }
    return r;
  }
  std::vector<int> standing;
  for (const Team& team : ranking) {
    if (team.anyUserLeft)
      r.forcedLosers.push_back(team.teamID);
    else
      standing.push_back(team.teamID);
  }
  if (standing.size() == 1) {
    r.log = "勝者として扱えるチームが１チームのみ";
    r.winningTeam = standing.front();
    r.outcome = OutcomeFor(r.winningTeam, localTeam);
  } else if (standing.size() > 1) {
    r.log = "勝者として扱えるチームが複数なので Draw";
  } else {
    r.log = "引き分け C";
  }
  return r;
}

}  // namespace martial
