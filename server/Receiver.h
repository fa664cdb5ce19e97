#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Disposable.h"
#include "engine/Event.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "platform/net/WebSocket.h"

namespace common {

// Owns the game server's push socket for the whole run and hands every frame to the games
// as (channel, message JSON text). Reconnects after errors and after the server closes the
// socket: at once the first time since the last open, then 10 s later, one reconnection
// pending at a time. A socket that is lost soon after it opened does not count as a good open:
// each such loss in a row doubles the wait (10 s, 20 s, ... up to a minute), so a server that
// accepts and at once closes is not hammered. A plain "ws" endpoint is used only on loopback,
// since the upgrade carries the bearer token. Resident in "ManagerScene".
class Receiver : public SingletonMonoBehaviour<Receiver> {
 public:
  static constexpr double ReconnectDelaySeconds = 10;
  static constexpr double MaxReconnectDelaySeconds = 60;
  // A socket open at least this long was a good open; one lost sooner was not.
  static constexpr double StableOpenSeconds = 1;

  engine::Event<const std::string&, const std::string&>& Listener() { return _listener; }
  engine::Event<>& OnApplicationPauselistener() { return _onApplicationPauselistener; }
  // Replaces every resume callback with this one.
  [[nodiscard]] engine::Connection SetOnApplicationPauselistener(std::function<void()> cb);
  engine::Event<>& OnReconnectListener() { return _onReconnectListener; }

  // Opens the socket to NetworkManager's WS_ENDPOINT; onOpen runs when it is open (at once
  // when it already is). No socket for an endpoint that is not a ws or wss URL.
  void ConnectWebSocket(std::function<void()> onOpen = {});
  bool IsOpen() const;
  // Closes and forgets the socket; nothing reconnects.
  void CloseWebSocket();

  // Socket events.
  void OnMessageReceived(std::string_view receiveData);
  // While a message is being handed to the listeners: its parsed value when `text` is the very
  // text they were given (not a copy), else null. Saves a second parse of the same bytes.
  static const nlohmann::json* DispatchedJson(std::string_view text);
  void OnClosed(int code, std::string_view message);
  void OnError(std::string_view error);
  void OnApplicationQuit();

  // "state:{0} isOpen:{1} LastMessageReceived:{2}", what the debug menu's button logs.
  std::string DebugInfo() const;
  int ErrorRetry() const { return _errorRetry; }
  bool ReconnectPending() const { return _reconnectPending; }
  // The wait before the pending reconnection (0 when none is pending or it runs at once).
  double ReconnectDelay() const { return _reconnectDelay; }
  // Whether the endpoint may carry the token: wss anywhere, ws only to this machine.
  static bool IsAllowedEndpoint(const std::string& url);

 protected:
  void Start() override;  // adds the debug menu's socket-info button
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OpenSocket(bool reconnection);
  void Opened(uint64_t generation);
  void Lost();
  void reconnect();

  engine::Event<const std::string&, const std::string&> _listener;
  engine::Event<> _onApplicationPauselistener;
  engine::Event<> _onReconnectListener;
  std::unique_ptr<platform::WebSocket> _webSocket;
  bool _isBackground = false;
  int _errorRetry = 0;

  uint64_t _generation = 0;    // of the current socket; events of older ones are stale
  bool _socketLost = false;    // the current socket has failed or been closed by the server
  bool _reconnection = false;  // the current socket was opened by reconnect
  bool _reconnectPending = false;
  double _reconnectDelay = 0;
  double _openedAt = -1;  // engine time of the current socket's open; -1 before it opens
  int _shortOpens = 0;    // sockets in a row lost within StableOpenSeconds of their open
  engine::rx::Disposable _reconnectTimer;
  std::vector<std::function<void()>> _onOpen;      // for the current socket's open
  std::vector<std::function<void()>> _onNextOpen;  // asked for while it was lost
};

}  // namespace common
