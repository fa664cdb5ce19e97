/*
 * Builds and sends the game server's requests from the stored address, credentials and session
 * ids, which must be set beforehand. URL, headers and body are joined into a NetworkParam,
 * RequestCore wraps the caller's callback to fit Network, and a fresh Network object does the
 * sending. The wrappers differ in what they hand back: the text, the text with its status, or the
 * Network itself after its JSON members have been judged. Shielded puts an input shield around the
 * last kind.
 */
#include "server/NetworkManager.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"

using platform::HttpMethod;

void NetworkManager::Init(std::string server, std::string token, std::string device_id,
                          std::string platform, std::string version, std::string language) {
  _server = std::move(server);
  _token = std::move(token);
  _deviceID = std::move(device_id);
  _platform = std::move(platform);
  _version = std::move(version);
  _language = std::move(language);
}

bool NetworkManager::IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

// Group 3, room 7 and session 12 give server +
// "/v1/chat_groups/3/chat_group_rooms/7/chat_group_room_sessions/12".
std::string NetworkManager::SessionURL(const SessionAddress& at, const std::string& server) {
  return server + "/v1/chat_groups/" + std::to_string(at.chatGroupID) + "/chat_group_rooms/" +
         std::to_string(at.chatGroupRoomID) + "/chat_group_room_sessions/" +
         std::to_string(at.chatGroupRoomSessionID);
}

std::string NetworkManager::BaseURL() const { return SessionURL(CurrentSession(), _server); }

// Returns copies, so a request built from them is not affected when the ids or the token change
// later.
NetworkManager::SessionAddress NetworkManager::CurrentSession() const {
  return SessionAddress{_chatGroupID, _chatGroupRoomID, _chatGroupRoomSessionID, _token, _deviceID};
}

// Empty platform, version and language are left out, while Authorization and X-Device-Id are added
// even when their values are empty.
NetworkHeaders NetworkManager::createHeaderBase(const std::string& token,
                                                const std::string& deviceId, bool isJson) const {
  NetworkHeaders h;
  h.Add("Authorization", "Bearer " + token);
  h.Add("X-Device-Id", deviceId);
  if (!_platform.empty()) h.Add("X-Client-Platform", _platform);
  if (!_version.empty()) h.Add("X-App-Version", _version);
  if (!_language.empty()) h.Add("Accept-Language", _language);
  if (isJson) h.Add("Content-Type", "application/json");
  return h;
}

// Differs from createHeaderBase in asking for JSON with Accept and declaring no Content-Type.
NetworkHeaders NetworkManager::createGeneralAPIHeaderBase(const std::string& token,
                                                          const std::string& deviceId) const {
  NetworkHeaders h;
  h.Add("Accept", "application/json");
  h.Add("Authorization", "Bearer " + token);
  h.Add("X-Device-Id", deviceId);
  if (!_platform.empty()) h.Add("X-Client-Platform", _platform);
  if (!_version.empty()) h.Add("X-App-Version", _version);
  if (!_language.empty()) h.Add("Accept-Language", _language);
  return h;
}

NetworkParam NetworkManager::Param(std::string url, HttpMethod method, bool isJson,
                                   std::string data) const {
  return Param(CurrentSession(), std::move(url), method, isJson, std::move(data));
}

NetworkParam NetworkManager::Param(const SessionAddress& at, std::string url, HttpMethod method,
                                   bool isJson, std::string data) const {
  NetworkParam p;
  p.url = std::move(url);
  p.httpMethods = method;
  p.header = createHeaderBase(at.token, at.deviceID, isJson);
  p.data = std::move(data);
  return p;
}

std::string NetworkManager::Compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void NetworkManager::LogMasked(const std::string& text) {
  NetworkManager* n = Instance();
  engine::Log::Info(n ? Network::Scrub(text, n->_token) : text);
}

// Without a callback adapt stays empty, which Network::Finish accepts; wrapping an empty function
// would throw when called.
void NetworkManager::RequestCore(NetworkParam param, TextCallback onComplete) {
  Network::Callback adapt;
  if (onComplete)
    adapt = [cb = std::move(onComplete)](const std::shared_ptr<Network>& n) {
      cb(n->DataAsText());
    };
  // No reference is kept here: the running attempt holds the Network until it ends.
  Network::Create()->Send(std::move(param), std::move(adapt));
}

void NetworkManager::RequestCore(NetworkParam param, TextStatusCallback onComplete) {
  Network::Callback adapt;
  if (onComplete)
    adapt = [cb = std::move(onComplete)](const std::shared_ptr<Network>& n) {
      cb(n->DataAsText(), n->StatusCode());
    };
  Network::Create()->Send(std::move(param), std::move(adapt));
}

