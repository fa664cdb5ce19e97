#pragma once
#include <memory>
#include <string>
#include <vector>

namespace martial {

class MAR_Role;

// One ranked team of a versus match. Its users are a copy of the team table's at the time the
// record was made; a forced loser keeps its mark wherever the record is shared.
class MAR_TeamData {
 public:
  enum class LeftUserStatus : int { None = 0, Enable = 1, AllUsers = 2 };

  MAR_TeamData(const MAR_Role& role, std::vector<std::string> userIDs, int score);

  int Earn() const { return _earn; }
  int TeamID() const { return _teamID; }
  int Score() const { return _score; }
  bool ForceLose() const { return _forceLose; }
  const std::vector<std::string>& UserIDs() const { return _userIDs; }

  void AddEarn(int earn) { _earn += earn; }
  // True for a team without users.
  bool ContainsAll(const std::vector<std::string>& ids) const;
  LeftUserStatus GetLeftUserStatus(const std::vector<std::string>& leftUserIDs) const;
  void SetForceLose() { _forceLose = true; }

 private:
  int _earn = 0;
  int _teamID = 0;
  int _score = 0;
  std::vector<std::string> _userIDs;
  bool _forceLose = false;
};

using MAR_TeamDataPtr = std::shared_ptr<MAR_TeamData>;

}  // namespace martial
