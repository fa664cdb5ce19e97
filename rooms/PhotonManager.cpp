/*
 * Turns the game's calls into room client requests and the service's callbacks into state changes
 * and listener calls. Connecting is a chain: Connect asks for a ticket, ConnectWithTicket opens
 * the connection, OnConnectedToMaster joins the lobby, and OnJoinedLobby moves the status from
 * Connecting to InLobby, where matching may start. Room list requests run one at a time behind
 * _isBusy. Entering a room fills PhotonGameDataManager with the players' ids, and the matching
 * routines wait on that count. A failed join only raises _joinRoomFailed, which the owner's
 * routine answers by making a room.
 */
#include "rooms/PhotonManager.h"

#include <random>

#include "engine/Time.h"
#include "frame/data/ApplicationDataManager.h"
#include "rooms/PhotonCommonRPC.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonRoomRules.h"
#include "rooms/PhotonTicket.h"
#include "rooms/PhotonUtil.h"
#include "server/UserDataManager.h"

namespace common {
namespace {

// The generator is seeded once per thread and then reused. Both ends of the range can be drawn.
int32_t RandomRoomNumber() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(0, PhotonRoomRules::kRoomNameRandomMax)(generator);
}

const char* StateName(platform::RoomClientState state) {
  switch (state) {
    case platform::RoomClientState::Disconnected:
      return "Disconnected";
    case platform::RoomClientState::Connecting:
      return "Connecting";
    case platform::RoomClientState::ConnectedToMaster:
      return "ConnectedToMaster";
    case platform::RoomClientState::Joining:
      return "Joining";
    case platform::RoomClientState::Joined:
      return "Joined";
    case platform::RoomClientState::Leaving:
      return "Leaving";
  }
  return "?";
}

}  // namespace

float PhotonManager::KeepAliveInBackground() const {
  return static_cast<float>(RoomService().KeepAliveInBackground());
}

void PhotonManager::SetKeepAliveInBackground(float seconds) {
  engine::Log::Info("KeepAliveInBackground " + std::to_string(KeepAliveInBackground()) + " -> " +
                    std::to_string(seconds));
  RoomService().SetKeepAliveInBackground(seconds);
}

// The rule is read when NewRoomOptions builds a room's options, so a change here does not touch a
// room that already exists.
void PhotonManager::SetRoomPropertyRule(bool masterOnly, std::vector<std::string> openPrefixes,
                                        std::vector<std::string> actorPrefixes) {
  _masterOnlyProperties = masterOnly;
  _openPropertyPrefixes = std::move(openPrefixes);
  _actorPropertyPrefixes = std::move(actorPrefixes);
}

// The id joins the session's group room with the user, and the team split and the nickname lookup
// take it apart again.
std::string PhotonManager::generatePhotonUserID(int32_t userID) const {
  return PhotonUtil::MakePhotonUserID(PhotonUtil::GetGroupRoomSessionID(), userID);
}

int32_t PhotonManager::ApplicationId() const {
  ApplicationDataManager* app = ApplicationDataManager::Instance();
  return app ? static_cast<int32_t>(app->ApplicationID()) : 1;
}

std::string PhotonManager::getRoomFilter() const {
  return PhotonRoomRules::RoomFilter(_matchingMode, ApplicationId(), _recentGameResult);
}

// Goes ahead only from Disconnect, so a second call while a ticket is awaited does not start a
// second connection.
void PhotonManager::Connect() {
  platform::RoomClient& service = RoomService();
  engine::Log::Info(std::string("called connect. current state is ") + StateName(service.State()));
  if (service.IsConnectedAndReady() || _status != Status::Disconnect) {
    engine::Log::Info("Connect Error??");
    return;
  }
  // Set before the ticket is asked for, because a source may answer within the call, and a refusal
  // then has to be able to put the status back.
  _status = Status::Connecting;
  std::string userId = generatePhotonUserID(UserDataManager::UserID());
  TicketSource source = _ticketSource ? _ticketSource : PhotonTicket::Default(_appId);
  // The ticket may arrive after this manager is gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<PhotonManager> self(this);
  source(userId, [self](std::string ticket) {
    if (self) self->ConnectWithTicket(ticket);
  });
}

void PhotonManager::ConnectWithTicket(const std::string& ticket) {
  platform::RoomConnectSettings settings;
  settings.appId = _appId;
  settings.userId = generatePhotonUserID(UserDataManager::UserID());
  settings.ticket = ticket;
  // An empty ticket is a refusal and never reaches the service. Either failure returns the status
  // to Disconnect, which lets Connect be called again.
  if (ticket.empty() || !RoomService().Connect(std::move(settings))) {
    engine::Log::Info("ConnectUsingSettings error?");
    _status = Status::Disconnect;
  }
}