void NetworkManager::RequestCore(NetworkParam param, NetworkCallback onComplete) {
  Network::Callback adapt;
  if (onComplete)
    adapt = [cb = std::move(onComplete)](const std::shared_ptr<Network>& n) {
      nlohmann::json reply = engine::json::ParseObject(n->DataAsText());
      engine::Log::Info(n->Masked("DataAsText:" + n->DataAsText()));
      // The members judge a reply the server accepted; an HTTP error status stays an error
      // whatever its body says.
      if (n->ResultCode() == Network::NetworkResultCode::Success) {
        // The order decides mixed replies: "message" wins over "ok", and "ok" over "errors". So
        // {"message":"x","ok":false} stays a success, {"ok":true,"errors":[]} is one too, and
        // {"ok":1} is an error because the value is not a boolean.
        if (reply.contains("message")) {
          n->SetResultCode(Network::NetworkResultCode::Success);
        } else if (auto it = reply.find("ok"); it != reply.end()) {
          n->SetResultCode(it->is_boolean() && it->get<bool>() ? Network::NetworkResultCode::Success
                                                               : Network::NetworkResultCode::Error);
        } else if (reply.contains("errors")) {
          n->SetResultCode(Network::NetworkResultCode::Error);
        }
      }
      cb(n);
    };
  Network::Create()->Send(std::move(param), std::move(adapt));
}

void NetworkManager::UpdateWebSocketEndPoint(DoneCallback onComplete) {
  UpdateWebSocketEndPoint(_token, _deviceID, std::move(onComplete));
}

void NetworkManager::UpdateWebSocketEndPoint(const std::string& token, const std::string& deviceId,
                                             DoneCallback onComplete) {
  NetworkParam p;
  p.url = _server + "/websocket_endpoint";
  p.header = createHeaderBase(token, deviceId, false);
  // The reply may arrive after the manager is gone, so the callback tests this reference before it
  // touches a member.
  engine::Ref<NetworkManager> self(this);
  // The token is captured by value, so the log line masks the one this request was sent with, even
  // if the stored one has changed.
  RequestCore(std::move(p), TextCallback([self, token, onComplete](const std::string& text) {
                if (!self) return;
                auto reply = engine::json::ParseObject(text);
                auto it = reply.find("endpoint");
                if (it == reply.end() || !it->is_string() || it->get<std::string>().empty()) {
                  // Start-up waits on the endpoint: without one it stays where it is.
                  engine::Log::Error("WebSocket EndPoint missing in the reply");
                  return;
                }
                self->_wsEndpoint = it->get<std::string>();
                engine::Log::Info(Network::Scrub("WebSocket EndPoint:" + self->_wsEndpoint, token));
                if (onComplete) onComplete();
              }));
}

// Stops at the room level: the URL ends in chat_group_room_users and needs the group and room ids
// but no session id.
void NetworkManager::GetChatRoomSessionID(TextCallback onComplete) {
  RequestCore(
      Param(_server + "/v1/chat_groups/" + std::to_string(_chatGroupID) + "/chat_group_rooms/" +
                std::to_string(_chatGroupRoomID) + "/chat_group_room_users",
            HttpMethod::Get, false),
      std::move(onComplete));
}

// With noneWhenEmpty, an empty or unreadable text gives no message at all; without it, both give a
// JSON null. The text "null" parses normally and gives a JSON null either way.
std::optional<NetworkManager::Json> NetworkManager::MessageFromText(std::string_view text,
                                                                    bool noneWhenEmpty) {
  if (text.empty()) {
    if (noneWhenEmpty) return std::nullopt;
    return Json(nullptr);
  }
  // With exceptions off, the parser reports bad input as a discarded value, which has to be tested
  // before use.
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    engine::Log::Warning("Command message is not JSON: " + std::string(text));
    return noneWhenEmpty ? std::nullopt : std::optional<Json>(Json(nullptr));
  }
  return parsed;
}

void NetworkManager::Shielded(InputShield& shield, NetworkParam param, NetworkCallback onComplete) {
  // An observer sends nothing: the shield stays down and onComplete is not called, so a caller
  // must not wait for it.
  if (IsObserver()) return;
  if (shield.show) shield.show();
  // Copied, so that the hide function belonging to this show is called even if the shield's
  // functions are replaced meanwhile.
  auto hide = shield.hide;
  RequestCore(
      std::move(param),
      NetworkCallback([hide, cb = std::move(onComplete)](const std::shared_ptr<Network>& n) {
        // Hidden before the callback runs, so a callback that starts another shielded request
        // leaves the shield up.
        if (hide) hide();
        if (cb) cb(n);
      }));
}

// Body("g", {{"b", 1}, {"a", 2}}) gives {"g":{"b":1,"a":2}}; a key listed twice keeps its first
// place and takes the last value.
NetworkManager::Json NetworkManager::Body(
    const char* game, std::initializer_list<std::pair<const char*, Json>> members) {
  Json inner = Json::object();
  for (auto& [k, v] : members) inner[k] = v;
  Json body = Json::object();
  body[game] = std::move(inner);
  return body;
}
