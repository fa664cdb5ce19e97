// The general command channel and the matching API.
#include <climits>

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/CommonAttribute.h"
#include "server/NetworkManager.h"

using platform::HttpMethod;

// Posts dataJson exactly as given, so the caller must hand over finished JSON text. SendCommand
// and Ready both end here. The parameters are filled in by hand rather than through Param, because
// this request needs the general API header plus two entries of its own.
void NetworkManager::GeneralAPISendCommand(const std::string& dataJson,
                                           NetworkCallback onComplete) {
  NetworkParam p;
  p.url = GeneralBaseURL() + "/commands";
  p.httpMethods = HttpMethod::Post;
  p.data = dataJson;
  // Token and device id are read at the moment of sending, so a command sent before they are set
  // goes out with whatever they hold then.
  p.header = createGeneralAPIHeaderBase(_token, _deviceID);
  p.header.Add("X-App-Library-Id", std::string(AppLibraryId));
  p.header.Add("Content-Type", "application/json");
  RequestCore(std::move(p), std::move(onComplete));
}

void NetworkManager::SendCommand(const Json& envelope, NetworkCallback onComplete) {
  GeneralAPISendCommand(Compact(envelope), std::move(onComplete));
}

// Wraps a message in the nesting the channel commands share. Channel "abc" with data {"id":5}
// becomes {"command":{"payload":{"identifier":{"channel":"abc"},"message":{"id":5}}}}.
NetworkManager::Json NetworkManager::CreateGeneralAPIBaseJson(std::string_view channelStr,
                                                              const std::optional<Json>& data) {
  Json identifier = Json::object();
  identifier["channel"] = std::string(channelStr);
  Json payload = Json::object();
  payload["identifier"] = identifier;
  // Without data the "message" key is left out altogether; data holding a JSON null would still
  // write the key.
  if (data) payload["message"] = *data;
  Json command = Json::object();
  command["payload"] = payload;
  Json envelope = Json::object();
  envelope["command"] = command;
  return envelope;
}

NetworkManager::Json NetworkManager::MARCreateGeneralAPIBaseJson(
    martial::NetworkDataType networkDataType, const std::optional<Json>& data) {
  std::string name(martial::ToString(networkDataType));
  LogMasked("チャンネル:" + name + " NetworkDataType:" + name);
  return CreateGeneralAPIBaseJson(name, data);
}

NetworkManager::Json NetworkManager::MARCreateGeneralAPIBaseJson(
    martial::NetworkDataType networkDataType, std::string_view data) {
  return MARCreateGeneralAPIBaseJson(networkDataType, MessageFromText(data, true));
}

void NetworkManager::GeneralAPIGetInfo(DoneCallback onComplete) {
  engine::Ref<NetworkManager> self(this);
  RequestCore(Param(GeneralBaseURL(), HttpMethod::Get, false),
              TextCallback([self, onComplete](const std::string& text) {
                // The reply can arrive after the manager is gone. In that case nothing is stored
                // and onComplete is not called either.
                if (!self) return;
                auto reply = engine::json::ParseObject(text);
                if (engine::json::GetBool(reply, "ok")) {
                  const nlohmann::json* payload = engine::json::GetMember(reply, "payload");
                  if (payload && payload->is_object()) {
                    // The id is read wide and stored only if it fits: a missing id gives -1 and
                    // 3000000000 exceeds INT32_MAX, and both leave the previous session id in
                    // place.
                    auto id = engine::json::GetInt(*payload, "chat_group_room_session_id", -1);
                    if (id >= 0 && id <= INT32_MAX)
                      self->_chatGroupRoomSessionID = static_cast<int32_t>(id);
                    std::string endpoint = engine::json::GetString(*payload, "websocket_endpoint");
                    // An empty or absent endpoint keeps the one already known.
                    if (!endpoint.empty()) self->_wsEndpoint = endpoint;
                    LogMasked("end_point:" + endpoint);
                  }
                }
                // Runs after a refused or unreadable reply too, so it signals that the request
                // ended, not that the members were updated.
                if (onComplete) onComplete();
              }));
}

// Builds its own envelope because this payload has no identifier or message: version, type and an
// empty game object sit directly under "payload".
void NetworkManager::Ready() {
  Json payload = Json::object();
  payload["version"] = 1;
  payload["type"] = "Ready";
  payload["game"] = Json::object();
  Json command = Json::object();
  command["payload"] = payload;
  Json envelope = Json::object();
  envelope["command"] = command;
  std::string text = Compact(envelope);
  LogMasked("テストだよ " + text);
  GeneralAPISendCommand(text, NetworkCallback{});
}

namespace {
// A reply's record; none for a failed request, whose error body is no record even when it
// parses as an object.
template <class T>
std::function<void(const std::string&, int32_t)> ReadInto(
    std::function<void(const std::optional<T>&)> onComplete) {
  return [onComplete](const std::string& text, int32_t status) {
    if (!onComplete) return;
    // The status is tested before parsing; from_json would otherwise fill a record from an error
    // object.
    if (!Network::IsSuccessStatus(status)) return onComplete(std::nullopt);
    auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed->is_object()) return onComplete(std::nullopt);
    T r;
    from_json(*parsed, r);
    onComplete(r);
  };
}
}  // namespace

void NetworkManager::MatchingGamePreparation(
    std::function<void(const std::optional<MatchingGamePreparationResponse>&)> onComplete) {
  RequestCore(Param(MATBaseURL() + "/preparation", HttpMethod::Get, false),
              TextStatusCallback(ReadInto(std::move(onComplete))));
}

// Hands the reply text on unparsed, unlike the two calls around it, which deliver a record or
// nothing.
void NetworkManager::MatchingGamePlay(TextCallback onComplete) {
  RequestCore(Param(MATBaseURL() + "/play", HttpMethod::Post, false), std::move(onComplete));
}

void NetworkManager::MatchingGameResult(
    common::Constants::MatchingGameResult result,
    std::function<void(const std::optional<MatchingGameResultResponse>&)> onComplete) {
  Json inner = Json::object();
  // A result without a string value is sent as "", so the "result" key is present in every
  // request.
  inner["result"] = common::CommonAttribute::GetStringValue(result).value_or("");
  Json body = Json::object();
  body["matching_game"] = inner;
  RequestCore(Param(MATBaseURL() + "/result", HttpMethod::Post, true, Compact(body)),
              TextStatusCallback(ReadInto(std::move(onComplete))));
}
