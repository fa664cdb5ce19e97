/*
 * Drives a simple match from PhotonManager's events. ConnectAndMatching stores the parameters and
 * connects, the joined-lobby event runs StartMatching with them, and the matching event calls the
 * stored callback. Start has to subscribe before the lobby is joined, or that event finds no
 * listener here.
 */
#include "rooms/PhotonSimpleStarter.h"

#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonCommonRPC.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"

namespace common {

void PhotonSimpleStarter::ConnectAndMatching(Constants::MatchingMode mode, int32_t numberOfTeams,
                                             int32_t numberOfPlayers,
                                             std::function<void()> onMatching) {
  // Stored before Connect, because StartMatching reads these fields once the lobby is joined.
  _matchingMode = mode;
  _numberOfTeams = numberOfTeams;
  _numberOfPlayers = numberOfPlayers;
  _onMatching = std::move(onMatching);
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Connect();
}

void PhotonSimpleStarter::Start() {
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  // The handlers capture this, so the connections must not outlive the object; OnDestroy clears
  // them.
  _connections.push_back(manager->OnJoinedLobbyListener.Connect([this] { StartMatching(); }));
  _connections.push_back(manager->OnMatchingListener.Connect([this] {
    if (_onMatching) _onMatching();
  }));
}

void PhotonSimpleStarter::StartMatching() {
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) return;
  UserDataManager* users = UserDataManager::Instance();
  // A missing user list takes the owner's path too; only a known non-owner starts as a member.
  if (!users || UserDataManager::IsOwner())
    manager->StartMatching(_numberOfTeams, _numberOfPlayers, _matchingMode, {},
                           Constants::MatchingGameResult::None);
  else
    manager->StartMatchingExceptOwner(_numberOfTeams, _numberOfPlayers, _matchingMode);
}

bool PhotonSimpleStarter::Ready() {
  platform::RoomClient& client = platform::RoomClient::Of(world());
  if (!client.InRoom()) return false;
  if (PhotonCommonRPC* rpc = PhotonCommonRPC::Instance()) rpc->Ready(client.UserId());
  return true;
}

bool PhotonSimpleStarter::IsAllReadyUsers() const {
  PhotonGameDataManager* store = PhotonGameDataManager::Instance();
  // A missing store reads as not ready.
  return store && store->IsAllReadyUsers();
}

}  // namespace common