void PhotonManager::Disconnect() {
  engine::Log::Info("called Disconnect");
  RoomService().Disconnect();
}

// A listener event added to the class needs its line here too, or DisconnectSilent would still
// reach its subscribers.
void PhotonManager::clearListeners() {
  OnPlayerEnteredRoomListener.Clear();
  OnPlayerLeftRoomListener.Clear();
  OnJoinedLobbyListener.Clear();
  OnJoinedRoomListener.Clear();
  OnCreateRoomFailedListener.Clear();
  OnLeftRoomListener.Clear();
  OnMatchingListener.Clear();
  OnDisconnectedListener.Clear();
  OnMasterClientSwitchedListener.Clear();
  OnMatchingTimeoutListener.Clear();
  OnMatchingCancelListener.Clear();
}

// The listeners go first so that the disconnect itself is not reported to them. Whoever wants
// events afterwards has to subscribe again.
void PhotonManager::DisconnectSilent() {
  clearListeners();
  Disconnect();
}

// Two random numbers beside the user id make it unlikely that two rooms of one user share a name.
// CreateRoom draws a new name on each call, so a retry does not repeat a name that was refused.
std::string PhotonManager::NewRoomName() const {
  return PhotonRoomRules::RoomName(UserDataManager::UserID(), RandomRoomNumber(),
                                   RandomRoomNumber());
}

platform::RoomOptions PhotonManager::NewRoomOptions() const {
  platform::RoomOptions options;
  options.maxPlayers = _maxPlayers;
  options.customRoomPropertiesForLobby = _customPropertiesForLobby;
  // These are the same mode, application id and recent result that getRoomFilter works from, so
  // other clients' filters can judge the room by them.
  options.customRoomProperties = {
      {PhotonRoomRules::MODE_PROP_KEY, static_cast<int32_t>(_matchingMode)},
      {PhotonRoomRules::AID_PROP_KEY, ApplicationId()},
      {PhotonRoomRules::RECENTRESULT_PROP_KEY, static_cast<int32_t>(_recentGameResult)},
  };
  options.masterOnlyProperties = _masterOnlyProperties;
  options.openPropertyPrefixes = _openPropertyPrefixes;
  options.actorPropertyPrefixes = _actorPropertyPrefixes;
  return options;
}

void PhotonManager::CreateRoom() {
  platform::RoomClient& service = RoomService();
  if (!service.IsConnectedAndReady()) return;
  std::string name = NewRoomName();
  engine::Log::Info("called CreateRoom:" + name);
  service.CreateRoom(name, NewRoomOptions(), _expectedUsers);
}

void PhotonManager::CloseRoom() { RoomService().SetRoomOpen(false); }

// Returns false while another request is open, and then keeps the earlier caller's callback. The
// busy flag is lowered by the answer, by a refusal or by a completed cancel.
bool PhotonManager::RequestRoomList(
    const std::string& filter,
    std::function<void(const std::vector<platform::RoomInfo>&)> callback) {
  if (_isBusy) return false;
  _isBusy = true;
  _onGetCustomRoolList = std::move(callback);
  engine::Log::Info("GetCustomRoomList:" + filter);
  bool sent = RoomService().GetCustomRoomList(filter);
  // A refused request would otherwise leave every later one refused.
  if (!sent) _isBusy = false;
  return sent;
}

bool PhotonManager::GetCustomRoomList(
    std::function<void(const std::vector<platform::RoomInfo>&)> callback) {
  return RequestRoomList(getRoomFilter(), std::move(callback));
}

bool PhotonManager::GetCustomRoomListAll(
    std::function<void(const std::vector<platform::RoomInfo>&)> callback) {
  // A fixed filter takes the place of getRoomFilter, so the list does not depend on the current
  // matching.
  return RequestRoomList("C1 > 0", std::move(callback));
}

void PhotonManager::SetNickName(const std::string& nickName) {
  RoomService().SetNickName(nickName);
  engine::Log::Info("nickname:" + nickName);
}

void PhotonManager::RejoinRoom() { RoomService().RejoinRoom(_currentRoomName); }

void PhotonManager::Ready(const std::string& userID) {
  if (auto* rpc = PhotonCommonRPC::Instance()) rpc->Ready(userID);
}

