/*
 * Turns each operation into a named request with optional JSON data and passes it through one
 * static Send to the world's UnityMessageManager. The reply travels back as a string that usually
 * holds JSON itself; it is parsed into a record and handed to the caller's callback. Two
 * operations can read that text from a packaged file instead and then bypass the bridge. Analytics
 * events use the same Send but take their world from ApplicationDataManager, so they need no
 * instance of this component.
 */
#include "frame/bridge/UnityMessageManagerWrapper.h"

#include <limits>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/Resources.h"
#include "frame/bridge/SecretMask.h"
#include "frame/bridge/UnityMessageManager.h"
#include "frame/debug/DebugMenu.h"

namespace {
// Kept as a service of the world, so the query can be set without an instance of the wrapper. An
// empty function means there is no tapper to ask.
struct AutoTapping {
  std::function<bool()> query;
};

// Marks a request without data; Send also leaves it out of the log line.
const nlohmann::json kNoData = nullptr;

// The record of a reply text, or nullopt (logged) when it is not a JSON object.
template <class T>
std::optional<T> MapReply(const std::string& text, std::string_view what) {
  auto v = engine::json::Parse(text);
  if (!v || !v->is_object()) {
    engine::Log::Error(std::string(what) + ": the reply is not a JSON object");
    return std::nullopt;
  }
  T record;
  // Unqualified, so that argument-dependent lookup finds the from_json that belongs to T.
  from_json(*v, record);
  return record;
}

// Dummy mode: the reply comes from a file of the package, before the call returns.
template <class T>
void ReplyFromDummyFile(std::string_view path, std::string_view logPrefix,
                        const std::function<void(const T&)>& callBack) {
  auto text = Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error(std::string(path) + " is missing");
    return;
  }
  // Only the logged copy is masked; the record below is read from the full text.
  engine::Log::Info(std::string(logPrefix) + SecretMask::MaskJson(*text));
  if (auto record = MapReply<T>(*text, path); record && callBack) callBack(*record);
}
}  // namespace

void UnityMessageManagerWrapper::Awake() {
  // When the check fails, this component stays unconnected to the manager's events.
  if (!CheckInstance()) return;
  // Of also attaches the manager to the host bridge if that has not happened yet.
  auto& manager = UnityMessageManager::Of(world());
  // Host texts that are no replies are not used by this system.
  _onMessage = manager.OnMessage().Connect([](std::string_view) {});
  _onProtocolMessage = manager.OnProtocolMessage().Connect([](const platform::HostMessage&) {});
}

void UnityMessageManagerWrapper::SetAutoTappingQuery(std::function<bool()> query) {
  // Written to the current world, while ShowNextContentList reads the service of the component's
  // own world; the query takes effect when both are the same.
  engine::World::Current().Service<AutoTapping>().query = std::move(query);
}

void UnityMessageManagerWrapper::SendMessageWrapper(
    std::string_view name, const nlohmann::json& data,
    std::function<void(const std::string&)> callBack) {
  Send(world(), name, data, std::move(callBack));
}

// Static, so that SendLogEvent can send without a component. It adapts a callback that takes text
// to the manager's handler, which takes a JSON pointer.
void UnityMessageManagerWrapper::Send(engine::World& world, std::string_view name,
                                      const nlohmann::json& data,
                                      std::function<void(const std::string&)> callBack) {
  std::string line = "SendMessageWrapper name:" + std::string(name) + " data:";
  if (!data.is_null()) line += engine::json::Dump(data);
  engine::Log::Info(line);
  UnityMessageManager::ReplyHandler handler;
  // Without a callback the handler stays empty, and the manager then sends the request as one that
  // awaits no reply.
  if (callBack) {
    handler = [callBack = std::move(callBack)](const nlohmann::json* reply) {
      // The data string "{\"app_id\":1}" is passed on as text; the same content sent as a JSON
      // object is not.
      if (reply && reply->is_string()) callBack(reply->get<std::string>());
    };
  }
  UnityMessageManager::Of(world).Send(name, data, std::move(handler));
}

void UnityMessageManagerWrapper::GetAppID(
    std::function<void(common::Constants::ApplicationID)> callBack) {
  SendMessageWrapper("getAppID", kNoData,
                     [callBack = std::move(callBack)](const std::string& text) {
                       // The envelope was parsed by the manager, but its data is a string of JSON
                       // and needs a parse of its own.
                       nlohmann::json reply = engine::json::ParseObject(text);
                       const nlohmann::json* member = engine::json::GetMember(reply, "app_id");
                       if (!member) {
                         // The callback is not run in this case, so a caller must not rely on it
                         // to learn of the failure.
                         engine::Log::Error("getAppID: the reply has no app_id");
                         return;
                       }
                       // A member that is not a number reads as None.
                       common::Constants::ApplicationID id = common::Constants::ApplicationID::None;
                       JsonRecord::ReadValue(*member, id);
                       if (callBack) callBack(id);
                     });
}

