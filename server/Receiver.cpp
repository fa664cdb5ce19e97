/*
 * Keeps one WebSocket to the game server, turns each JSON frame into a channel name and compact
 * message text for the listeners, and reopens the socket when it is lost. ConnectWebSocket and
 * reconnect both go through OpenSocket, whose handlers lead to Opened, OnMessageReceived, or
 * OnClosed and OnError, which meet in Lost. The generation counter and _socketLost decide whether
 * a socket's events still count, so they must change before a socket is closed or opened. The text
 * helpers at the top rely on the frame having been parsed successfully first.
 */
#include "server/Receiver.h"

#include <algorithm>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/debug/DebugMenu.h"
#include "platform/net/NetServices.h"
#include "platform/net/Url.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace common {

namespace {

// An indent of -1 writes no whitespace, and the replace handler substitutes invalid UTF-8 where
// the default one would throw.
std::string Compact(const nlohmann::json& v) {
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Skips one value of JSON text already known to be valid; returns the index just past it.
size_t SkipValue(std::string_view t, size_t i) {
  if (t[i] == '"') {
    // A backslash takes the next character with it, so an escaped quote does not end the string:
    // in "a\"b" the scan stops at the third quote.
    for (++i; t[i] != '"'; ++i)
      if (t[i] == '\\') ++i;
    return i + 1;
  }
  if (t[i] != '{' && t[i] != '[') {
    // Numbers, true, false and null have no closing mark, so they end at the first separator,
    // bracket or space.
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' &&
           t[i] != '\n' && t[i] != '\r' && t[i] != '\t')
      ++i;
    return i;
  }
  int depth = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == '"') {
      // Strings are skipped whole so that brackets inside them do not change the depth. The 1
      // taken off is given back by the loop's own step.
      i = SkipValue(t, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return i;
}

size_t SkipSpace(std::string_view t, size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
  return i;
}

// The text of the member `key` of a valid JSON object's text, as it stands in the text (the
// last one when the key repeats, as the parser keeps it); empty when absent; none when a key is
// escaped and cannot be compared as it stands.
std::optional<std::string_view> MemberText(std::string_view t, std::string_view key) {
  // Walks the top level only, since SkipValue jumps over nested values. For
  // {"a":{"b":1},"b":[2,3]} and key b the result is [2,3], not 1. The view points into t and lives
  // no longer than that text.
  size_t i = SkipSpace(t, 0);
  if (i >= t.size() || t[i] != '{') return std::string_view();
  std::string_view found;
  i = SkipSpace(t, i + 1);
  while (i < t.size() && t[i] == '"') {
    size_t keyEnd = SkipValue(t, i);
    // Drops both quotes: for "ab" starting at 1, keyEnd is 5, so two characters are taken from 2.
    std::string_view name = t.substr(i + 1, keyEnd - i - 2);
    // An escaped key may spell the wanted name in another way, so the caller must fall back on the
    // parsed value.
    if (name.find('\\') != std::string_view::npos) return std::nullopt;
    size_t valueStart = SkipSpace(t, SkipSpace(t, keyEnd) + 1);  // past the colon
    size_t valueEnd = SkipValue(t, valueStart);
    if (name == key) found = t.substr(valueStart, valueEnd - valueStart);
    i = SkipSpace(t, valueEnd);
    if (i < t.size() && t[i] == ',') i = SkipSpace(t, i + 1);
  }
  return found;
}

// Whether valid JSON text already reads as its compact form would: no space between tokens,
// only the escapes the writer uses, and integers of at most 18 digits (fractions and exponents
// are written back in a form of the writer's own).
bool IsCompactAsItStands(std::string_view t) {
  // Length of the current run of digits. It also tells an exponent from a letter: the e in 1e5
  // follows a digit and is refused, while the one in true is not.
  int digits = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '"') {
      digits = 0;
      for (++i; i < t.size() && t[i] != '"'; ++i) {
        if (t[i] != '\\') continue;
        char e = t[++i];
        if (e != '"' && e != '\\' && e != 'n' && e != 'r' && e != 't' && e != 'b' && e != 'f')
          return false;
      }
    } else if (c >= '0' && c <= '9') {
      // Any integer of 18 digits fits in 64 bits; a long enough one would be parsed as a
      // floating-point number and written back changed.
      if (++digits > 18) return false;
    } else if (c == '.' || ((c == 'e' || c == 'E') && digits > 0) || c == ' ' || c == '\n' ||
               c == '\r' || c == '\t') {
      return false;
    } else {
      digits = 0;
    }
  }
  return true;
}

