/*
 * Gathers what the mini-games need to talk to the game server: session-wide state, URL and header
 * builders, request sending and the declarations of the single requests. Start-up fills the state
 * with Init and the setters; a request then takes its address from CurrentSession or from a
 * SessionAddress passed by the caller. The templates turn the games' own sample and item types
 * into JSON here and hand the result to senders that need not know those types. The callback's
 * type picks the RequestCore overload and with it how much of the reply the caller sees.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "frame/data/Constants.h"
#include "frame/bridge/KestronaChatRoomSessionDataAll.h"
#include "frame/bridge/KestronaUserData.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "server/MatchingGamePreparationResponse.h"
#include "server/MatchingGameResultResponse.h"
#include "server/NetChatGroupData.h"
#include "server/NetChatGroupRoomData.h"
#include "server/NetUserListDataArray.h"
#include "server/Network.h"
#include "server/NetworkParam.h"
#include "server/drawing_quiz/DQReceiveEventData.h"
#include "server/martial/MARNetworkDataType.h"
#include "server/roulette/RLTNetworkDataType.h"
#include "server/whiteboard/WBHistoryInData.h"
#include "server/whiteboard/WBHistoryOutData.h"
#include "server/whiteboard/WsWhiteboardEventData.h"
#include "server/zorbek/ZBKNetworkDataType.h"

// The game server's REST client: the address, credentials and session ids that start-up hands
// it, the request headers and session URLs, and one method per request of every mini-game.
// Resident in "ManagerScene".
class NetworkManager : public SingletonMonoBehaviour<NetworkManager> {
 public:
  using Json = nlohmann::ordered_json;  // bodies keep their members in the order written
  using TextCallback = std::function<void(const std::string&)>;
  using NetworkCallback = Network::Callback;
  using TextStatusCallback = std::function<void(const std::string&, int32_t)>;
  using DoneCallback = std::function<void()>;
  using DQEventCallback = std::function<void(const drawing_quiz::DQReceiveEventData&, int32_t)>;
  using WBEventCallback = std::function<void(const whiteboard::WsWhiteboardEventData&)>;
  using WBEventStatusCallback =
      std::function<void(const whiteboard::WsWhiteboardEventData&, int32_t)>;
  using TextureCallback = std::function<void(engine::render::TexturePtr)>;

  // The fixed id of this client library, sent on the command channel and the push socket.
  static constexpr std::string_view AppLibraryId = "kestrona-games";

  // The ids and credentials a session-scoped request is addressed with.
  struct SessionAddress {
    // The three ids must belong together: SessionURL nests the session in the room and the room in
    // the group, in this order.
    int32_t chatGroupID = 0;
    int32_t chatGroupRoomID = 0;
    int32_t chatGroupRoomSessionID = 0;
    // Travels with the ids, so a request made for an earlier session keeps that session's
    // credentials after SetToken has changed the current ones.
    std::string token;
    std::string deviceID;
  };

  // A game's input shield, raised while its write requests are in flight.
  struct InputShield {
    // Either function may be unset; Shielded tests each before calling it.
    std::function<void()> show;
    // Runs on completion whether the request succeeded or failed, before the caller's own
    // callback.
    std::function<void()> hide;
  };

  // --- State (set by start-up) ---
  void Init(std::string server, std::string token, std::string device_id, std::string platform,
            std::string version, std::string language);
  // The text getters return references to the stored members, so a caller that needs the old value
  // across a later Set call must copy it.
  const std::string& SERVER() const { return _server; }
  // The value should not end in a slash, since the paths appended to it begin with one.
  void SetSERVER(std::string v) { _server = std::move(v); }
  const std::string& WS_ENDPOINT() const { return _wsEndpoint; }
  // UpdateWebSocketEndPoint writes the same member when its reply carries an endpoint; until one
  // of the two has stored a value the text is empty.
  void SetWS_ENDPOINT(std::string v) { _wsEndpoint = std::move(v); }
  const std::string& Token() const { return _token; }
  // Affects requests built afterwards. A Network already running holds its own headers and goes on
  // sending the old token through its retries.
  void SetToken(std::string v) { _token = std::move(v); }
  const std::string& DeviceID() const { return _deviceID; }
  void SetDeviceID(std::string v) { _deviceID = std::move(v); }
  // Platform, version and language are optional: while one is empty, both header builders leave
  // its header out.
  const std::string& Platform() const { return _platform; }
  void SetPlatform(std::string v) { _platform = std::move(v); }
  const std::string& Version() const { return _version; }
  void SetVersion(std::string v) { _version = std::move(v); }
  const std::string& Language() const { return _language; }
  void SetLanguage(std::string v) { _language = std::move(v); }
  // The ids start at 0 and Init does not set them, so BaseURL addresses group 0, room 0 and
  // session 0 until the setters have run.
  int32_t ChatGroupID() const { return _chatGroupID; }
  void SetChatGroupID(int32_t v) { _chatGroupID = v; }
  int32_t ChatGroupRoomID() const { return _chatGroupRoomID; }
  void SetChatGroupRoomID(int32_t v) { _chatGroupRoomID = v; }
  int32_t ChatGroupRoomSessionID() const { return _chatGroupRoomSessionID; }
  // BaseURL is put together anew on each call, so the next URL uses the new id while one built
  // earlier keeps the old.
  void SetChatGroupRoomSessionID(int32_t v) { _chatGroupRoomSessionID = v; }
  // Not part of SessionAddress, so changing it has no effect on the URLs that BaseURL builds.
  int32_t ChatGroupRoomSessionUserID() const { return _chatGroupRoomSessionUserID; }
  void SetChatGroupRoomSessionUserID(int32_t v) { _chatGroupRoomSessionUserID = v; }

  // True when an ApplicationDataManager exists and this run is an observer's.
  static bool IsObserver();
  std::string BaseURL() const;
  // The game addresses from here on add one path segment to the session's URL. They store nothing,
  // so they follow a change of server or session ids by themselves.
  std::string MATBaseURL() const { return BaseURL() + "/matching_game"; }
  std::string GeneralBaseURL() const { return BaseURL() + "/general_game"; }
  std::string BQBaseURL() const { return BaseURL() + "/buzzer_quiz"; }
  std::string DQBaseURL() const { return BaseURL() + "/drawing_quiz"; }
  std::string MGBaseURL() const { return BaseURL() + "/memory_game"; }
  std::string SPBaseURL() const { return BaseURL() + "/speed"; }
  std::string QVBaseURL() const { return BaseURL() + "/quorvel"; }
  std::string WTBaseURL() const { return BaseURL() + "/work_timer"; }
  std::string ZBKBaseURL() const { return BaseURL() + "/zorbek"; }
  // The current ids and credentials.
  SessionAddress CurrentSession() const;

  // Handed out by reference so that the game can install its own show and hide functions; with
  // neither set, Shielded still sends the request.
  InputShield& QuorvelShield() { return _quorvelShield; }
  // Separate from the other shield, so that one game's request does not raise the other's.
  InputShield& WorkTimerShield() { return _workTimerShield; }

  // --- Request unit ---
  NetworkHeaders createHeaderBase(const std::string& token, const std::string& deviceId,
                                  bool isJson) const;
  NetworkHeaders createGeneralAPIHeaderBase(const std::string& token,
                                            const std::string& deviceId) const;
  // Hands over the body whatever the outcome. A transport failure and an empty reply both arrive
  // as "", so a caller that must tell them apart needs one of the other two forms.
  void RequestCore(NetworkParam param, TextCallback onComplete);
  // The one form that looks into the JSON: it may turn a 200 reply into Error before the callback
  // sees it, but it never turns an HTTP error status into Success.
  void RequestCore(NetworkParam param, NetworkCallback onComplete);
  // Status 0 means that no response came at all; an empty text with status 200 is a real reply
  // without a body.
  void RequestCore(NetworkParam param, TextStatusCallback onComplete);
  // Compact JSON; text values escaped whatever they hold.
  static std::string Compact(const Json& value);
  // An information line with the current bearer token masked.
  static void LogMasked(const std::string& text);

  // Uses the stored token and device id. The callback runs only after an endpoint has been stored,
  // so it cannot serve to learn of a failure.
  void UpdateWebSocketEndPoint(DoneCallback onComplete);
  // The credentials passed in are used for this one request and are not stored, so later requests
  // go on using Token() and DeviceID().
  void UpdateWebSocketEndPoint(const std::string& token, const std::string& deviceId,
                               DoneCallback onComplete);
  void GetChatRoomSessionID(TextCallback onComplete);

  // --- Chat groups, rooms and sessions ---
  void GetChatGroupData(std::function<void(const std::optional<NetChatGroupDataArray>&)> callback);
  // This form hands back the group's room records; the one that also takes user ids hands back a
  // single number. The callback must test the optional before reading it.
  void GetChatGroupRoomID(
      int32_t chatGroupId,
      std::function<void(const std::optional<NetChatGroupRoomDataArray>&)> callback);
  using JoinRoomCallback =
      std::function<void(const std::optional<NetJoinRoomData>&, const std::optional<std::string>&)>;
  void JoinRoom(JoinRoomCallback callback);
  // With the address as an argument a caller can act on a session other than the current one, for
  // instance after the stored ids have moved on. The other pairs of this kind follow the same
  // pattern.
  void JoinRoom(const SessionAddress& at, JoinRoomCallback callback);
  using JoinSessionCallback =
      std::function<void(const nlohmann::json&, const std::optional<std::string>&)>;
  void JoinSession(int32_t userID, bool isObserver, JoinSessionCallback callback);
  void JoinSession(const SessionAddress& at, int32_t userID, bool isObserver,
                   JoinSessionCallback callback);
  // The callback has no argument, so nothing of what the server answered can reach the caller
  // through it.
  void LeaveRoom(DoneCallback callback);
  void LeaveRoom(const SessionAddress& at, DoneCallback callback);
  void Reset(int32_t userID, TextCallback callback);
  void Reset(const SessionAddress& at, int32_t userID, TextCallback callback);
  void GetUserList(std::function<void(const std::optional<NetUserListDataArray>&)> callback);
  void GetUserList(const SessionAddress& at,
                   std::function<void(const std::optional<NetUserListDataArray>&)> callback);
  using CreateRoomSessionCallback =
      std::function<void(const std::optional<KestronaChatRoomSessionDataAll>&)>;
  void CreateRoomSession(common::Constants::ApplicationID appID,
                         const std::vector<int32_t>& userIDs, CreateRoomSessionCallback callback);
  void CreateRoomSession(const SessionAddress& at, common::Constants::ApplicationID appID,
                         const std::vector<int32_t>& userIDs, CreateRoomSessionCallback callback);
  void CloseRoomSession(TextCallback callback);
  void CloseRoomSession(const SessionAddress& at, TextCallback callback);
  void CloseRoomSessions(TextCallback callback);
  void CloseRoomSessions(const SessionAddress& at, TextCallback callback);
  void GetChatGroupID(const std::vector<int32_t>& userIDs,
                      std::function<void(const std::vector<int32_t>&)> callback);
  // Shares its name with the request for a group's rooms; the user ids in the middle select this
  // form.
  void GetChatGroupRoomID(int32_t chatGroupId, const std::vector<int32_t>& userIDs,
                          std::function<void(int32_t)> callback);
  // The realtime room service's admission ticket for this session's user and the room app id;
  // the callback gets the ticket, or "" when the server refused or did not answer.
  void RoomTicket(const std::string& appId, std::function<void(std::string)> callback);
  void RoomTicket(const SessionAddress& at, const std::string& appId,
                  std::function<void(std::string)> callback);
  void DownLoadTexture2D(const KestronaUserData& userData, TextureCallback onComplete);
  void DownLoadTexture2D(const KestronaChatRoomSessionData::SessionUser& user,
                         TextureCallback onComplete) {
    // Passes on the user record inside the session user, so both forms load the picture of the
    // same KestronaUserData.
    DownLoadTexture2D(user.user, std::move(onComplete));
  }
  void DownLoadTexture2D(const std::string& url, TextureCallback onComplete);

  // --- General command channel and matching API ---
  void GeneralAPISendCommand(const std::string& dataJson, NetworkCallback onComplete);
  // An empty optional and a JSON null are different arguments: the first holds no message, the
  // second a message whose value is null.
  static Json CreateGeneralAPIBaseJson(std::string_view channelStr,
                                       const std::optional<Json>& data);
  static Json MARCreateGeneralAPIBaseJson(martial::NetworkDataType networkDataType,
                                          const std::optional<Json>& data);
  static Json MARCreateGeneralAPIBaseJson(martial::NetworkDataType networkDataType,
                                          std::string_view data);
  void GeneralAPIGetInfo(DoneCallback onComplete);
  void Ready();
  void MatchingGamePreparation(
      std::function<void(const std::optional<MatchingGamePreparationResponse>&)> onComplete);
  void MatchingGamePlay(TextCallback onComplete);
  void MatchingGameResult(
      common::Constants::MatchingGameResult result,
      std::function<void(const std::optional<MatchingGameResultResponse>&)> onComplete);

  // --- Buzzer quiz ---
  void BuzzerQuizMasterGet(TextCallback onComplete);
  void BuzzerQuizReady(TextCallback onComplete);
  // Differs from the form above in the callback type alone, so a bare nullptr would be ambiguous;
  // an absent callback must be passed as a typed, empty one.
  void BuzzerQuizReady(NetworkCallback onComplete);
  void BuzzerQuizCreate(int32_t numberOfQuestions, int32_t endScore, int32_t genreID,
                        int32_t genreType, NetworkCallback onComplete);
  void BuzzerQuizGetInfo(TextCallback onComplete);
  void BuzzerQuizPressBuzzer(int32_t progress, NetworkCallback onComplete);
  void BuzzerQuizAnswer(int32_t progress, int32_t index, NetworkCallback onComplete);
  void BuzzerQuizNext(int32_t progress, TextCallback onComplete);
  void BuzzerQuizBuzzerTimeUp(int32_t progress, TextCallback onComplete);
  void BuzzerQuizAnswerTimeUp(int32_t progress, NetworkCallback onComplete);
  void BuzzerQuizRestart(TextCallback onComplete);

  // --- Drawing quiz ---
  static constexpr int32_t DQThemeSelectRetryIntervalMS = 3000;
  // With the interval of 3000 ms, 100 retries add up to 300 s of waiting, or five minutes, without
  // the time the attempts take.
  static constexpr int32_t DQThemeSelectRetryMax = 100;
  void DrawingQuizMasterGet(TextCallback onComplete);
  void DrawingQuizReady(TextCallback onComplete);
  void DrawingQuizCreate(int32_t genreID, int32_t themeLanguage, NetworkCallback onComplete);
  void DrawingQuizThemeSelect(int32_t themeID, NetworkCallback onComplete);
  void DrawingQuizAnswerInput(const std::string& answer, NetworkCallback onComplete);
  void DrawingQuizAnswerDecision(const std::string& answer, NetworkCallback onComplete);
  void DrawingQuizGetInfo(TextCallback onComplete);
  void DrawingQuizRestart(TextCallback onComplete);
  // Samples: anything with ToCompactJson() (the drawing quiz's DQPixelData).
  template <class Sample>
  void DrawingQuizEventAdd(const std::vector<Sample>& dataArray, bool dummy,
                           DQEventCallback onComplete) {
    // The session is read at the moment of this call, so ids that change while the request is
    // under way do not redirect it.
    DrawingQuizEventAdd(CurrentSession(), dataArray, dummy, std::move(onComplete));
  }
  // The address comes first, which keeps this form apart from the ones that start with the
  // samples.
  template <class Sample>
  void DrawingQuizEventAdd(const SessionAddress& at, const std::vector<Sample>& dataArray,
                           bool dummy, DQEventCallback onComplete) {
    // The samples are joined into one JSON array before sending; an empty vector is passed on as
    // "[]" and does not stop the request.
    DrawingQuizEvent(at, "DrawingQuizEvent::Add", JoinCompact(dataArray), dummy,
                     std::move(onComplete));
  }
  // With a request key (sent as RequestKeyHeader when not empty): a resent event carries the
  // key of its first sending, so that a server that knows the header stores it once.
  template <class Sample>
  void DrawingQuizEventAdd(const std::vector<Sample>& dataArray, const std::string& requestKey,
                           DQEventCallback onComplete) {
    // An event with a key is sent with dummy set to false; the key takes the last parameter, which
    // is empty in the forms without one.
    DrawingQuizEvent(CurrentSession(), "DrawingQuizEvent::Add", JoinCompact(dataArray), false,
                     std::move(onComplete), requestKey);
  }
  // The key must be a std::string at the call: a string literal would rather convert to bool and
  // select the overload with dummy. The same holds for the clear and add forms.
  void DrawingQuizEventUndo(int64_t time, const std::string& requestKey,
                            DQEventCallback onComplete);
  void DrawingQuizEventClear(int64_t time, const std::string& requestKey,
                             DQEventCallback onComplete);
  void DrawingQuizEventUndo(int64_t time, bool dummy, DQEventCallback onComplete);
  void DrawingQuizEventUndo(const SessionAddress& at, int64_t time, bool dummy,
                            DQEventCallback onComplete);
  void DrawingQuizEventClear(int64_t time, bool dummy, DQEventCallback onComplete);
  void DrawingQuizEventClear(const SessionAddress& at, int64_t time, bool dummy,
                             DQEventCallback onComplete);
  void DrawingQuizFinishDrawing(NetworkCallback onComplete);
  void DrawingQuizConfirmResult(NetworkCallback onComplete);
  void DrawingQuizNext(int32_t order, TextCallback onComplete);

  // --- Memory game ---
  static constexpr int32_t MGReadyRetryIntervalMS = 2000;
  // 30 retries at 2000 ms make 60 s of waiting, without the time the attempts take.
  static constexpr int32_t MGReadyRetryMax = 30;
  void MemoryGameMasterGet(TextCallback onComplete);
  void MemoryGameReady(TextCallback onComplete);
  void MemoryGameCreate(int32_t numberOfCards, TextCallback onComplete);
  void MemoryGameGetInfo(TextCallback onComplete);
  void MemoryGameFirstSelectCard(int32_t cardID, NetworkCallback onComplete);
  void MemoryGameSecondSelectCard(int32_t cardID, NetworkCallback onComplete);
  void MemoryGameSelectCard(const std::string& paramName, int32_t cardID,
                            NetworkCallback onComplete);
  void MemoryGameNext(TextCallback onComplete);

  // --- Speed ---
  static constexpr int32_t SPPlayRetryIntervalMS = 500;
  // One retry after 500 ms means two attempts at most.
  static constexpr int32_t SPPlayRetryMax = 1;
  void SpeedMasterGet(TextCallback onComplete);
  void SpeedReady(TextCallback onComplete);
  void SpeedCreate(int32_t numberOfFields, NetworkCallback onComplete);
  void SpeedGetInfo(TextCallback onComplete);
  void SpeedPlay(int32_t cardID, int32_t placementID, NetworkCallback onComplete);
  void SpeedInformation(TextCallback onComplete);
  void SpeedDeal(TextCallback onComplete);
  void SpeedTest(TextCallback onComplete);
  void SPDRequestGameData(NetworkCallback onComplete);

  // --- Voting game ---
  void QuorvelMasterGet(int32_t versionTimeStamp, TextCallback onComplete);
  void QuorvelReady(TextCallback onComplete);
  void QuorvelRestart(TextCallback onComplete);
  void QuorvelCreate(NetworkCallback onComplete);
  void QuorvelVote(int32_t userID, NetworkCallback onComplete);
  void QuorvelConfirmResult(NetworkCallback onComplete);
  void QuorvelNext(int32_t order, NetworkCallback onComplete);
  void QuorvelFinishConfirmResult(NetworkCallback onComplete);
  void QuorvelGetInfo(NetworkCallback onComplete);
  void QuorvelPastVotingResultsOpen(NetworkCallback onComplete);
  void QuorvelPastVotingResultsClose(NetworkCallback onComplete);

  // --- Work timer ---
  void WorkTimerMasterGet(int32_t versionTimeStamp, TextCallback onComplete);
  void WorkTimerGetInfo(NetworkCallback onComplete);
  void WorkTimerStartTimer(int32_t workTime, int32_t restTime, NetworkCallback onComplete);
  void WorkTimerStopTimer(NetworkCallback onComplete);
  void WorkTimerRestartTimer(NetworkCallback onComplete);
  void WorkTimerSetComment(int32_t userID, const std::string& comment, NetworkCallback onComplete);
  void WorkTimerEndTimer(NetworkCallback onComplete);

  // --- Whiteboard ---
  // Samples: anything with ToCompactJson() (the whiteboard's WBPixelData).
  template <class Sample>
  void WhiteboardEventAdd(const std::vector<Sample>& dataArray, WBEventStatusCallback onComplete) {
    // Reads the current session once and leaves the rest to the form with an address.
    WhiteboardEventAdd(CurrentSession(), dataArray, std::move(onComplete));
  }
  // Two forms take three arguments, and the first tells them apart: an address here, the samples
  // in the form with a request key.
  template <class Sample>
  void WhiteboardEventAdd(const SessionAddress& at, const std::vector<Sample>& dataArray,
                          WBEventStatusCallback onComplete) {
    // The empty key is what selects the four-argument form; without it the call would choose this
    // same function and recurse for ever.
    WhiteboardEventAdd(at, dataArray, std::string{}, std::move(onComplete));
  }
  // With a request key (sent as RequestKeyHeader when not empty): a resent batch carries the
  // key of its first send, so that a server that knows it stores the batch once.
  template <class Sample>
  void WhiteboardEventAdd(const std::vector<Sample>& dataArray, const std::string& requestKey,
                          WBEventStatusCallback onComplete) {
    // A resend through this form uses the session that is current by then. A caller that must
    // reach the first send's session has to keep its SessionAddress and use the form that takes
    // one.
    WhiteboardEventAdd(CurrentSession(), dataArray, requestKey, std::move(onComplete));
  }
  template <class Sample>
  void WhiteboardEventAdd(const SessionAddress& at, const std::vector<Sample>& dataArray,
                          const std::string& requestKey, WBEventStatusCallback onComplete) {
    // Adding posts to the session's event URL itself, since the new event has no id yet;
    // WhiteboardUnify patches an existing event below that URL.
    WhiteboardEvent(at, platform::HttpMethod::Post, WhiteboardEventsURL(at), "WhiteboardEvent::Add",
                    JoinCompact(dataArray), std::move(onComplete), requestKey);
  }
  // One name serves both keyed senders, the drawing quiz's and the whiteboard's. A resend has to
  // repeat the key unchanged, or the server takes it for a new request.
  static constexpr const char* RequestKeyHeader = "Idempotency-Key";
  void WhiteboardEventUndo(int32_t order, WBEventCallback onComplete);
  void WhiteboardEventUndo(const SessionAddress& at, int32_t order, WBEventCallback onComplete);
  void WhiteboardEventClear(WBEventCallback onComplete);
  void WhiteboardEventClear(const SessionAddress& at, WBEventCallback onComplete);
  // Data: the whiteboard's WBUnifyInData (an id and textureData.GetString()).
  template <class UnifyData>
  void WhiteboardUnify(const UnifyData& data, WBEventCallback onComplete) {
    // Uses the current session; data.id must therefore name an event of that session.
    WhiteboardUnify(CurrentSession(), data, std::move(onComplete));
  }
  template <class UnifyData>
  void WhiteboardUnify(const SessionAddress& at, const UnifyData& data,
                       WBEventCallback onComplete) {
    // The id becomes the last path segment: an id of 42 patches the events URL followed by "/42".
    // GetString supplies the event's data as finished text, and DropStatus fits the one-argument
    // callback to the sender's two-argument type.
    WhiteboardEvent(
        at, platform::HttpMethod::Patch, WhiteboardEventsURL(at) + "/" + std::to_string(data.id),
        "WhiteboardEvent::Unify", data.textureData.GetString(), DropStatus(std::move(onComplete)));
  }
  using WBHistoryCallback = std::function<void(const std::optional<whiteboard::WBHistoryOutData>&)>;
  // The callback must test the optional before it reads the history.
  void WhiteboardGetHistory(const whiteboard::WBHistoryInData& data, WBHistoryCallback onComplete);
  void WhiteboardGetHistory(const SessionAddress& at, const whiteboard::WBHistoryInData& data,
                            WBHistoryCallback onComplete);

  // --- Word-chain game ---
  void MasterGet(TextCallback onComplete);
  void MasterGet(const SessionAddress& at, TextCallback onComplete);
  void StartGame(int32_t drawTime, int32_t inputTime, int32_t questionNum, TextCallback onComplete);
  void StartGame(const SessionAddress& at, int32_t drawTime, int32_t inputTime, int32_t questionNum,
                 TextCallback onComplete);
  // Samples: anything with x and y (the pixel canvas's PixelData).
  template <class Sample>
  void LoomletEventAdd(int32_t order, const std::vector<Sample>& dataArray,
                       TextCallback onComplete) {
    // Unlike the other sample senders, this one carries the order beside the samples, so the
    // caller has to pass the order the strokes belong to.
    LoomletEventAdd(CurrentSession(), order, dataArray, std::move(onComplete));
  }
  template <class Sample>
  void LoomletEventAdd(const SessionAddress& at, int32_t order,
                       const std::vector<Sample>& dataArray, TextCallback onComplete) {
    // Written by hand, so a sample needs only x and y and no ToCompactJson: the points (1,2) and
    // (3,4) give [{"x":1,"y":2},{"x":3,"y":4}].
    std::string data = "[";
    for (size_t i = 0; i < dataArray.size(); ++i) {
      // The comma goes before each element except the first, because JSON allows none after the
      // last.
      if (i) data += ",";
      data += "{\"x\":" + std::to_string(dataArray[i].x) +
              ",\"y\":" + std::to_string(dataArray[i].y) + "}";
    }
    data += "]";
    // An empty vector arrives here as "[]" and is still sent.
    LoomletEvent(at, "LoomletEvent::Add", order, data, std::move(onComplete));
  }
  void LoomletEventClear(int32_t order, TextCallback onComplete);
  void LoomletEventClear(const SessionAddress& at, int32_t order, TextCallback onComplete);
  void LoomletEventUndo(int32_t order, TextCallback onComplete);
  void LoomletEventUndo(const SessionAddress& at, int32_t order, TextCallback onComplete);
  void EndTextInput(const std::string& text, int32_t order, TextCallback onComplete);
  void EndTextInput(const SessionAddress& at, const std::string& text, int32_t order,
                    TextCallback onComplete);
  void GetLoomLetHistory(TextCallback onComplete);
  void GetLoomLetHistory(const SessionAddress& at, TextCallback onComplete);
  void GameQuit(TextCallback onComplete);
  void GameQuit(const SessionAddress& at, TextCallback onComplete);

  // --- Barrel game ---
  void ZBKCreate(const std::string& data, NetworkCallback onComplete);
  void ZBKSelectHole(int32_t holeID, NetworkCallback onComplete);
  void ZBKStartStabbing(int32_t holeID, int32_t swordID, NetworkCallback onComplete);
  void ZBKCancelStabbing(NetworkCallback onComplete);
  void ZBKStopStabbing(NetworkCallback onComplete);
  void ZBKSendGameData(zorbek::NetworkDataType type, const std::string& data,
                       NetworkCallback onComplete);
  static Json ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType networkDataType,
                                          const std::optional<Json>& data);
  static Json ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType networkDataType,
                                          std::string_view data);
  // Counterpart of GetZBKNetworkDataTypeByChannel: a channel named here has to be known there too,
  // or a message on it would be read as None.
  static std::string GetZBKChannelByNetworkDataType(zorbek::NetworkDataType type);
  // None for a channel that names no value.
  static zorbek::NetworkDataType GetZBKNetworkDataTypeByChannel(std::string_view channel);
  void ZBKMasterGet(int32_t versionTimeStamp, TextCallback onComplete);
  static Json createJsonObjectForServer(zorbek::NetworkDataType type);

  // --- Roulette ---
  void RLTRequestGameData(NetworkCallback onComplete);
  void RLTSendGameData(const std::string& data, NetworkCallback onComplete);
  void RLTAddItem(int32_t id, NetworkCallback onComplete);
  void RLTRemoveItem(int32_t id, NetworkCallback onComplete);
  // Item: the roulette's RLTSettingData::ItemData (id, ratio, text, colorID).
  template <class Item>
  void RLTEditItem(const Item& itemData, NetworkCallback onComplete) {
    // Json keeps insertion order, so the item goes out in the order of these lines, for example
    // {"id":4,"ratio":2,"text":"tea","colorID":1}. The names are the keys on the wire and must not
    // follow a rename of the C++ members.
    Json item = Json::object();
    item["id"] = itemData.id;
    item["ratio"] = itemData.ratio;
    item["text"] = itemData.text;
    item["colorID"] = itemData.colorID;
    // The roulette enum as first argument selects the roulette envelope among the overloads of
    // this name; the item becomes the message, and SendCommand gets the finished envelope.
    SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::EditItem, item),
                std::move(onComplete));
  }
  void RLTRuleDecision(const std::string& data, NetworkCallback onComplete);
  void RLTRouletteStart(const std::string& data, NetworkCallback onComplete);
  void RLTEditRule(const std::string& data, NetworkCallback onComplete);
  // Shares its name with no other enum's builder: the martial and zorbek ones carry a prefix, so a
  // wrong enum type fails to compile instead of building a foreign envelope.
  static Json CreateGeneralAPIBaseJson(roulette::NetworkDataType networkDataType,
                                       const std::optional<Json>& data);
  static Json CreateGeneralAPIBaseJson(roulette::NetworkDataType networkDataType,
                                       std::string_view data);

 private:
  // {game: {members in order}}: the body of a game's request.
  static Json Body(const char* game, std::initializer_list<std::pair<const char*, Json>> members);

  // A param for url with the standard headers.
  NetworkParam Param(std::string url, platform::HttpMethod method, bool isJson,
                     std::string data = {}) const;
  // The form without an address ends here too, after filling in CurrentSession(). Pass isJson as
  // true whenever data is JSON, since that flag alone adds the Content-Type header; the text
  // itself is not examined.
  NetworkParam Param(const SessionAddress& at, std::string url, platform::HttpMethod method,
                     bool isJson, std::string data = {}) const;
  // The server is a separate argument because SessionAddress holds ids and credentials but no
  // host. Being static, it reads no member and depends on its arguments alone.
  static std::string SessionURL(const SessionAddress& at, const std::string& server);
  // Takes the address, so that an event for a passed session goes to that session even when the
  // current one differs.
  std::string WhiteboardEventsURL(const SessionAddress& at) const;
  // Message of a command from a text: the text parsed (null when empty or unreadable), or,
  // when `noneWhenEmpty`, no message for an empty text.
  static std::optional<Json> MessageFromText(std::string_view text, bool noneWhenEmpty);
  // Expects a finished envelope from one of the builders; RLTEditItem shows the whole path from
  // item to envelope to command.
  void SendCommand(const Json& envelope, NetworkCallback onComplete);
  // Shows the shield, sends, hides it on completion and then calls back.
  void Shielded(InputShield& shield, NetworkParam param, NetworkCallback onComplete);

  // Samples arrive as JSON text already, so this sender is no template and its body can stay out
  // of the header.
  void DrawingQuizEvent(const SessionAddress& at, const std::string& type, const std::string& data,
                        bool dummy, DQEventCallback onComplete, const std::string& requestKey = {});
  // The url is passed beside the address because the targets differ: adding uses the events URL,
  // unifying the same URL with an event id behind it.
  void WhiteboardEvent(const SessionAddress& at, platform::HttpMethod method, std::string url,
                       const std::string& type, const std::string& data,
                       WBEventStatusCallback onComplete, const std::string& requestKey = {});
  // Lets a callback that takes only the event be used where the sender expects one that also takes
  // the status.
  static WBEventStatusCallback DropStatus(WBEventCallback cb);
  void LoomletEvent(const SessionAddress& at, const std::string& type, int32_t order,
                    const std::string& data, TextCallback onComplete);

  // Adds only brackets and commas around what the samples write themselves: samples A and B give
  // [A,B], and no samples give [].
  template <class Sample>
  static std::string JoinCompact(const std::vector<Sample>& samples) {
    std::string out = "[";
    for (size_t i = 0; i < samples.size(); ++i) {
      if (i) out += ",";
      // Appended unchecked, so ToCompactJson must return one complete JSON value; a broken sample
      // would make the whole array unreadable.
      out += samples[i].ToCompactJson();
    }
    return out + "]";
  }

  std::string _server;
  std::string _wsEndpoint;
  // Sent as the bearer token and used by LogMasked to find what to mask, so a token replaced by
  // SetToken is no longer masked there. Network masks its own log lines with the token in its
  // headers.
  std::string _token;
  std::string _deviceID;
  std::string _platform;
  std::string _version;
  std::string _language;
  int32_t _chatGroupID = 0;
  int32_t _chatGroupRoomID = 0;
  int32_t _chatGroupRoomSessionID = 0;
  int32_t _chatGroupRoomSessionUserID = 0;
  int32_t _dqLocalEventCount = 0;
  InputShield _quorvelShield;
  InputShield _workTimerShield;
};
