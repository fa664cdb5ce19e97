/*
 * Declares a state machine around Status, driven by public calls, by service callbacks and by the
 * matching routines. Connect leads through Connecting to InLobby; the two start calls set
 * MatchingOwner or MatchingOther, which end in Matched, or pass through MatchingCanceling to
 * MatchingCanceled. A new matching is accepted from InLobby, MatchingCanceled or Matched. The app
 * id, ticket source and property rule are read at the moment of use, so they have to be set before
 * Connect or before a room is made.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "frame/data/Constants.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/SingletonMonoBehaviourPunCallbacks.h"

namespace common {

// The realtime games' one gateway to the room service: connection under the session's room user
// id, one SQL lobby, room creation and lists, and matchmaking (owner, members, cancel, time-out).
// Every service event becomes a call of one of its listener events.
class PhotonManager : public SingletonMonoBehaviourPunCallbacks<PhotonManager> {
 public:
  enum class Status : int32_t {
    Disconnect = 0,
    Connecting = 1,
    InLobby = 2,
    MatchingOwner = 3,
    MatchingOther = 4,
    MatchingCanceling = 5,
    MatchingCancelingForRetry = 6,
    MatchingCanceled = 7,
    Matched = 8,
  };
  // JoinRoom means that a friend lookup is open and its answer may lead into a room; None means
  // that answers are only logged.
  enum class FindFriendReason : int32_t { None = 0, JoinRoom = 1 };

  static constexpr int32_t MaxPlayers = 16;
  static constexpr const char* kLobbyName = "customSqlLobby";
  // Pause between a failed room creation and the next attempt.
  static constexpr double kCreateRetrySeconds = 5;
  // How long a member waits before asking again which room the owner is in.
  static constexpr double kFindFriendRetrySeconds = 5;

  // Asks the game server for a room ticket for a room user id; answers once (empty: refused).
  using TicketSource =
      std::function<void(const std::string& userId, std::function<void(std::string)> done)>;

  engine::Event<const platform::RoomPlayer&> OnPlayerEnteredRoomListener;
  engine::Event<const platform::RoomPlayer&> OnPlayerLeftRoomListener;
  // Raised for the first lobby entry after Connect, not for returns from a room.
  engine::Event<> OnJoinedLobbyListener;
  // Raised before the local player's id is written to the room and before the players are put in
  // the store.
  engine::Event<> OnJoinedRoomListener;
  // A new attempt follows on its own if the client is still connected after the listeners return.
  engine::Event<int32_t, const std::string&> OnCreateRoomFailedListener;
  engine::Event<> OnLeftRoomListener;
  // Raised when the teams are known, with the status already Matched and, on the master, after the
  // request to close the room.
  engine::Event<> OnMatchingListener;
  engine::Event<platform::DisconnectCause> OnDisconnectedListener;
  engine::Event<const platform::RoomPlayer&> OnMasterClientSwitchedListener;
  // Raised after OnMatchingCancelListener, as a time-out first runs a full cancel. The status is
  // MatchingCanceled by then, so a handler may start a new matching.
  engine::Event<> OnMatchingTimeoutListener;
  // Raised for a requested cancel and for a time-out. The status is still MatchingCanceling at
  // that moment, so a start call from inside a handler is refused.
  engine::Event<> OnMatchingCancelListener;

  Status GetStatus() const { return _status; }
  bool IsMatched() const { return _status == Status::Matched; }
  bool IsInLobby() const { return _status == Status::InLobby; }
  bool IsConnectedAndReady() const { return Client().IsConnectedAndReady(); }
  float MatchingTimeoutTime() const { return _matchingTimeoutTime; }
  // The value is read when a matching starts; a change during a matching counts from the next one.
  void SetMatchingTimeoutTime(float seconds) { _matchingTimeoutTime = seconds; }
  // The total that the current matching waits for, not the number of players present.
  int32_t NumberOfPlayers() const { return _numberOfPlayers; }
  int32_t NumberOfTeams() const { return _numberOfTeams; }
  uint8_t RoomSize() const { return _maxPlayers; }
  static bool DebugIsNoMatchingFilter() { return _debugIsNoMatchingFilter; }
  static void SetDebugIsNoMatchingFilter(bool on) { _debugIsNoMatchingFilter = on; }
  float KeepAliveInBackground() const;
  void SetKeepAliveInBackground(float seconds);

  const std::string& CloudRegion() const { return RoomService().CloudRegion(); }
  // Leaves the current room (the lobby is joined again on its own).
  void LeaveRoom() { RoomService().LeaveRoom(); }

  void SetAppId(std::string appId) { _appId = std::move(appId); }
  void SetTicketSource(TicketSource source) { _ticketSource = std::move(source); }
  // Keys that only the master may write in rooms this client creates (none by default).
  // With actorPrefixes, a player's own actor keys are writable only under those prefixes.
  void SetRoomPropertyRule(bool masterOnly, std::vector<std::string> openPrefixes,
                           std::vector<std::string> actorPrefixes = {});

  void Connect();
  void Disconnect();
  void DisconnectSilent();
  void clearListeners();
  void CreateRoom();
  // The name and options of a room this client makes for the current matching.
  std::string NewRoomName() const;
  platform::RoomOptions NewRoomOptions() const;
  void CloseRoom();
  bool GetCustomRoomList(std::function<void(const std::vector<platform::RoomInfo>&)> callback);
  bool GetCustomRoomListAll(std::function<void(const std::vector<platform::RoomInfo>&)> callback);
  void SetNickName(const std::string& nickName);
  void RejoinRoom();
  void Ready(const std::string& userID);
  std::string GetNickNameByUserID(const std::string& photonUserID) const;
  std::string GetNickNameByKestronaUserID(int32_t userID) const;
  void DestroyAll();

  // The owner's way in: joins a fitting room or makes one. False means that no matching could
  // start and nothing was changed.
  bool StartMatching(int32_t numberOfTeams, int32_t numberOfPlayers, Constants::MatchingMode mode,
                     std::vector<std::string> expectedUsers,
                     Constants::MatchingGameResult recentGameResult);
  // The members' way in: follows the session's owner into a room and never makes one.
  bool StartMatchingExceptOwner(int32_t numberOfTeams, int32_t numberOfPlayers,
                                Constants::MatchingMode mode);
  // Ends in OnMatchingCancelListener, within the call if no matching runs, otherwise once the
  // client is back in the lobby.
  void CancelMatching();
  bool canStartMatching() const;

  std::string generatePhotonUserID(int32_t userID) const;
  std::string getRoomFilter() const;
  const std::string& CurrentRoomName() const { return _currentRoomName; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnDisconnected(platform::DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnRoomListUpdate(const std::vector<platform::RoomInfo>& rooms) override;
  void OnFriendListUpdate(const std::vector<platform::FriendInfo>& friends) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(platform::RoomErrorCode code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(platform::RoomErrorCode code, const std::string& message) override;
  void OnJoinRandomFailed(platform::RoomErrorCode code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const platform::RoomPlayer& player) override;
  void OnPlayerLeftRoom(const platform::RoomPlayer& player) override;
  void OnMasterClientSwitched(const platform::RoomPlayer& newMaster) override;
  void OnRoomPropertiesUpdate(const platform::RoomProperties& changed) override;
  void OnOperationRefused(const std::string& operation, platform::RoomErrorCode code,
                          const std::string& message) override;

 private:
  platform::RoomClient& RoomService() const { return Client(); }
  int32_t ApplicationId() const;
  void ConnectWithTicket(const std::string& ticket);
  bool RequestRoomList(const std::string& filter,
                       std::function<void(const std::vector<platform::RoomInfo>&)> callback);
  void JoinLobbyUnlessIn();
  bool InRoomAndLobbyFree() const;
  void StartTimeout();
  // Runs the time-out around one of the two routines below, which do the actual matching.
  engine::Routine startMatchingCoroutines();
  engine::Routine matchingCo();
  engine::Routine matchingExceptOwnerCo();
  // The shared last stage; owner only changes what is logged, and the master builds the teams.
  engine::Routine WaitForTeams(bool owner);
  engine::Routine cancelMatchingCo();
  void OnMatching();
  void CompleteCancel();

  Status _status = Status::Disconnect;
  Constants::MatchingMode _matchingMode = Constants::MatchingMode::None;
  float _matchingTimeoutTime = 120;
  // Raised by a failed join and lowered once matchingCo has asked for a room.
  bool _joinRoomFailed = false;
  int32_t _numberOfPlayers = 0;
  // With 0 the matching does not wait for players to gather.
  int32_t _numberOfPlayersInTeam = 0;
  int32_t _numberOfTeams = 0;
  std::vector<std::string> _expectedUsers;
  uint8_t _maxPlayers = 0;
  Constants::MatchingGameResult _recentGameResult = Constants::MatchingGameResult::None;
  std::vector<platform::RoomInfo> _roomList;
  std::function<void(const std::vector<platform::RoomInfo>&)> _onGetCustomRoolList;
  // True from a list request until its answer, its refusal or a completed cancel.
  bool _isBusy = false;
  std::string _currentRoomName;
  // The time-out routine. While it runs, no other matching can start.
  engine::RoutineHandle _matchingMainCo;
  // The owner or member routine, held apart so that a cancel can stop it after the time-out has
  // fired.
  engine::RoutineHandle _matchingCo;
  engine::RoutineHandle _createRetry;
  // False while stopping the matching could leave a join under way; a cancel waits for it to turn
  // true.
  bool _canCancelMatching = false;
  static inline bool _debugIsNoMatchingFilter = false;
  // The room properties shown to the lobby, which is what a lobby filter can compare.
  std::vector<std::string> _customPropertiesForLobby{"C0", "C1", "C2"};
  FindFriendReason _findFriendReason = FindFriendReason::None;
  std::string _appId;
  TicketSource _ticketSource;
  bool _masterOnlyProperties = false;
  std::vector<std::string> _openPropertyPrefixes;
  std::vector<std::string> _actorPropertyPrefixes;
};

}  // namespace common