// The compact text of a member of a frame's text, keys in the order sent.
std::string CompactText(std::string_view raw) {
  if (IsCompactAsItStands(raw)) return std::string(raw);
  // The ordered variant keeps members as they were sent, where the plain json type would sort them
  // by key.
  auto ordered = nlohmann::ordered_json::parse(raw.begin(), raw.end(), nullptr, false);
  return ordered.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The message being handed to the listeners, parsed, for those that would parse its text.
struct Dispatch {
  // Both pointers refer to locals of OnMessageReceived, so they are valid only while the listeners
  // run.
  const std::string* text = nullptr;
  const nlohmann::json* value = nullptr;
};
thread_local Dispatch tDispatch;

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
  // OpenSocket replaces the _onOpen list, so the new callback is added after it, and only if a
  // socket was made.
  OpenSocket(false);
  if (_webSocket && onOpen) _onOpen.push_back(std::move(onOpen));
}

void Receiver::OpenSocket(bool reconnection) {
  auto* net = NetworkManager::Instance();
  std::string url = net ? net->WS_ENDPOINT() : std::string();
  // Checked before the headers are built, so the bearer token is never put into a request for a
  // refused endpoint.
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

  // Taken before the handlers are made: they capture this number, and any later increment silences
  // them.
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
      // Set before the loss is handled, so an error followed by a close from the same socket
      // counts as one loss and starts one reconnection.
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

  // Callbacks that were waiting for the reconnection now belong to this socket's open.
  _onOpen = std::move(_onNextOpen);
  _onNextOpen.clear();
  _webSocket = platform::NetServices::Of(*world).WebSockets().Create(url, std::move(options),
                                                                     std::move(handlers));
  if (!_webSocket) {
    engine::Log::Error("WebSocket endpoint is not a ws or wss URL");
    _onOpen.clear();
    return;
  }
  // Cleared before Open, because the handlers ignore every event while the flag is set.
  _socketLost = false;
  _reconnection = reconnection;
  _openedAt = -1;
  _webSocket->Open();
}

void Receiver::Opened(uint64_t generation) {
  engine::Log::Info("WebScoket OnOpen");
  FirebaseAnalytics::ContentView::LogWebSocketOpen();
  // Moved to a local first, since a callback may call ConnectWebSocket or CloseWebSocket and
  // change the list during the loop.
  auto callbacks = std::move(_onOpen);
  _onOpen.clear();
  for (auto& cb : callbacks) cb();
  if (_generation != generation) return;  // a callback replaced the socket
  if (_reconnection) _onReconnectListener();
  // A completed open makes the next loss the first one again, which Lost may answer without a
  // wait.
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
  // The pending timer goes first, so that it cannot open a new socket after the close.
  _reconnectTimer.Dispose();
  _reconnectPending = false;
  _reconnectDelay = 0;
  _openedAt = -1;
  _onOpen.clear();
  _onNextOpen.clear();
  if (!_webSocket) return;
  auto old = std::move(_webSocket);
  // Raised before Close, so the close event of the old socket is stale and does not reach Lost.
  ++_generation;
  old->Close();
}

