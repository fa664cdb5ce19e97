#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/Constants.h"

namespace martial {

// How a versus match ends, decided alike on every client from the same room data: a team that
// won on points, else the one team left standing once every team with a leaver is forced to
// lose, else a draw.
struct MAR_VersusDecision {
  using Outcome = common::Constants::MatchingGameResult;

  // One ranked team as the decision reads it.
  struct Team {
    int teamID = 0;
    bool anyUserLeft = false;
  };

  struct Result {
    int winningTeam = 0;  // 0: none (a draw)
    Outcome outcome = Outcome::Draw;
    bool decidedByPoints = false;
    std::vector<int> forcedLosers;  // teams marked to lose because a user left
    std::string log;                // the line that names the case
  };

  // winners: the winning-team list for the needed points (team ids, ranking order); ranking:
  // every ranked team; localTeam: this client's team.
  static Result Decide(const std::vector<int>& winners, const std::vector<Team>& ranking,
                       int localTeam);
  // After the score board: whether the match ends (a user left, or a team won on points)
  // rather than going on to the next play.
  static bool EndsMatch(bool usersHaveLeft, const std::vector<int>& winners) {
    return usersHaveLeft || !winners.empty();
  }
};

}  // namespace martial
