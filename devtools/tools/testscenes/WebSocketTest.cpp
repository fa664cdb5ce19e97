/*
 * Opens a WebSocket from a button and writes its events to the log and to a rolling text on the
 * page. Start settles the address and remembers whether it is the game server's own, which decides
 * at connect time whether the session's headers are sent. The handlers reach the component through
 * a Ref inside its world's scope, so events that arrive after its end are dropped.
 */
#include "devtools/tools/testscenes/WebSocketTest.h"

#include <algorithm>

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestSceneSettings.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/net/NetServices.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"

namespace devtools {

namespace {

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  engine::GameObject* canvas = Stage(scene, "WebSocketTest", "WebSocket");
  auto* test = canvas->AddComponent<WebSocketTest>();
  test->_logText = Line(canvas, "Log", {0, 250}, {960, 800}, 30);
  Button(canvas, "Connect", {-240, -600}, test, [](WebSocketTest& t) { t.OnClickConnect(); });
  Button(canvas, "Close", {240, -600}, test, [](WebSocketTest& t) { t.OnClickClose(); });
}

}  // namespace

void WebSocketTest::Register() {
  engine::SceneRegistry::Register(std::string(kWebSocketTestSceneName), BuildScene);
}

void WebSocketTest::Start() {
  // An address set before Start wins, then the setting, then the game server's endpoint. Only the
  // last case sets _toGameServer.
  if (!_address.empty()) return;
  _address = TestSceneSettings::Load().webSocketTestAddress;
  if (!_address.empty()) return;
  if (auto* net = NetworkManager::Instance()) {
    _address = net->WS_ENDPOINT();
    _toGameServer = true;
  }
}

void WebSocketTest::Show(const std::string& line) {
  engine::Log::Info(line);
  if (auto* text = _logText.Get()) {
    // The text ends each line with a newline, so newlines count lines. A seventeenth makes the
    // count 17 and the loop drops the oldest, leaving 16; a message with line breaks uses up
    // several.
    std::string lines = text->text() + line + "\n";
    // The last few lines are enough to see what happened.
    while (std::count(lines.begin(), lines.end(), '\n') > 16) lines.erase(0, lines.find('\n') + 1);
    text->SetText(lines);
  }
}

void WebSocketTest::OnClickConnect() {
  platform::WebSocketOptions options;
  options.keepAlivePings = true;
  auto* net = NetworkManager::Instance();
  // The token is added only if Start chose the game server, the address still equals its endpoint
  // and the receiver allows that endpoint. The address is public and may have changed since Start,
  // so it is compared again at each click.
  if (_toGameServer && net && _address == net->WS_ENDPOINT() &&
      common::Receiver::IsAllowedEndpoint(_address))
    options.headers = {{"Authorization", "Bearer " + net->Token()},
                       {"X-Device-Id", net->DeviceID()},
                       {"X-App-Library-Id", std::string(NetworkManager::AppLibraryId)}};
  engine::Ref<WebSocketTest> self(this);
  engine::World* home = &world();
  auto in = [self, home](auto f) {
    // The scope is opened before the Ref is resolved, so the lookup and the call both run inside
    // the component's world. That world is held as a plain pointer and has to outlive the
    // handlers.
    engine::World::Scope scope(*home);
    if (auto* me = self.Get()) f(*me);
  };
  platform::WebSocketHandlers handlers;
  handlers.onOpen = [in] { in([](WebSocketTest& t) { t.Show("WebScoket OnOpen"); }); };
  handlers.onMessage = [in](std::string_view text) {
    // The view is copied into a string of its own. Passing the line by reference is fine because
    // in calls the function before it returns.
    std::string line = "WebScoket OnMessageReceived:" + std::string(text);
    in([&line](WebSocketTest& t) { t.Show(line); });
  };
  handlers.onClosed = [in](int, std::string_view reason) {
    std::string line = "WebScoket OnClosed:" + std::string(reason);
    in([&line](WebSocketTest& t) { t.Show(line); });
  };
  handlers.onError = [in](std::string_view error) {
    std::string line = "WebScoket OnError:" + std::string(error);
    in([&line](WebSocketTest& t) { t.Show(line); });
  };
  // Connecting again replaces the socket held so far, and the unique_ptr destroys the old one.
  _webSocket =
      platform::NetServices::Of(*home).WebSockets().Create(_address, options, std::move(handlers));
  if (!_webSocket) {
    Show("WebScoket OnError:not a ws or wss address: " + _address);
    return;
  }
  // Opened only after the handlers were passed in and the socket was found to exist, so the first
  // event already has a receiver.
  _webSocket->Open();
}

void WebSocketTest::OnClickClose() {
  // Only asks for the close and keeps the object, so its closing event can still be shown;
  // OnDestroy is what releases it.
  if (_webSocket) _webSocket->Close();
}

}  // namespace devtools
