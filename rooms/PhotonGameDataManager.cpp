/*
 * Keeps the user ids, ready ids and team table of one match, and answers questions about them by
 * joining them with the room client's live player list. Ids gather through AddUserID; CreateTeam
 * then splits them into teams, while UpdateTeamData swaps in a table received as text. Teams are
 * cut in the order in which ids were registered, and both team builders append to the table, which
 * Reset empties. Team ids made here start at 1, which leaves 0 to mean no team.
 */
#include "rooms/PhotonGameDataManager.h"

#include <algorithm>

#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonUtil.h"

namespace common {
namespace {

bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// A client set by SetRoomClient wins over the world's one, and the latter can be reached only
// through a game object. Null means that there is no room to read.
platform::RoomClient* PhotonGameDataManager::Client() const {
  if (_client) return _client;
  if (!gameObject()) return nullptr;
  return &platform::RoomClient::Of(world());
}

std::vector<platform::RoomPlayer> PhotonGameDataManager::RoomPlayers() const {
  platform::RoomClient* client = Client();
  if (!client || !client->Room()) return {};
  return client->Room()->players;
}

std::string PhotonGameDataManager::CurrentUserId() const {
  platform::RoomClient* client = Client();
  if (!client) return "";
  const platform::RoomPlayer* local = client->LocalPlayer();
  return local ? local->userId : client->UserId();
}

// A user without a team has own 0, which matches none of the teams numbered here from 1, so all of
// them are returned.
std::vector<PhotonTeamData> PhotonGameDataManager::OpponentTeamData() const {
  int own = CurrentTeamId();
  std::vector<PhotonTeamData> teams;
  for (const auto& team : _teamData.teamList)
    if (team.teamID != own) teams.push_back(team);
  return teams;
}

int PhotonGameDataManager::GetTeamId(const std::string& userID) const {
  for (const auto& team : _teamData.teamList)
    if (team.Contains(userID)) return team.teamID;
  engine::Log::Info("not find in team:" + userID);
  return 0;
}

// The pointer leads into the table itself, so it must not be kept across UpdateTeamData,
// CreateTeam or Reset.
const PhotonTeamData* PhotonGameDataManager::GetTeamData(int teamID) const {
  for (const auto& team : _teamData.teamList)
    if (team.teamID == teamID) return &team;
  return nullptr;
}

std::vector<std::string> PhotonGameDataManager::GetUserIDByTeamID(int teamID) const {
  const PhotonTeamData* team = GetTeamData(teamID);
  return team ? team->userIDs : std::vector<std::string>{};
}

void PhotonGameDataManager::UpdateTeamData(const std::string& json) {
  auto table = PhotonTeamDataList::FromJson(json);
  if (!table) {
    engine::Log::Warning("team table is not readable: " + json);
    return;
  }
  _teamData = std::move(*table);
}

// A repeated id is dropped because IsAllReadyUsers compares the lists element by element, and a
// second copy would keep them unequal for good.
void PhotonGameDataManager::Ready(const std::string& userID) {
  if (Has(_readyUserIDs, userID)) return;
  engine::Log::Info("ADD READY USER:" + userID);
  _readyUserIDs.push_back(userID);
}

// The same id may be reported more than once, and NumberOfPlayers must count it once, since
// matching waits for an exact number.
void PhotonGameDataManager::AddUserID(const std::string& userID) {
  if (!Has(_userIDs, userID)) _userIDs.push_back(userID);
  engine::Log::Info("ADD USER:" + userID);
}

void PhotonGameDataManager::RemoveUserID(const std::string& userID) {
  auto it = std::find(_userIDs.begin(), _userIDs.end(), userID);
  if (it != _userIDs.end()) _userIDs.erase(it);
}

void PhotonGameDataManager::Reset() {
  _userIDs.clear();
  _readyUserIDs.clear();
  _teamData.teamList.clear();
}

// The split by group ignores numberOfTeams: it makes as many teams as there are distinct groups
// among the ids.
bool PhotonGameDataManager::CreateTeam(bool friendMatch, int numberOfTeams) {
  if (friendMatch)
    createTeamInKestronaRoom(numberOfTeams);
  else
    createTeamByGroupRoomID();
  return true;
}

void PhotonGameDataManager::createTeamInKestronaRoom(int numberOfTeams) {
  // Six players in two teams give size 3: the first three ids form team 1, the next three team 2.
  // Fewer players than teams give 0 and no team, and the test on numberOfTeams keeps the division
  // from a zero divisor.
  int size = numberOfTeams > 0 ? NumberOfPlayers() / numberOfTeams : 0;
  if (size <= 0) return;
  PhotonTeamData open;
  int nextTeam = 1;
  for (const auto& id : _userIDs) {
    if (open.userIDs.empty()) open = PhotonTeamData{0, nextTeam, {}};
    open.Add(id);
    // A team enters the table only once it is full.
    if (open.NumberOfPlayers() == size) {
      _teamData.teamList.push_back(std::move(open));
      // After the move the old contents are unspecified; a fresh value makes the empty test above
      // open the next team.
      open = PhotonTeamData{};
      ++nextTeam;
    }
  }
}

void PhotonGameDataManager::createTeamByGroupRoomID() {
  std::vector<PhotonTeamData> groups;
  for (const auto& id : _userIDs) {
    int32_t group = 0;
    int32_t user = 0;
    PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(id, group, user);
    // Teams are numbered in the order in which their groups first appear: ids of groups 30, 12, 30
    // give team 1 with two members and team 2 with one.
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const PhotonTeamData& t) { return t.groupRoomID == group; });
    if (it == groups.end()) {
      groups.push_back(PhotonTeamData{group, static_cast<int>(groups.size()) + 1, {}});
      it = groups.end() - 1;
    }
    it->Add(id);
  }
  for (auto& team : groups) _teamData.teamList.push_back(std::move(team));
}

// Sorted copies make the order of arrival irrelevant. Without any registered user the answer is
// false, so an empty store does not count as ready. An id that has left the room still has to be
// among the ready ones.
bool PhotonGameDataManager::IsAllReadyUsers() const {
  if (_userIDs.empty()) return false;
  auto users = _userIDs;
  auto ready = _readyUserIDs;
  std::sort(users.begin(), users.end());
  std::sort(ready.begin(), ready.end());
  return users == ready;
}

std::vector<int> PhotonGameDataManager::GetActorNumbers() const {
  std::vector<int> actors;
  for (const auto& p : RoomPlayers()) actors.push_back(p.actorNumber);
  return actors;
}

std::vector<int> PhotonGameDataManager::GetActorNumbers(int teamID) const {
  std::vector<int> actors;
  auto players = RoomPlayers();
  for (const auto& member : GetUserIDByTeamID(teamID)) {
    auto it = std::find_if(players.begin(), players.end(),
                           [&](const platform::RoomPlayer& p) { return p.userId == member; });
    actors.push_back(it != players.end() ? it->actorNumber : 0);
  }
  return actors;
}

std::vector<std::string> PhotonGameDataManager::GetLeftUsers() const {
  std::vector<std::string> left;
  platform::RoomClient* client = Client();
  // Without a working connection the player list says nothing about the others, and each
  // registered id would look like a leaver.
  if (!client || !client->IsConnectedAndReady()) return left;
  auto players = RoomPlayers();
  for (const auto& id : _userIDs) {
    bool present = std::any_of(players.begin(), players.end(),
                               [&](const platform::RoomPlayer& p) { return p.userId == id; });
    if (!present) left.push_back(id);
  }
  return left;
}

}  // namespace common
