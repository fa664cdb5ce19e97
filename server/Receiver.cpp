#include "server/Receiver.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "frame/FirebaseAnalytics.h"
#include "frame/debug/DebugMenu.h"
#include "platform/net/NetServices.h"
#include "platform/net/Url.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace common {

namespace {

using Ordered = nlohmann::ordered_json;

std::string Compact(const Ordered& v) {
  return v.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

std::string Secret() {
  auto* net = NetworkManager::Instance();
  return net ? net->Token() : std::string();
}

}  // namespace

engine::Connection Receiver::SetOnApplicationPauselistener(std::function<void()> cb) {
  _onApplicationPauselistener.Clear();
  return _onApplicationPauselistener.Connect(std::move(cb));
}

void Receiver::ConnectWebSocket(std::function<void()> onOpen) {
  if (_webSocket) {
    engine::Log::Warning("WebSocket is already opened.");
    if (_webSocket->IsOpen()) {
      if (onOpen) onOpen();
    } else if (onOpen) {
      // Told when a socket is really open: this one, or the reconnection's when it was lost.
      (_socketLost ? _onNextOpen : _onOpen).push_back(std::move(onOpen));
    }
    return;
  }
  OpenSocket(false);
  if (_webSocket && onOpen) _onOpen.push_back(std::move(onOpen));
}

void Receiver::OpenSocket(bool reconnection) {
  auto* net = NetworkManager::Instance();
  std::string url = net ? net->WS_ENDPOINT() : std::string();
  if (!IsAllowedEndpoint(url)) {
    engine::Log::Error("WebSocket endpoint refused: a plain ws endpoint is only used on loopback");
    _onOpen.clear();
    _onNextOpen.clear();
    return;
  }
  platform::WebSocketOptions options;
  if (net)
    options.headers = {{"Authorization", "Bearer " + net->Token()},
                       {"X-Device-Id", net->DeviceID()},
                       {"X-App-Library-Id", std::string(NetworkManager::AppLibraryId)}};
  options.keepAlivePings = true;

  uint64_t generation = ++_generation;
  engine::Ref<Receiver> self(this);
  engine::World* world = &this->world();
  // Events of a socket that has been replaced, or that already failed once, are ignored.
  auto live = [self, generation]() -> Receiver* {
    Receiver* r = self.Get();
    return (r && r->_generation == generation && !r->_socketLost) ? r : nullptr;
  };
  platform::WebSocketHandlers handlers;
  handlers.onOpen = [live, world, generation] {
    engine::World::Scope scope(*world);
    if (Receiver* r = live()) r->Opened(generation);
  };
  handlers.onMessage = [live, world](std::string_view text) {
    engine::World::Scope scope(*world);
    if (Receiver* r = live()) r->OnMessageReceived(text);
  };
  handlers.onClosed = [live, world](int code, std::string_view reason) {
    engine::World::Scope scope(*world);
    if (Receiver* r = live()) {
      r->_socketLost = true;
      r->OnClosed(code, reason);
    }
  };
  handlers.onError = [live, world](std::string_view error) {
    engine::World::Scope scope(*world);
    if (Receiver* r = live()) {
      r->_socketLost = true;
      r->OnError(error);
    }
  };

  _onOpen = std::move(_onNextOpen);
  _onNextOpen.clear();
  _webSocket = platform::NetServices::Of(*world).WebSockets().Create(url, std::move(options),
                                                                     std::move(handlers));
  if (!_webSocket) {
    engine::Log::Error("WebSocket endpoint is not a ws or wss URL");
    _onOpen.clear();
    return;
  }
  _socketLost = false;
  _reconnection = reconnection;
  _openedAt = -1;
  _webSocket->Open();
}

void Receiver::Opened(uint64_t generation) {
  engine::Log::Info("WebScoket OnOpen");
  FirebaseAnalytics::ContentView::LogWebSocketOpen();
  auto callbacks = std::move(_onOpen);
  _onOpen.clear();
  for (auto& cb : callbacks) cb();
  if (_generation != generation) return;  // a callback replaced the socket
  if (_reconnection) _onReconnectListener();
  _errorRetry = 0;
  _openedAt = world().RealtimeSinceStartup();
}

bool Receiver::IsAllowedEndpoint(const std::string& url) {
  auto parsed = platform::Url::Parse(url);
  if (!parsed || !parsed->IsWebSocket()) return true;  // the factory refuses it and says so
  return parsed->Secure() || parsed->IsLoopback();
}

bool Receiver::IsOpen() const { return _webSocket && _webSocket->IsOpen(); }

void Receiver::CloseWebSocket() {
  _reconnectTimer.Dispose();
  _reconnectPending = false;
  _reconnectDelay = 0;
  _openedAt = -1;
  _onOpen.clear();
  _onNextOpen.clear();
  if (!_webSocket) return;
  auto old = std::move(_webSocket);
  ++_generation;
  old->Close();
}

void Receiver::OnMessageReceived(std::string_view receiveData) {
  engine::Log::Info(Network::Scrub(
      "<color=magenta>[WebSocket Received]</color>:" + std::string(receiveData), Secret()));
  Ordered frame = Ordered::parse(receiveData.begin(), receiveData.end(), nullptr, false);
  std::string channel;
  std::string data;
  if (frame.is_object() && frame.contains("identifier")) {
    const Ordered& identifier = frame["identifier"];
    if (identifier.is_object()) {
      auto it = identifier.find("channel");
      if (it != identifier.end() && it->is_string()) channel = it->get<std::string>();
    }
    if (auto it = frame.find("message"); it != frame.end()) data = Compact(*it);
  } else if (frame.is_object() && frame.contains("type")) {
    const Ordered& type = frame["type"];
    if (type.is_string()) channel = type.get<std::string>();
    if (auto sys = frame.find("system"); sys != frame.end() && sys->is_object())
      if (auto upd = sys->find("session_update"); upd != sys->end()) data = Compact(*upd);
  } else {
    engine::Log::Warning(Network::Scrub(
        "OnMessageReceived no identifier or no message" + std::string(receiveData), Secret()));
    return;
  }
  _listener(channel, data);
}

void Receiver::OnClosed(int code, std::string_view message) {
  FirebaseAnalytics::ContentView::LogWebSocketClosed();
  engine::Log::Info("WebScoket OnClosed:" + std::string(message));
  Lost();
}

void Receiver::OnError(std::string_view error) {
  if (_webSocket)
    engine::Log::Info("WebScoket OnError:" + std::string(error) +
                      " state:" + std::string(platform::WebSocketStateName(_webSocket->State())));
  else
    engine::Log::Info("WebScoket OnError:" + std::string(error) + " websocket == null");
  Lost();
}

void Receiver::Lost() {
  int n = _errorRetry++;
  if (_openedAt >= 0) {
    const bool shortOpen = world().RealtimeSinceStartup() - _openedAt < StableOpenSeconds;
    _shortOpens = shortOpen ? _shortOpens + 1 : 0;
    _openedAt = -1;
  }
  if (_reconnectPending) return;
  double delay = n == 0 ? 0 : ReconnectDelaySeconds;
  if (_shortOpens > 0) {
    double grown = ReconnectDelaySeconds;
    for (int i = 1; i < _shortOpens && grown < MaxReconnectDelaySeconds; ++i) grown *= 2;
    delay = std::max(delay, std::min(grown, MaxReconnectDelaySeconds));
  }
  if (delay == 0) return reconnect();
  _reconnectPending = true;
  _reconnectDelay = delay;
  engine::Ref<Receiver> self(this);
  _reconnectTimer = world().Timers().Timer(
      delay,
      [self] {
        if (Receiver* r = self.Get()) r->reconnect();
      },
      engine::rx::TimeMode::Unscaled);
}

void Receiver::reconnect() {
  engine::Log::Info("reconnect:" + std::to_string(_errorRetry));
  _reconnectPending = false;
  _reconnectDelay = 0;
  _reconnectTimer.Dispose();
  if (_webSocket) {
    auto old = std::move(_webSocket);
    ++_generation;
    old->Close();
  }
  OpenSocket(true);
}

std::string Receiver::DebugInfo() const {
  std::string state = _webSocket ? std::string(platform::WebSocketStateName(_webSocket->State()))
                                 : std::string("None");
  std::string last = _webSocket ? std::to_string(_webSocket->LastMessageReceived()) : "0";
  return "state:" + state + " isOpen:" + (IsOpen() ? "True" : "False") +
         " LastMessageReceived:" + last;
}

void Receiver::Start() {
  if (auto* menu = DebugMenu::Instance())
    menu->AddButton(
        "output websocket info",
        [self = engine::Ref<Receiver>(this)] {
          if (auto* receiver = self.Get()) engine::Log::Info(receiver->DebugInfo());
        },
        "");
}

void Receiver::OnDestroy() { CloseWebSocket(); }

void Receiver::OnApplicationPause(bool paused) {
  if (paused) {
    _isBackground = true;
    engine::Log::Info("<b><color=red>OnApplicationPause</color></b>");
    return;
  }
  if (_isBackground) {
    engine::Log::Info("<b><color=red>OnApplicationPause Resume</color></b>");
    _isBackground = false;
    _onApplicationPauselistener();
  } else {
    engine::Log::Info("<b><color=red>OnApplicationPause BOOT？</color></b>");
  }
  _isBackground = false;
}

void Receiver::OnApplicationFocus(bool focused) {
  engine::Log::Info(focused ? "<b><color=red>OnApplicationFocus true</color></b>"
                            : "<b><color=red>OnApplicationFocus false</color></b>");
}

void Receiver::OnApplicationQuit() {
  engine::Log::Info("<b><color=red>OnApplicationQuit</color></b>");
}

}  // namespace common