// Accepts two shapes of frame. One with "identifier" takes its channel from identifier.channel and
// its data from "message"; otherwise one with "type" uses that as the channel and
// system.session_update as the data. Parts that are absent leave empty strings, and the listeners
// are still called. Text that is not valid JSON parses to a discarded value, which is no object,
// and ends in the warning.
void Receiver::OnMessageReceived(std::string_view receiveData) {
  if (engine::Log::Enabled()) {
    engine::Log::Info(Network::Scrub(
        "<color=magenta>[WebSocket Received]</color>:" + std::string(receiveData), Secret()));
  }
  // One parse: the listeners get the message's compact text, cut from the frame as it came when
  // it is already compact, and the parsed value through DispatchedJson, so that the data
  // managers do not parse it again.
  auto frame = nlohmann::json::parse(receiveData.begin(), receiveData.end(), nullptr, false);
  std::string channel;
  std::string data;
  const nlohmann::json* value = nullptr;
  // The message's compact text in the order sent; the parsed value written out (keys sorted)
  // only when a key is escaped.
  auto textOf = [&](std::string_view object, std::string_view key, const nlohmann::json& v) {
    // Points into frame, which outlives the listener call below.
    value = &v;
    auto raw = MemberText(object, key);
    return raw && !raw->empty() ? CompactText(*raw) : Compact(v);
  };
  if (frame.is_object() && frame.contains("identifier")) {
    const nlohmann::json& identifier = frame["identifier"];
    if (identifier.is_object()) {
      auto it = identifier.find("channel");
      if (it != identifier.end() && it->is_string()) channel = it->get<std::string>();
    }
    if (auto it = frame.find("message"); it != frame.end()) data = textOf(receiveData, "message", *it);
  } else if (frame.is_object() && frame.contains("type")) {
    const nlohmann::json& type = frame["type"];
    if (type.is_string()) channel = type.get<std::string>();
    if (auto sys = frame.find("system"); sys != frame.end() && sys->is_object()) {
      if (auto upd = sys->find("session_update"); upd != sys->end()) {
        auto system = MemberText(receiveData, "system");
        // Needs two cuts, first "system" from the frame and then "session_update" from that. If
        // the "system" key cannot be found as plain text, the parsed value is written out instead.
        data = system && !system->empty() ? textOf(*system, "session_update", *upd) : Compact(*upd);
        value = &*upd;
      }
    }
  } else {
    engine::Log::Warning(Network::Scrub(
        "OnMessageReceived no identifier or no message" + std::string(receiveData), Secret()));
    return;
  }
  // Saved and put back, so that a listener which causes another message to be dispatched on this
  // thread gets its own message's value again afterwards.
  Dispatch outer = tDispatch;
  tDispatch = {&data, value};
  _listener(channel, data);
  tDispatch = outer;
}

const nlohmann::json* Receiver::DispatchedJson(std::string_view text) {
  const Dispatch& d = tDispatch;
  // Compares address and length, not characters, so equal text held in another string gives null.
  if (!d.text || !d.value || text.data() != d.text->data() || text.size() != d.text->size())
    return nullptr;
  return d.value;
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

// Picks the wait before the next reconnection. A first loss after a stable open gives n = 0 and
// reconnects at once; if that attempt fails before opening, n = 1 and the wait is 10 s. Opens
// shorter than StableOpenSeconds wait even when n is 0.
void Receiver::Lost() {
  int n = _errorRetry++;
  if (_openedAt >= 0) {
    const bool shortOpen = world().RealtimeSinceStartup() - _openedAt < StableOpenSeconds;
    _shortOpens = shortOpen ? _shortOpens + 1 : 0;
    // Reset so that one open is judged once; attempts that never open leave _shortOpens as it was.
    _openedAt = -1;
  }
  if (_reconnectPending) return;
  double delay = n == 0 ? 0 : ReconnectDelaySeconds;
  if (_shortOpens > 0) {
    double grown = ReconnectDelaySeconds;
    // Doubles once for each short open after the first: 1 gives 10 s, 2 gives 20, 3 gives 40, and
    // 4 gives 80, cut to 60 below.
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
  // Cleared before OpenSocket, or a loss of the new socket would find a reconnection still pending
  // and schedule none.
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

// Also disposes the reconnect timer, so nothing reopens the socket after destruction.
void Receiver::OnDestroy() { CloseWebSocket(); }

void Receiver::OnApplicationPause(bool paused) {
  if (paused) {
    _isBackground = true;
    engine::Log::Info("<b><color=red>OnApplicationPause</color></b>");
    return;
  }
  // An unpause counts as a resume only after a pause was seen; one that comes first is just logged
  // and runs no callbacks.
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
