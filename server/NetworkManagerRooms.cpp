// Chat groups, rooms, sessions and pictures: what the stand-alone harness and debug menus ask.
#include <cctype>
#include <string_view>

#include "engine/Json.h"
#include "engine/Log.h"
#include "server/NetworkManager.h"
#include "server/NetworkTextureDownload.h"

using platform::HttpMethod;

namespace {

// A record read from a reply object; nothing for an empty or unreadable reply.
template <class T>
std::optional<T> ReadRecord(const std::string& text) {
  // A reply that parses but is not an object, such as [] or 5, counts as unreadable too, because
  // from_json expects named members.
  auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  // Value-initialised so that plain members which from_json leaves untouched do not hold garbage.
  T record{};
  from_json(*parsed, record);
  return record;
}

// The first element of "errors" as text (a string as it stands, anything else as JSON).
std::string FirstError(const nlohmann::json& errors) {
  // ["full","late"] gives full, and [{"code":3}] gives that object as JSON. An empty array has no
  // front element, so it falls through and is dumped whole.
  if (errors.is_array() && !errors.empty()) {
    const auto& first = errors.front();
    return first.is_string() ? first.get<std::string>() : engine::json::Dump(first);
  }
  return errors.is_string() ? errors.get<std::string>() : engine::json::Dump(errors);
}

// Shared stem of the room requests, without a trailing slash: group 4 and room 9 give server +
// "/v1/chat_groups/4/chat_group_rooms/9". Callers append a path that starts with a slash.
std::string RoomURL(const std::string& server, int32_t group, int32_t room) {
  return server + "/v1/chat_groups/" + std::to_string(group) + "/chat_group_rooms/" +
         std::to_string(room);
}

// Every given id is among the users (each listed user counts once per match).
template <class Users>
bool HasAllUsers(const Users& users, const std::vector<int32_t>& ids) {
  // With ids {3,5}, users 3, 5 and 8 count 2 and pass, while users 3 and 8 count 1 and fail. An
  // empty ids list matches everything. The ids should be distinct: {3,3} asks for a count of 2.
  size_t count = 0;
  for (const auto& u : users)
    if (std::find(ids.begin(), ids.end(), u.id) != ids.end()) ++count;
  return count >= ids.size();
}

// Query text with everything but unreserved characters percent-encoded.
std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because std::isalnum is undefined for negative values other than EOF and because the
  // shift below must give an index from 0 to 15. Bytes are encoded one at a time, so a multi-byte
  // UTF-8 character becomes several escapes.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High half first, then low half: a space is 0x20 and becomes %20, a slash is 0x2F and
      // becomes %2F.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

// Asks for the list from offset 0 and delivers it as a record, or nothing when the reply is not a
// JSON object.
void NetworkManager::GetChatGroupData(
    std::function<void(const std::optional<NetChatGroupDataArray>&)> callback) {
  RequestCore(Param(_server + "/v2/chat_groups?type=newer&offset=0", HttpMethod::Get, false),
              TextCallback([callback](const std::string& text) {
                LogMasked("<color=cyan>[GetChatGroupData]</color>:" + text);
                if (callback) callback(ReadRecord<NetChatGroupDataArray>(text));
              }));
}

// Delivers the whole room list of a group; the overload that takes user ids searches the same list
// for one room. The URL is captured only so that a failed read can be logged with the address it
// came from.
void NetworkManager::GetChatGroupRoomID(
    int32_t chatGroupId,
    std::function<void(const std::optional<NetChatGroupRoomDataArray>&)> callback) {
  std::string url =
      _server + "/v1/chat_groups/" + std::to_string(chatGroupId) + "/chat_group_rooms";
  RequestCore(
      Param(url, HttpMethod::Get, false), TextCallback([callback, url](const std::string& text) {
        auto record = ReadRecord<NetChatGroupRoomDataArray>(text);
        if (!record)
          LogMasked("<color=yellow>Error GetChatGroupRoomID</color> in:" + url + " out:" + text);
        if (callback) callback(record);
      }));
}

// Short form for the session the manager is in now. The other pairs below follow the same pattern:
// the overload with a SessionAddress does the work and can address another session.
void NetworkManager::JoinRoom(JoinRoomCallback callback) {
  JoinRoom(CurrentSession(), std::move(callback));
}

// Posts without a body, since group and room are in the path. The address is also handed to Param,
// so URL and request parameters describe the same session.
void NetworkManager::JoinRoom(const SessionAddress& at, JoinRoomCallback callback) {
  std::string url = RoomURL(_server, at.chatGroupID, at.chatGroupRoomID) + "/chat_group_room_users";
  LogMasked("<color=cyan>[JoinRoom]</color>:" + url);
  RequestCore(Param(at, url, HttpMethod::Post, false),
              TextCallback([callback](const std::string& text) {
                if (!callback) return;
                auto parsed = engine::json::Parse(text);
                // Three outcomes reach the callback: neither value for an unreadable reply, only
                // the error text for a refusal, only the record for success.
                if (!parsed || !parsed->is_object()) return callback(std::nullopt, std::nullopt);
                // Tested before from_json, because a refusal is a JSON object as well and would
                // otherwise be read as a record. The presence of the key decides, whatever it
                // holds.
                if (auto it = parsed->find("errors"); it != parsed->end())
                  return callback(std::nullopt, FirstError(*it));
                NetJoinRoomData record;
                from_json(*parsed, record);
                callback(record, std::nullopt);
              }));
}

void NetworkManager::JoinSession(int32_t userID, bool isObserver, JoinSessionCallback callback) {
  JoinSession(CurrentSession(), userID, isObserver, std::move(callback));
}

// Adds a user to the session named by the address. Unlike JoinRoom it hands over the raw reply,
// and an error comes along with that reply instead of replacing it.
void NetworkManager::JoinSession(const SessionAddress& at, int32_t userID, bool isObserver,
                                 JoinSessionCallback callback) {
  std::string url = SessionURL(at, _server) + "/chat_group_room_session_users";
  Json inner = Json::object();
  inner["user_id"] = userID;
  // Fixed: a user who joins through this call is never announced as owner. Only the observer flag
  // is the caller's choice.
  inner["is_owner"] = false;
  inner["is_observer"] = isObserver;
  Json body = Json::object();
  body["chat_group_room_session_user"] = inner;
  LogMasked("path: " + url);
  RequestCore(Param(at, url, HttpMethod::Post, true, Compact(body)),
              TextCallback([callback](const std::string& text) {
                if (!callback) return;
                nlohmann::json reply = engine::json::ParseObject(text);
                // Stays empty when the reply has no "errors" member, which is how the callback
                // tells success from refusal.
                std::optional<std::string> error;
                if (auto it = reply.find("errors"); it != reply.end()) error = FirstError(*it);
                callback(reply, error);
              }));
}

void NetworkManager::LeaveRoom(DoneCallback callback) {
  LeaveRoom(CurrentSession(), std::move(callback));
}

// Uses the same URL as JoinRoom; only the HTTP method differs. The reply is ignored, so the
// callback means that the request has ended and says nothing about its result.
void NetworkManager::LeaveRoom(const SessionAddress& at, DoneCallback callback) {
  std::string url = RoomURL(_server, at.chatGroupID, at.chatGroupRoomID) + "/chat_group_room_users";
  LogMasked("<color=cyan>[LeaveRoom]</color>:" + url);
  RequestCore(Param(at, url, HttpMethod::Delete, false),
              TextCallback([callback](const std::string&) {
                if (callback) callback();
              }));
}

void NetworkManager::Reset(int32_t userID, TextCallback callback) {
  SessionAddress at = CurrentSession();
  // A reset concerns a user, not a room, so group and room are cleared while the rest of the
  // current address is kept for Param.
  at.chatGroupID = 0;
  at.chatGroupRoomID = 0;
  Reset(at, userID, std::move(callback));
}

// The path is built from userID alone; the address goes only into the request parameters. The
// reply is passed on as plain text.
void NetworkManager::Reset(const SessionAddress& at, int32_t userID, TextCallback callback) {
  std::string url = _server + "/v1/users/" + std::to_string(userID) + "/reset";
  LogMasked("<color=cyan>[Reset]</color>:" + url);
  RequestCore(Param(at, url, HttpMethod::Get, false),
              TextCallback([callback](const std::string& t) {
                LogMasked("<color=cyan>[reset result]</color>:" + t);
                if (callback) callback(t);
              }));
}

void NetworkManager::GetUserList(
    std::function<void(const std::optional<NetUserListDataArray>&)> callback) {
  GetUserList(CurrentSession(), std::move(callback));
}

// Lists the candidates for a session in the room, so only the group and room of the address enter
// the URL and no session has to exist in it.
void NetworkManager::GetUserList(
    const SessionAddress& at,
    std::function<void(const std::optional<NetUserListDataArray>&)> callback) {
  std::string url =
      RoomURL(_server, at.chatGroupID, at.chatGroupRoomID) + "/chat_group_room_sessions/candidates";
  LogMasked("<color=cyan>[GetUserID]</color>" + url);
  RequestCore(Param(at, url, HttpMethod::Get, false),
              TextCallback([callback](const std::string& text) {
                LogMasked("<color=cyan>[GetUserList out]</color>:" + text);
                if (callback) callback(ReadRecord<NetUserListDataArray>(text));
              }));
}

void NetworkManager::CreateRoomSession(common::Constants::ApplicationID appID,
                                       const std::vector<int32_t>& userIDs,
                                       CreateRoomSessionCallback callback) {
  CreateRoomSession(CurrentSession(), appID, userIDs, std::move(callback));
}

// The new session is created under the room, so the URL is built from group and room only. The
// callback receives the created session's record, or nothing if the reply is not an object.
void NetworkManager::CreateRoomSession(const SessionAddress& at,
                                       common::Constants::ApplicationID appID,
                                       const std::vector<int32_t>& userIDs,
                                       CreateRoomSessionCallback callback) {
  std::string url =
      RoomURL(_server, at.chatGroupID, at.chatGroupRoomID) + "/chat_group_room_sessions";
  Json inner = Json::object();
  inner["app_type"] = "internal";
  inner["app_id"] = static_cast<int32_t>(appID);
  // The vector becomes a JSON array: application 2 with users 7 and 9 sends "app_id":2 and
  // "user_ids":[7,9] beside the fixed "app_type".
  inner["user_ids"] = userIDs;
  Json body = Json::object();
  body["chat_group_room_session"] = inner;
  // Serialised once, so the logged text and the sent body come from the same string.
  std::string text = Compact(body);
  LogMasked("<color=cyan>[CreateRoomSession in]</color>:" + text);
  RequestCore(Param(at, url, HttpMethod::Post, true, text),
              TextCallback([callback](const std::string& reply) {
                LogMasked("<color=cyan>[CreateRoomSession out]</color>:" + reply);
                if (callback) callback(ReadRecord<KestronaChatRoomSessionDataAll>(reply));
              }));
}

void NetworkManager::CloseRoomSession(TextCallback callback) {
  CloseRoomSession(CurrentSession(), std::move(callback));
}

void NetworkManager::CloseRoomSession(const SessionAddress& at, TextCallback callback) {
  // Without the local user's entry id the request would address entry 0, somebody else's or
  // nobody's: send nothing and answer as a failed request does.
  if (_chatGroupRoomSessionUserID <= 0) {
    // On this path the callback runs before the method returns, not later from a reply, so a
    // caller must have its own state ready before calling.
    engine::Log::Warning("CloseRoomSession: no session user id is known; nothing sent");
    if (callback) callback(std::string());
    return;
  }
  // Deletes one user's entry, not the session. The entry id comes from the manager and not from
  // the address, so the address must be the session that id belongs to.
  RequestCore(Param(at,
                    SessionURL(at, _server) + "/chat_group_room_session_users/" +
                        std::to_string(_chatGroupRoomSessionUserID),
                    HttpMethod::Delete, false),
              std::move(callback));
}

void NetworkManager::CloseRoomSessions(TextCallback callback) {
  CloseRoomSessions(CurrentSession(), std::move(callback));
}

// Deletes the session address itself, without a user entry in the path. It therefore needs no
// session user id and has no early exit like CloseRoomSession.
void NetworkManager::CloseRoomSessions(const SessionAddress& at, TextCallback callback) {
  RequestCore(Param(at, SessionURL(at, _server), HttpMethod::Delete, false), std::move(callback));
}

// The request does not mention the users: the group list is fetched and filtered here. Each group
// holding all the given users is reported, in reply order.
void NetworkManager::GetChatGroupID(const std::vector<int32_t>& userIDs,
                                    std::function<void(const std::vector<int32_t>&)> callback) {
  RequestCore(Param(_server + "/v1/chat_groups", HttpMethod::Get, false),
              TextCallback([callback, userIDs](const std::string& text) {
                LogMasked("<color=cyan>[GetChatGroupID]</color>:" + text);
                std::vector<int32_t> ids;
                // An unreadable reply skips the loop, so the callback gets an empty list, the same
                // as when no group matches.
                if (auto record = ReadRecord<NetChatGroupDataArray>(text))
                  for (const auto& group : record->chat_groups)
                    if (HasAllUsers(group.users, userIDs)) {
                      LogMasked("group id:" + std::to_string(group.id));
                      ids.push_back(group.id);
                    }
                if (callback) callback(ids);
              }));
}

// Fetches the rooms of one group and picks a room by its users. Unlike GetChatGroupID it reports a
// single id.
void NetworkManager::GetChatGroupRoomID(int32_t chatGroupId, const std::vector<int32_t>& userIDs,
                                        std::function<void(int32_t)> callback) {
  std::string url =
      _server + "/v1/chat_groups/" + std::to_string(chatGroupId) + "/chat_group_rooms";
  RequestCore(Param(url, HttpMethod::Get, false),
              TextCallback([callback, userIDs](const std::string& text) {
                LogMasked("<color=cyan>[GetChatGroupRoomID]</color>:" + text);
                // Stays -1 when the reply is unreadable or no room matches; the callback cannot
                // tell the two apart.
                int32_t found = -1;
                if (auto record = ReadRecord<NetChatGroupRoomDataArray>(text))
                  for (const auto& room : record->chat_group_rooms)
                    if (HasAllUsers(room.users, userIDs)) {
                      LogMasked("room id:" + std::to_string(room.id));
                      found = room.id;
                      // The first match wins, so the order of rooms in the reply decides when
                      // several contain all the users.
                      break;
                    }
                if (callback) callback(found);
              }));
}

void NetworkManager::DownLoadTexture2D(const KestronaUserData& userData,
                                       TextureCallback onComplete) {
  DownLoadTexture2D(userData.user_image, std::move(onComplete));
}

// Pictures go through their own downloader instead of RequestCore, so no Param is built and the
// URL is handed over as it stands.
void NetworkManager::DownLoadTexture2D(const std::string& url, TextureCallback onComplete) {
  NetworkTextureDownload::Create()->Send(url, std::move(onComplete));
}

void NetworkManager::RoomTicket(const std::string& appId,
                                std::function<void(std::string)> callback) {
  RoomTicket(CurrentSession(), appId, std::move(callback));
}

// Takes the NetworkCallback form because it needs the result code as well as the text. The
// callback gets the ticket, or an empty string for any failure.
void NetworkManager::RoomTicket(const SessionAddress& at, const std::string& appId,
                                std::function<void(std::string)> callback) {
  // Encoded because the id becomes part of a query: "a&b" must go out as a%26b, or the part after
  // the ampersand would be read as another parameter.
  std::string url = SessionURL(at, _server) + "/room_ticket?app_id=" + UrlEncode(appId);
  RequestCore(Param(at, url, HttpMethod::Get, false),
              NetworkCallback([callback](const std::shared_ptr<Network>& network) {
                if (!callback) return;
                std::string ticket;
                if (network->ResultCode() == Network::NetworkResultCode::Success) {
                  auto parsed = engine::json::Parse(network->DataAsText());
                  // The order matters: operator[] with a key throws on an array or a number, so
                  // is_object comes first. For a missing key it inserts null, which is_string then
                  // rejects.
                  if (parsed && parsed->is_object() && (*parsed)["ticket"].is_string())
                    ticket = (*parsed)["ticket"].get<std::string>();
                }
                // Logs only the outcome, not the ticket text, and must come before the move below
                // empties the string.
                engine::Log::Info(ticket.empty() ? "RoomTicket: refused" : "RoomTicket: issued");
                callback(std::move(ticket));
              }));
}