std::string PhotonManager::GetNickNameByUserID(const std::string& photonUserID) const {
  const platform::CurrentRoom* room = RoomService().Room();
  if (!room) return "";
  for (const auto& p : room->players)
    if (p.userId == photonUserID) return p.nickName;
  return "";
}

std::string PhotonManager::GetNickNameByKestronaUserID(int32_t userID) const {
  const platform::CurrentRoom* room = RoomService().Room();
  if (!room) return "";
  for (const auto& p : room->players) {
    int32_t group = 0;
    int32_t user = 0;
    // Only the user part is compared: a player of group 3 with user 42 is found for 42, whatever
    // group the local player belongs to. The first match in player order wins.
    PhotonUtil::GetKestronaGroupRoomIDAndUserIDFromPhotonUserID(p.userId, group, user);
    if (user == userID) return p.nickName;
  }
  return "";
}

// Clients other than the master do nothing here.
void PhotonManager::DestroyAll() {
  if (RoomService().IsMasterClient()) RoomService().DestroyAll();
}

void PhotonManager::OnDisable() {
  platform::RoomBehaviour::OnDisable();
  if (RoomService().IsConnected()) RoomService().Disconnect();
}

// The routines use this object through a plain pointer, so they must not resume once it is
// destroyed.
void PhotonManager::OnDestroy() {
  _matchingMainCo.Stop();
  _matchingCo.Stop();
  _createRetry.Stop();
}

// Both join failures come through here; the test avoids a second join request when the client
// never left the lobby.
void PhotonManager::JoinLobbyUnlessIn() {
  if (!RoomService().InLobby()) RoomService().JoinLobby();
}

void PhotonManager::OnConnected() { engine::Log::Info("OnConnected"); }

void PhotonManager::OnConnectedToMaster() {
  engine::Log::Info("OnConnectedToMaster " + RoomService().UserId());
  RoomService().JoinLobby();
}

void PhotonManager::OnDisconnected(platform::DisconnectCause cause) {
  engine::Log::Info("OnDisconnected:" + std::string(platform::DisconnectCauseName(cause)));
  _currentRoomName.clear();
  OnDisconnectedListener(cause);
}

void PhotonManager::OnJoinedLobby() {
  engine::Log::Info("OnJoinedLobby");
  // The lobby is also entered again after leaving a room. Only the first entry after Connect may
  // change the status, or a running matching or cancel would lose its own.
  if (_status != Status::Connecting) return;
  // Set before the listeners run, so that one of them can start a matching at once.
  _status = Status::InLobby;
  OnJoinedLobbyListener();
}

void PhotonManager::OnRoomListUpdate(const std::vector<platform::RoomInfo>& rooms) {
  engine::Log::Info("OnRoomListUpdate:" + std::to_string(rooms.size()));
  _roomList = rooms;
  // The callback stays set, so a later update reaches the last requester too. The busy flag falls
  // only after it returns, so a new request made from inside it is refused.
  if (_onGetCustomRoolList) _onGetCustomRoolList(_roomList);
  _isBusy = false;
}

void PhotonManager::OnCreatedRoom() { engine::Log::Info("OnCreatedRoom"); }

void PhotonManager::OnCreateRoomFailed(platform::RoomErrorCode code, const std::string& message) {
  engine::Log::Info("OnCreateRoomFailed " + std::to_string(static_cast<int32_t>(code)) + " " +
                    message);
  OnCreateRoomFailedListener(static_cast<int32_t>(code), message);
  // Asked after the listeners, since one of them may have disconnected.
  if (!RoomService().IsConnectedAndReady()) return;
  // The object is passed as a parameter because a coroutine copies its parameters into its own
  // frame. A capture would live in the temporary lambda, which is gone by the time the wait ends.
  _createRetry = StartRoutine([](PhotonManager* self) -> engine::Routine {
    co_await engine::WaitSeconds{kCreateRetrySeconds};
    // CreateRoom checks the connection again, as it may have dropped during the wait. Another
    // failure comes back to this callback and starts the next wait.
    self->CreateRoom();
  }(this));
}

