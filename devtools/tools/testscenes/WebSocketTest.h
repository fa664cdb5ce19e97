#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "platform/net/WebSocket.h"

namespace engine::ui {
class Text;
}

namespace devtools {

// Opens a WebSocket with pings and logs what it sees. Its address is the setting's, or else
// the local game server's push socket, signed in as the session's player: the token goes to
// that endpoint only, never to an address from the setting.
class WebSocketTest : public engine::Behaviour {
 public:
  std::string _address;
  engine::Ref<engine::ui::Text> _logText;

  void OnClickConnect();
  void OnClickClose();
  platform::WebSocket* Socket() const { return _webSocket.get(); }
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override { _webSocket.reset(); }

 private:
  void Show(const std::string& line);
  std::unique_ptr<platform::WebSocket> _webSocket;
  bool _toGameServer = false;
};

}  // namespace devtools
