// Requests of the voting game, the work timer, the whiteboard and the word-chain game.
#include "engine/Json.h"
#include "engine/Log.h"
#include "server/NetworkManager.h"
#include "server/loomlet/WsLoomletEventInData.h"
#include "server/whiteboard/WsWhiteboardEventInData.h"

using platform::HttpMethod;

// --- Voting game ---

void NetworkManager::QuorvelMasterGet(int32_t versionTimeStamp, TextCallback onComplete) {
  // The version goes into the query as plain decimal, so 1200 asks for /master?version=1200. A
  // zero or negative stamp is not filtered here and is sent as it stands.
  RequestCore(Param(QVBaseURL() + "/master?version=" + std::to_string(versionTimeStamp),
                    HttpMethod::Get, false),
              std::move(onComplete));
}

void NetworkManager::QuorvelReady(TextCallback onComplete) {
  // For an observer the call ends here: nothing is sent and onComplete is never run, so a caller
  // must not hold up a screen or a queue waiting for it.
  if (IsObserver()) return;
  RequestCore(Param(QVBaseURL() + "/ready", HttpMethod::Patch, false), std::move(onComplete));
}

void NetworkManager::QuorvelRestart(TextCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(QVBaseURL() + "/restart", HttpMethod::Patch, false), std::move(onComplete));
}

// Create, vote, confirm, next and the past-results pair hand Shielded the same _quorvelShield,
// whereas ready, restart and the reads go straight to RequestCore. Keep that split in mind when
// adding a request to the voting game.
void NetworkManager::QuorvelCreate(NetworkCallback onComplete) {
  Shielded(_quorvelShield, Param(QVBaseURL(), HttpMethod::Post, true), std::move(onComplete));
}

void NetworkManager::QuorvelVote(int32_t userID, NetworkCallback onComplete) {
  // The body carries the userID it was given and nothing else. There is no fallback to the current
  // user's id, so the caller must pass the right one.
  Json body = Body("quorvel", {{"user_id", userID}});
  Shielded(_quorvelShield, Param(QVBaseURL() + "/vote", HttpMethod::Patch, true, Compact(body)),
           std::move(onComplete));
}

void NetworkManager::QuorvelConfirmResult(NetworkCallback onComplete) {
  Shielded(_quorvelShield, Param(QVBaseURL() + "/confirm_result", HttpMethod::Patch, false),
           std::move(onComplete));
}

// The order is part of the path, so 3 gives /next/3. The request thereby names the step it belongs
// to instead of just asking to move on.
void NetworkManager::QuorvelNext(int32_t order, NetworkCallback onComplete) {
  Shielded(_quorvelShield,
           Param(QVBaseURL() + "/next/" + std::to_string(order), HttpMethod::Patch, false),
           std::move(onComplete));
}

void NetworkManager::QuorvelFinishConfirmResult(NetworkCallback onComplete) {
  Shielded(_quorvelShield, Param(QVBaseURL() + "/finish_confirm_result", HttpMethod::Patch, false),
           std::move(onComplete));
}

// Uses the same URL as QuorvelCreate; only the method, Get here and Post there, tells reading the
// game from creating it.
void NetworkManager::QuorvelGetInfo(NetworkCallback onComplete) {
  RequestCore(Param(QVBaseURL(), HttpMethod::Get, false), std::move(onComplete));
}

// Opening and closing have a path each rather than one toggle, so a request states the wanted
// result whatever the current state is.
void NetworkManager::QuorvelPastVotingResultsOpen(NetworkCallback onComplete) {
  Shielded(_quorvelShield,
           Param(QVBaseURL() + "/past_voting_results_open", HttpMethod::Patch, false),
           std::move(onComplete));
}

void NetworkManager::QuorvelPastVotingResultsClose(NetworkCallback onComplete) {
  Shielded(_quorvelShield,
           Param(QVBaseURL() + "/past_voting_results_close", HttpMethod::Patch, false),
           std::move(onComplete));
}

// --- Work timer ---

