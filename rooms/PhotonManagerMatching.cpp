// Matchmaking of PhotonManager: the owner and member routines, the time-out, and cancelling.
#include "engine/Time.h"
#include "rooms/PhotonCommonRPC.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonRoomRules.h"
#include "server/UserDataManager.h"

namespace common {

// The status alone is not enough: the time-out routine has to be over as well. Matched is accepted
// so that a next round can follow a finished one.
bool PhotonManager::canStartMatching() const {
  if (!_matchingMainCo.IsDone()) return false;
  return _status == Status::InLobby || _status == Status::MatchingCanceled ||
         _status == Status::Matched;
}

bool PhotonManager::StartMatching(int32_t numberOfTeams, int32_t numberOfPlayers,
                                  Constants::MatchingMode mode,
                                  std::vector<std::string> expectedUsers,
                                  Constants::MatchingGameResult recentGameResult) {
  if (!canStartMatching()) {
    engine::Log::Info("マッチング開始できません");
    return false;
  }
  auto size = PhotonRoomRules::OwnerSize(numberOfTeams, numberOfPlayers, _maxPlayers);
  _numberOfPlayers = size.expectedTotal;
  _maxPlayers = size.roomSize;
  _numberOfPlayersInTeam = numberOfPlayers;
  _numberOfTeams = numberOfTeams;
  _expectedUsers = std::move(expectedUsers);
  _matchingMode = mode;
  // The debug switch drops the recent result, which then narrows neither the filter nor the new
  // room's properties.
  _recentGameResult =
      _debugIsNoMatchingFilter ? Constants::MatchingGameResult::None : recentGameResult;
  // Leaving takes time; the routine started below waits until the client is back in the lobby.
  if (RoomService().InRoom()) RoomService().LeaveRoom();
  // Has to be set before StartTimeout, because startMatchingCoroutines picks the owner or member
  // routine by it.
  _status = Status::MatchingOwner;
  StartTimeout();
  return true;
}

bool PhotonManager::StartMatchingExceptOwner(int32_t numberOfTeams, int32_t numberOfPlayers,
                                             Constants::MatchingMode mode) {
  if (!canStartMatching()) return false;
  _numberOfPlayersInTeam = numberOfPlayers;
  _numberOfTeams = numberOfTeams;
  _matchingMode = mode;
  _numberOfPlayers =
      PhotonRoomRules::MemberSize(numberOfTeams, numberOfPlayers, _maxPlayers).expectedTotal;
  if (RoomService().InRoom()) RoomService().LeaveRoom();
  _status = Status::MatchingOther;
  StartTimeout();
  return true;
}

void PhotonManager::StartTimeout() { _matchingMainCo = StartRoutine(startMatchingCoroutines()); }

// Both are asked because a room not yet left would be taken by the later waits for the newly
// joined one.
bool PhotonManager::InRoomAndLobbyFree() const {
  return RoomService().InLobby() && !RoomService().InRoom();
}

engine::Routine PhotonManager::startMatchingCoroutines() {
  _matchingCo =
      StartRoutine(_status == Status::MatchingOwner ? matchingCo() : matchingExceptOwnerCo());
  engine::Log::Info("startMatchingCoroutines wait:" + std::to_string(_matchingTimeoutTime));
  // A successful matching stops this routine during the wait, so what follows runs only on a
  // time-out.
  co_await engine::WaitSeconds{_matchingTimeoutTime};
  engine::Log::Info("startMatchingCoroutines timeout");
  _status = Status::MatchingCanceling;
  engine::Routine cancel = cancelMatchingCo();
  co_await cancel;
  engine::Log::Info("startMatchingCoroutines canceled");
  // Cleared before the listeners run; otherwise canStartMatching would still see this routine at
  // work and refuse a new start.
  _matchingMainCo = {};
  OnMatchingTimeoutListener();
}

engine::Routine PhotonManager::matchingCo() {
  engine::Log::Info("start matchingCo");
  _canCancelMatching = false;
  engine::WaitUntil inLobby{[this] { return InRoomAndLobbyFree(); }};
  co_await inLobby;
  engine::Log::Info("matchingCo 1");
  std::string filter = getRoomFilter();
  engine::Log::Info("room filter:" + filter);
  if (_matchingMode == Constants::MatchingMode::Friend && UserDataManager::IsOwner()) {
    // The owner of a friend match does not look for strangers' rooms: the flag sends the loop
    // below straight to CreateRoom.
    _joinRoomFailed = true;
  } else {
    // The join and the room made when none fits are one request, so that two owners who look
    // at the same moment meet in one room rather than wait in a room each.
    std::string name = NewRoomName();
    engine::Log::Info("called JoinRandomOrCreateRoom:" + name);
    if (!RoomService().JoinRandomOrCreateRoom(filter, _maxPlayers, _expectedUsers, name,
                                              NewRoomOptions())) {
      engine::Log::Info("ERROR");
      // The time-out keeps running and later cancels the attempt. This routine is done by then, so
      // the cancel does not wait for _canCancelMatching.
      co_return;
    }
  }
  while (!RoomService().InRoom()) {
    // One failure leads to one creation, since the flag is lowered at once. The lobby test holds
    // the request back until the client has returned from the failed join.
    if (_joinRoomFailed && RoomService().InLobby()) {
      CreateRoom();
      _joinRoomFailed = false;
    }
    co_await engine::NextFrame{};
  }
  engine::Log::Info("matchingCo 2");
  _canCancelMatching = true;
  co_await WaitForTeams(true);
}

engine::Routine PhotonManager::matchingExceptOwnerCo() {
  engine::Log::Info("start matchingExceptOwnerCo");
  _canCancelMatching = false;
  engine::WaitUntil inLobby{[this] { return InRoomAndLobbyFree(); }};
  co_await inLobby;
  engine::Log::Info("matchingExceptOwnerCo 1");
  // Allowed earlier than for the owner, as no room has been asked for yet.
  _canCancelMatching = true;
  // An earlier lookup has to be finished first, or its answer could be taken for this one's.
  engine::WaitUntil lookupDone{[this] { return _findFriendReason == FindFriendReason::None; }};
  co_await lookupDone;
  engine::Log::Info("matchingExceptOwnerCo 2");
  std::string owner = generatePhotonUserID(UserDataManager::OwnerUserID());
  RoomService().FindFriends({owner});
  _findFriendReason = FindFriendReason::JoinRoom;
  engine::Log::Info("FIND FRIEND:" + owner);
  double timer = 0;
  while (!RoomService().InRoom()) {
    co_await engine::NextFrame{};
    // Asked again after the frame, so that no further lookup is sent once the room has been
    // entered.
    if (RoomService().InRoom()) break;
    // At 0.02 seconds a frame, the owner is looked up again after about 250 frames.
    timer += engine::Time::deltaTime();
    if (timer >= kFindFriendRetrySeconds) {
      timer = 0;
      RoomService().FindFriends({owner});
      engine::Log::Info("RETRY FIND FRIEND:" + owner);
    }
  }
  engine::Log::Info("matchingExceptOwnerCo 3");
  co_await WaitForTeams(false);
}

engine::Routine PhotonManager::WaitForTeams(bool owner) {
  PhotonGameDataManager* store = PhotonGameDataManager::Instance();
  if (!store) {
    engine::Log::Error("PhotonGameDataManager is missing");
    co_return;
  }
  // The store may be destroyed during the waits below. Each wait also ends in that case, and the
  // routine then returns without a match.
  engine::Ref<PhotonGameDataManager> storeRef(store);
  if (_numberOfPlayersInTeam > 0) {
    // The count has to be met exactly. Leavers stay in the store, so it does not fall when someone
    // goes.
    engine::WaitUntil gathered{
        [this, storeRef] { return !storeRef || storeRef->NumberOfPlayers() == _numberOfPlayers; }};
    co_await gathered;
  }
  if (!storeRef) co_return;
  // Read after the players have gathered, because the master may change during the wait.
  bool master = RoomService().IsMasterClient();
  engine::Log::Info(owner ? "MATCHING OWNER! " + std::string(master ? "True" : "False")
                          : std::string("MATCHING USER!"));
  if (master) {
    // Only the master splits the teams, so that all clients share one table; the others get it
    // through the remote call.
    storeRef->CreateTeam(_matchingMode == Constants::MatchingMode::Friend, _numberOfTeams);
    if (auto* rpc = PhotonCommonRPC::Instance()) rpc->UpdateTeamData(storeRef->TeamDataAll());
  }
  // The master usually passes at once with the table it has just built, while the others wait here
  // for it to arrive.
  engine::WaitUntil teamsKnown{
      [this, storeRef] { return !storeRef || storeRef->NumberOfTeams() == _numberOfTeams; }};
  co_await teamsKnown;
  if (!storeRef) co_return;
  engine::Log::Info("Valid NumberOfTeams " + std::to_string(_numberOfTeams));
  OnMatching();
}

void PhotonManager::OnMatching() {
  // The time-out is stopped first, or it would later cancel a matching that has succeeded.
  _matchingMainCo.Stop();
  _matchingMainCo = {};
  _status = Status::Matched;
  // Closing keeps latecomers out of a room whose teams are fixed.
  if (RoomService().IsMasterClient()) CloseRoom();
  OnMatchingListener();
}

void PhotonManager::CancelMatching() {
  engine::Log::Info("start CancelMatching");
  _status = Status::MatchingCanceling;
  // With no matching running there is nothing to wait for, so the cancel completes within the
  // call.
  if (_matchingMainCo.IsDone()) {
    CompleteCancel();
    return;
  }
  // Stopping the time-out keeps OnMatchingTimeoutListener from following a cancel that the player
  // asked for.
  _matchingMainCo.Stop();
  _matchingMainCo = {};
  StartRoutine(cancelMatchingCo());
}

engine::Routine PhotonManager::cancelMatchingCo() {
  // The matching is stopped only once it allows it; before that a join may be under way, and the
  // client would enter a room that nobody waits for.
  if (!_matchingCo.IsDone()) {
    engine::WaitUntil cancellable{[this] { return _canCancelMatching; }};
    co_await cancellable;
    _matchingCo.Stop();
    _matchingCo = {};
  }
  if (RoomService().InRoom()) RoomService().LeaveRoom();
  engine::WaitUntil outOfRoom{[this] { return !RoomService().InRoom(); }};
  co_await outOfRoom;
  // Being out of the room is not enough: the cancel counts as complete only in the lobby, where
  // the next matching can begin.
  engine::WaitUntil backInLobby{[this] { return RoomService().InLobby(); }};
  co_await backInLobby;
  CompleteCancel();
}

void PhotonManager::CompleteCancel() {
  _isBusy = false;
  _findFriendReason = FindFriendReason::None;
  // The next matching waits for an exact number of players, so the ids and teams of this one must
  // go.
  if (auto* store = PhotonGameDataManager::Instance()) store->Reset();
  OnMatchingCancelListener();
  _status = Status::MatchingCanceled;
}

}  // namespace common
