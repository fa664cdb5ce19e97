/*
 * Measures one team record against a list of user IDs, so that a caller can tell a fully departed
 * team from a partly departed one.
 */
#include "games/martial/flow/MAR_TeamData.h"

#include <algorithm>
#include <utility>

#include "games/martial/world/MAR_Role.h"

namespace martial {

MAR_TeamData::MAR_TeamData(const MAR_Role& role, std::vector<std::string> userIDs, int score)
    : _earn(role.earn), _teamID(role.team), _score(score), _userIDs(std::move(userIDs)) {}

bool MAR_TeamData::ContainsAll(const std::vector<std::string>& ids) const {
  return std::all_of(_userIDs.begin(), _userIDs.end(), [&](const std::string& uid) {
    return std::find(ids.begin(), ids.end(), uid) != ids.end();
  });
}

MAR_TeamData::LeftUserStatus MAR_TeamData::GetLeftUserStatus(
    const std::vector<std::string>& leftUserIDs) const {
  // Asked before the any_of, which a fully departed team would satisfy as well: users {a, b} give
  // Enable for leavers {a} and AllUsers for {c, b, a}.
  if (ContainsAll(leftUserIDs)) return LeftUserStatus::AllUsers;
  const bool someLeft = std::any_of(_userIDs.begin(), _userIDs.end(), [&](const std::string& uid) {
    return std::find(leftUserIDs.begin(), leftUserIDs.end(), uid) != leftUserIDs.end();
  });
  return someLeft ? LeftUserStatus::Enable : LeftUserStatus::None;
}

}  // namespace martial