void NetworkManager::WorkTimerMasterGet(int32_t versionTimeStamp, TextCallback onComplete) {
  RequestCore(Param(WTBaseURL() + "/master?version=" + std::to_string(versionTimeStamp),
                    HttpMethod::Get, false),
              std::move(onComplete));
}

void NetworkManager::WorkTimerGetInfo(NetworkCallback onComplete) {
  RequestCore(Param(WTBaseURL(), HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::WorkTimerStartTimer(int32_t workTime, int32_t restTime,
                                         NetworkCallback onComplete) {
  // Both times are sent unchanged, with no unit conversion or range check, so they must already be
  // in the unit the server expects.
  Json body = Body("work_timer", {{"work_time", workTime}, {"rest_time", restTime}});
  // The timer's changes share _workTimerShield, which is separate from the shield of the voting
  // game.
  Shielded(_workTimerShield,
           Param(WTBaseURL() + "/timer_start", HttpMethod::Patch, true, Compact(body)),
           std::move(onComplete));
}

// Stop, restart and end send no body. The path alone says what happens to the timer, so it has to
// match the server's route exactly.
void NetworkManager::WorkTimerStopTimer(NetworkCallback onComplete) {
  Shielded(_workTimerShield, Param(WTBaseURL() + "/timer_stop", HttpMethod::Patch, true),
           std::move(onComplete));
}

void NetworkManager::WorkTimerRestartTimer(NetworkCallback onComplete) {
  Shielded(_workTimerShield, Param(WTBaseURL() + "/timer_restart", HttpMethod::Patch, true),
           std::move(onComplete));
}

void NetworkManager::WorkTimerSetComment(int32_t userID, const std::string& comment,
                                         NetworkCallback onComplete) {
  // Putting the comment in a Json value, not joining strings by hand, lets quotes and line breaks
  // in user text be escaped when the body is written. Its length is not limited here.
  Json body = Body("work_timer", {{"user_id", userID}, {"comment", comment}});
  Shielded(_workTimerShield,
           Param(WTBaseURL() + "/set_comment", HttpMethod::Patch, true, Compact(body)),
           std::move(onComplete));
}

void NetworkManager::WorkTimerEndTimer(NetworkCallback onComplete) {
  Shielded(_workTimerShield, Param(WTBaseURL() + "/timer_end", HttpMethod::Patch, true),
           std::move(onComplete));
}

// --- Whiteboard ---

std::string NetworkManager::WhiteboardEventsURL(const SessionAddress& at) const {
  // The address comes from the argument, not from the current session. A caller must give the same
  // address here and to WhiteboardEvent, which uses it again for the request's Param.
  return SessionURL(at, _server) + "/whiteboard/whiteboard_events";
}

// Sends one event and turns the text reply back into an event for onComplete. The status is passed
// on as received, even when the reply could not be read, so a callback that cares about failure
// has to look at it.
void NetworkManager::WhiteboardEvent(const SessionAddress& at, HttpMethod method, std::string url,
                                     const std::string& type, const std::string& data,
                                     WBEventStatusCallback onComplete,
                                     const std::string& requestKey) {
  whiteboard::WsWhiteboardEventInData send;
  send.whiteboard_event.type = type;
  send.whiteboard_event.data = data;
  Json body = send;
  NetworkParam param = Param(at, std::move(url), method, true, Compact(body));
  // An empty key adds no header at all, which is how Undo and Clear below send their events.
  if (!requestKey.empty()) param.header.Add(RequestKeyHeader, requestKey);
  RequestCore(std::move(param),
              TextStatusCallback([type, data, onComplete](const std::string& text, int32_t status) {
                // The test sits inside the reply handler, so an event without a callback is still
                // sent.
                if (!onComplete) return;
                // The callers wait for this one answer: without a readable reply it carries
                // the sent event with no id.
                whiteboard::WsWhiteboardEventData received;
                auto reply = engine::json::Parse(text);
                // Valid JSON such as [] or 3 parses but has no fields to read, hence the object
                // test. In that case received keeps its defaults.
                if (reply && reply->is_object()) from_json(*reply, received);
                // These two replace whatever the server echoed, so the callback gets back exactly
                // what was sent and takes just the remaining fields, such as the id, from the
                // reply.
                received.whiteboard_event.type = type;
                received.whiteboard_event.data = data;
                onComplete(received, status);
              }));
}

NetworkManager::WBEventStatusCallback NetworkManager::DropStatus(WBEventCallback cb) {
  // An empty callback must stay empty. A lambda wrapped around it would count as set, pass the
  // test in WhiteboardEvent and then call nothing.
  if (!cb) return {};
  return [cb = std::move(cb)](const whiteboard::WsWhiteboardEventData& d, int32_t) { cb(d); };
}

// The session is looked up at the moment of the call. Code that has to stay with one session
// across several calls should keep its address and use the overload that takes it.
void NetworkManager::WhiteboardEventUndo(int32_t order, WBEventCallback onComplete) {
  WhiteboardEventUndo(CurrentSession(), order, std::move(onComplete));
}

void NetworkManager::WhiteboardEventUndo(const SessionAddress& at, int32_t order,
                                         WBEventCallback onComplete) {
  // The data is JSON held as text: order 7 gives {"order": 7}, with one space after the colon.
  WhiteboardEvent(at, HttpMethod::Post, WhiteboardEventsURL(at), "WhiteboardEvent::Undo",
                  "{\"order\": " + std::to_string(order) + "}", DropStatus(std::move(onComplete)));
}

void NetworkManager::WhiteboardEventClear(WBEventCallback onComplete) {
  WhiteboardEventClear(CurrentSession(), std::move(onComplete));
}

void NetworkManager::WhiteboardEventClear(const SessionAddress& at, WBEventCallback onComplete) {
  WhiteboardEvent(at, HttpMethod::Post, WhiteboardEventsURL(at), "WhiteboardEvent::Clear", "",
                  DropStatus(std::move(onComplete)));
}

void NetworkManager::WhiteboardGetHistory(const whiteboard::WBHistoryInData& data,
                                          WBHistoryCallback onComplete) {
  WhiteboardGetHistory(CurrentSession(), data, std::move(onComplete));
}

void NetworkManager::WhiteboardGetHistory(const SessionAddress& at,
                                          const whiteboard::WBHistoryInData& data,
                                          WBHistoryCallback onComplete) {
  std::string query;
  // A negative id means that bound is not set, while 0 counts as a real id. Ids 5 and 9 give ?5&9,
  // and with both negative the URL simply ends in /whiteboard.
  if (data.start_id >= 0 && data.stop_id >= 0)
    query = "?" + std::to_string(data.start_id) + "&" + std::to_string(data.stop_id);
  else if (data.start_id >= 0)
    query = "?" + std::to_string(data.start_id);
  else if (data.stop_id >= 0)
    query = "?" + std::to_string(data.stop_id);
  RequestCore(Param(at, SessionURL(at, _server) + "/whiteboard" + query, HttpMethod::Get, true),
              TextStatusCallback([onComplete](const std::string& text, int32_t) {
                if (!onComplete) return;
                auto reply = engine::json::Parse(text);
                // The callback gets nullopt when the text is not a JSON object. The status is
                // ignored, so the body alone decides whether there is a history.
                if (!reply || !reply->is_object()) return onComplete(std::nullopt);
                whiteboard::WBHistoryOutData history;
                from_json(*reply, history);
                onComplete(history);
              }));
}

// --- Word-chain game ---

void NetworkManager::MasterGet(TextCallback onComplete) {
  MasterGet(CurrentSession(), std::move(onComplete));
}

// Unlike the voting game and the work timer, this master request sends no version.
void NetworkManager::MasterGet(const SessionAddress& at, TextCallback onComplete) {
  RequestCore(Param(at, SessionURL(at, _server) + "/loomlet/master", HttpMethod::Get, false),
              std::move(onComplete));
}

void NetworkManager::StartGame(int32_t drawTime, int32_t inputTime, int32_t questionNum,
                               TextCallback onComplete) {
  StartGame(CurrentSession(), drawTime, inputTime, questionNum, std::move(onComplete));
}

void NetworkManager::StartGame(const SessionAddress& at, int32_t drawTime, int32_t inputTime,
                               int32_t questionNum, TextCallback onComplete) {
  Json body =
      Body("loomlet",
           {{"draw_time", drawTime}, {"input_time", inputTime}, {"question_num", questionNum}});
  // Starting, reading the history and quitting share the /loomlet URL and differ by method: Post
  // here, Get in GetLoomLetHistory and Delete in GameQuit.
  RequestCore(
      Param(at, SessionURL(at, _server) + "/loomlet", HttpMethod::Post, true, Compact(body)),
      std::move(onComplete));
}

// Common sender of Clear and Undo. In contrast to WhiteboardEvent, the order is a field of its own
// beside data, and the reply reaches the callback as plain text without being parsed here.
void NetworkManager::LoomletEvent(const SessionAddress& at, const std::string& type, int32_t order,
                                  const std::string& data, TextCallback onComplete) {
  loomlet::WsLoomletEventInData send;
  send.loomlet_event.type = type;
  send.loomlet_event.order = order;
  send.loomlet_event.data = data;
  Json body = send;
  RequestCore(Param(at, SessionURL(at, _server) + "/loomlet/loomlet_events", HttpMethod::Post, true,
                    Compact(body)),
              std::move(onComplete));
}

void NetworkManager::LoomletEventClear(int32_t order, TextCallback onComplete) {
  LoomletEventClear(CurrentSession(), order, std::move(onComplete));
}

void NetworkManager::LoomletEventClear(const SessionAddress& at, int32_t order,
                                       TextCallback onComplete) {
  LoomletEvent(at, "LoomletEvent::Clear", order, "", std::move(onComplete));
}

void NetworkManager::LoomletEventUndo(int32_t order, TextCallback onComplete) {
  LoomletEventUndo(CurrentSession(), order, std::move(onComplete));
}

void NetworkManager::LoomletEventUndo(const SessionAddress& at, int32_t order,
                                      TextCallback onComplete) {
  LoomletEvent(at, "LoomletEvent::Undo", order, "", std::move(onComplete));
}

void NetworkManager::EndTextInput(const std::string& text, int32_t order, TextCallback onComplete) {
  EndTextInput(CurrentSession(), text, order, std::move(onComplete));
}

void NetworkManager::EndTextInput(const SessionAddress& at, const std::string& text, int32_t order,
                                  TextCallback onComplete) {
  // The text goes in the body and the order in the path, so order 3 patches
  // /loomlet/loomlet_orders/3. The order is not checked against the running game here.
  Json body = Body("loomlet_order", {{"text", text}});
  RequestCore(
      Param(at, SessionURL(at, _server) + "/loomlet/loomlet_orders/" + std::to_string(order),
            HttpMethod::Patch, true, Compact(body)),
      std::move(onComplete));
}

void NetworkManager::GetLoomLetHistory(TextCallback onComplete) {
  GetLoomLetHistory(CurrentSession(), std::move(onComplete));
}

void NetworkManager::GetLoomLetHistory(const SessionAddress& at, TextCallback onComplete) {
  RequestCore(Param(at, SessionURL(at, _server) + "/loomlet", HttpMethod::Get, false),
              std::move(onComplete));
}

void NetworkManager::GameQuit(TextCallback onComplete) {
  GameQuit(CurrentSession(), std::move(onComplete));
}

void NetworkManager::GameQuit(const SessionAddress& at, TextCallback onComplete) {
  // Delete acts on the whole /loomlet resource of the addressed session and names no order, so it
  // cannot be used to drop a single turn.
  RequestCore(Param(at, SessionURL(at, _server) + "/loomlet", HttpMethod::Delete, false),
              std::move(onComplete));
}
