#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"

namespace common {

// One team of a realtime match: its members' room user ids.
struct PhotonTeamData {
  int groupRoomID = 0;  // the members' host session when teams follow sessions, else 0
  int teamID = 0;
  std::vector<std::string> userIDs;

  void Add(const std::string& uid) { userIDs.push_back(uid); }
  void Remove(const std::string& uid);
  bool Contains(const std::string& uid) const;
  // True when every member is among `ids` (a team without members gives true).
  bool ContainsAll(const std::vector<std::string>& ids) const;
  int NumberOfPlayers() const { return static_cast<int>(userIDs.size()); }
};
KESTRONA_JSON_RECORD(PhotonTeamData, groupRoomID, teamID, userIDs)

// The team table as the master sends it to the others.
struct PhotonTeamDataList {
  std::vector<PhotonTeamData> teamList;

  // Keys in field order, no spaces.
  std::string ToJson() const;
  // None when the text is not a JSON object.
  static std::optional<PhotonTeamDataList> FromJson(const std::string& json);
};
KESTRONA_JSON_RECORD(PhotonTeamDataList, teamList)

}  // namespace common
