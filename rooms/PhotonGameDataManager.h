#pragma once
#include <string>
#include <vector>

#include "frame/scenes/SingletonMonoBehaviour.h"
#include "platform/realtime/RoomTypes.h"
#include "rooms/PhotonTeamData.h"

namespace platform {
class RoomClient;
}

namespace common {

// The record of one realtime match, kept alike on every client: who has been in the room, who
// declared ready and the team table. Leavers are never removed.
class PhotonGameDataManager : public SingletonMonoBehaviour<PhotonGameDataManager> {
 public:
  PhotonTeamDataList& TeamDataAll() { return _teamData; }
  const PhotonTeamDataList& TeamDataAll() const { return _teamData; }
  int NumberOfTeams() const { return static_cast<int>(_teamData.teamList.size()); }
  int NumberOfPlayers() const { return static_cast<int>(_userIDs.size()); }
  const std::vector<std::string>& UserIDs() const { return _userIDs; }
  const std::vector<std::string>& ReadyUserIDs() const { return _readyUserIDs; }

  // The local room player's user id; empty outside a room.
  std::string CurrentUserId() const;
  int CurrentTeamId() const { return GetTeamId(CurrentUserId()); }
  const PhotonTeamData* CurrentTeamData() const { return GetTeamData(CurrentTeamId()); }
  std::vector<PhotonTeamData> OpponentTeamData() const;
  bool IsUsersHaveLeft() const { return !GetLeftUsers().empty(); }

  // 0 (logged) when no team has the id.
  int GetTeamId(const std::string& userID) const;
  const PhotonTeamData* GetTeamData(int teamID) const;
  // Empty for a team id that no team has.
  std::vector<std::string> GetUserIDByTeamID(int teamID) const;
  const std::vector<PhotonTeamData>& GetTeamDataList() const { return _teamData.teamList; }
  bool IsMyTeam(int teamID) const { return teamID == GetTeamId(CurrentUserId()); }

  // Replaces the whole table; a text that is not a table is logged and changes nothing.
  void UpdateTeamData(const std::string& json);
  void Ready(const std::string& userID);
  void AddUserID(const std::string& userID);
  void RemoveUserID(const std::string& userID);
  void Reset();
  bool CreateTeam(bool friendMatch, int numberOfTeams);
  bool IsAllReadyUsers() const;

  std::vector<int> GetActorNumbers() const;
  // Per member in team order; 0 for a member no longer in the room, so positions follow the team.
  std::vector<int> GetActorNumbers(int teamID) const;
  // Registered ids that no current room player has; empty unless connected and ready.
  std::vector<std::string> GetLeftUsers() const;

  // The room this store reads; defaults to the world's client.
  void SetRoomClient(platform::RoomClient* client) { _client = client; }

 private:
  void createTeamInKestronaRoom(int numberOfTeams);
  void createTeamByGroupRoomID();
  platform::RoomClient* Client() const;
  std::vector<platform::RoomPlayer> RoomPlayers() const;

  std::vector<std::string> _userIDs;
  std::vector<std::string> _readyUserIDs;
  PhotonTeamDataList _teamData;
  platform::RoomClient* _client = nullptr;
};

}  // namespace common