void UnityMessageManagerWrapper::GetInitValue(std::function<void(const KestronaInitData&)> callBack,
                                              bool isDummy) {
  if (isDummy) {
    ReplyFromDummyFile<KestronaInitData>(DummyInitDataPath, "GetInitValue:", callBack);
    return;
  }
  SendMessageWrapper(
      "getInitValue", kNoData, [callBack = std::move(callBack)](const std::string& text) {
        // A reply that is not a JSON object has been logged by MapReply and does not reach the
        // callback.
        if (auto init = MapReply<KestronaInitData>(text, "getInitValue"); init && callBack)
          callBack(*init);
      });
}

void UnityMessageManagerWrapper::GetChatRoomSession(
    std::function<void(const KestronaChatRoomSessionDataAll&)> callBack, bool isDummy) {
  if (isDummy) {
    ReplyFromDummyFile<KestronaChatRoomSessionDataAll>(DummySessionDataPath,
                                                       "GetChatRoomSession:", callBack);
    return;
  }
  SendMessageWrapper(
      "getSession", kNoData, [callBack = std::move(callBack)](const std::string& text) {
        if (auto s = MapReply<KestronaChatRoomSessionDataAll>(text, "getSession"); s && callBack)
          callBack(*s);
      });
}

void UnityMessageManagerWrapper::ResetSession() {
  SendMessageWrapper("resetSession", kNoData,
                     [](const std::string&) { engine::Log::Info("resetSession:"); });
}

void UnityMessageManagerWrapper::ShowFooter() {
  // The empty lambda still counts as a handler, so the request goes out as one that awaits a reply
  // and stays pending in the manager until the host answers.
  SendMessageWrapper("showFooter", kNoData, [](const std::string&) {});
}
void UnityMessageManagerWrapper::HideFooter() {
  SendMessageWrapper("hideFooter", kNoData, [](const std::string&) {});
}

void UnityMessageManagerWrapper::ShowNextContentList() {
  auto& tapping = world().Service<AutoTapping>();
  // Either source can suppress the request: the query set from outside, or the debug menu when one
  // exists. HideNextContentList has no such check.
  if (tapping.query && tapping.query()) return;
  if (auto* menu = DebugMenu::Instance(); menu && menu->IsAutoTapping()) return;
  SendMessageWrapper("showNextContentList", kNoData, [](const std::string&) {});
}

void UnityMessageManagerWrapper::HideNextContentList() {
  SendMessageWrapper("hideNextContentList", kNoData, [](const std::string&) {});
}

void UnityMessageManagerWrapper::OpenWebView(const std::string& url) {
  // The nested braces build a JSON object with one member, {"url": "..."}, not an array.
  SendMessageWrapper("openWebView", nlohmann::json{{"url", url}}, [](const std::string&) {});
}

void UnityMessageManagerWrapper::CloseWebView() {
  SendMessageWrapper("closeWebView", kNoData, [](const std::string&) {});
}

void UnityMessageManagerWrapper::SendLog(
    const std::string& eventName, const std::vector<FirebaseAnalyticsEvent::Param>& eventParams) {
  SendLogEvent(eventName, eventParams);
}

void UnityMessageManagerWrapper::SendLog(const std::string& eventName, const std::string& key,
                                         const std::string& value) {
  SendLogEvent(eventName, {FirebaseAnalyticsEvent::Param(key, value)});
}

std::string UnityMessageManagerWrapper::EventLogLine(
    const std::string& eventName, const std::vector<FirebaseAnalyticsEvent::Param>& eventParams) {
  std::string line = "[FireBaseEvent] eventName:" + eventName;
  for (size_t i = 0; i < eventParams.size(); ++i) {
    // Numbers start at 1: event "open" with a=1 and b=2 gives "[FireBaseEvent] eventName:open
    // key1:a value1:1 key2:b value2:2".
    std::string n = std::to_string(i + 1);
    line += " key" + n + ":" + eventParams[i].k + " value" + n + ":" + eventParams[i].v;
  }
  return line;
}

void UnityMessageManagerWrapper::SendLogEvent(
    const std::string& eventName, const std::vector<FirebaseAnalyticsEvent::Param>& eventParams) {
  // Logged before the checks, so the line appears even in runs that send nothing.
  engine::Log::Info(EventLogLine(eventName, eventParams));
  auto* app = common::ApplicationDataManager::Instance();
  if (!app || app->IsObserver() || app->IsStandAlone()) return;
  // The event is serialised to text first, so the host receives jsonEvent as a string and not as a
  // nested object.
  std::string jsonEvent = FirebaseAnalyticsEvent(eventName, eventParams).ToJson();
  Send(app->world(), "sendLog", nlohmann::json{{"jsonEvent", jsonEvent}},
       [](const std::string&) {});
}