void PhotonManager::OnJoinedRoom() {
  engine::Log::Info("OnJoinedRoom");
  platform::RoomClient& service = RoomService();
  const platform::CurrentRoom* room = service.Room();
  if (!room) return;
  _currentRoomName = room->name;
  OnJoinedRoomListener();
  // A listener may have left the room, which would make the earlier pointer stale, so the room is
  // fetched again.
  room = service.Room();
  if (!room) return;
  int32_t actor = service.LocalActorNumber();
  // Actor 3 writes under userid_3, so no two players in the room share a key.
  std::string key = "userid_" + std::to_string(actor);
  // Only the own key: writing the whole cached table back would undo the master's later writes.
  service.SetRoomProperties({{key, service.UserId()}});
  service.AppendLobbyKey(key);
  UserDataManager* users = UserDataManager::Instance();
  std::string name = users ? users->GetMyName() : "";
  // Without a name from the user data, actor 3 is called Test3.
  if (name.empty()) name = "Test" + std::to_string(actor);
  SetNickName(name);
  // Registers the local player and those who were there before; later arrivals are added by
  // OnPlayerEnteredRoom.
  if (auto* store = PhotonGameDataManager::Instance())
    for (const auto& p : room->players) store->AddUserID(p.userId);
}

void PhotonManager::OnJoinRoomFailed(platform::RoomErrorCode code, const std::string& message) {
  engine::Log::Info("OnJoinRoomFailed " + std::to_string(static_cast<int32_t>(code)) + " " +
                    message);
  // The owner's routine sees the flag and makes a room of its own once the client is in the lobby.
  _joinRoomFailed = true;
  JoinLobbyUnlessIn();
}

void PhotonManager::OnJoinRandomFailed(platform::RoomErrorCode code, const std::string& message) {
  engine::Log::Info("OnJoinRandomFailed " + std::to_string(static_cast<int32_t>(code)) + " " +
                    message);
  _joinRoomFailed = true;
  JoinLobbyUnlessIn();
}

void PhotonManager::OnLeftRoom() {
  engine::Log::Info("OnLeftRoom");
  _currentRoomName.clear();
  OnLeftRoomListener();
}

void PhotonManager::OnPlayerEnteredRoom(const platform::RoomPlayer& player) {
  engine::Log::Info("OnPlayerEnteredRoom:" + player.nickName);
  // Stored before the listeners are told, so they already see the new player in the count.
  if (auto* store = PhotonGameDataManager::Instance()) store->AddUserID(player.userId);
  OnPlayerEnteredRoomListener(player);
}

// The id stays in the store on purpose of its readers: GetLeftUsers finds leavers by comparing the
// stored ids with the players present.
void PhotonManager::OnPlayerLeftRoom(const platform::RoomPlayer& player) {
  engine::Log::Info("OnPlayerLeftRoom:" + player.nickName);
  OnPlayerLeftRoomListener(player);
}

void PhotonManager::OnMasterClientSwitched(const platform::RoomPlayer& newMaster) {
  engine::Log::Info("OnMasterClientSwitched:" + newMaster.nickName);
  OnMasterClientSwitchedListener(newMaster);
}

void PhotonManager::OnRoomPropertiesUpdate(const platform::RoomProperties& changed) {
  engine::Log::Info("OnRoomPropertiesUpdate");
  for (const auto& [key, value] : changed) engine::Log::Info(key + ": " + value.AsString());
}

void PhotonManager::OnOperationRefused(const std::string& operation, platform::RoomErrorCode code,
                                       const std::string& message) {
  engine::Log::Info("OnOperationRefused " + operation + " " +
                    std::to_string(static_cast<int32_t>(code)) + " " + message);
  // A refused list (a filter the service cannot read) ends the request like an answer would.
  if (operation == "GetRoomList") _isBusy = false;
}

void PhotonManager::OnFriendListUpdate(const std::vector<platform::FriendInfo>& friends) {
  engine::Log::Info("OnFriendListUpdate:" + std::to_string(friends.size()) +
                    " reason:" + std::to_string(static_cast<int32_t>(_findFriendReason)));
  // An answer that arrives during a cancel must not pull the client into a room it is about to
  // leave.
  if (_status == Status::MatchingCanceling) {
    engine::Log::Info("Matching is Canceling");
    return;
  }
  for (const auto& f : friends) {
    engine::Log::Info("friend user id:" + f.userId +
                      " IsOnline:" + (f.isOnline ? "True" : "False") +
                      " IsInRoom:" + (f.isInRoom ? "True" : "False"));
    if (_findFriendReason == FindFriendReason::JoinRoom && f.isInRoom) {
      engine::Log::Info("Friend is in the room, so join the room.");
      RoomService().JoinRoom(f.room);
      // Clearing the reason limits a lookup to one join, even if several friends in the list are
      // in rooms.
      _findFriendReason = FindFriendReason::None;
    }
  }
}

}  // namespace common
