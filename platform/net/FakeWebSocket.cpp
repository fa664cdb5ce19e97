/*
 * Simulates a WebSocket with a small state machine: Connecting until Accept, Open while text
 * flows, then Closed for good. Each event changes the state first and then calls the handler
 * directly, so a handler sees the new state. Sockets enter themselves in the factory's live list
 * and leave it on destruction, so the factory must outlive them.
 */
#include "platform/net/FakeWebSocket.h"

#include <algorithm>

#include "platform/net/Url.h"

namespace platform {

FakeWebSocket::FakeWebSocket(FakeWebSocketFactory& factory, std::string url,
                             WebSocketOptions options, WebSocketHandlers handlers)
    : _factory(&factory),
      _url(std::move(url)),
      _options(std::move(options)),
      _handlers(std::move(handlers)) {
  _factory->_live.push_back(this);
}

FakeWebSocket::~FakeWebSocket() { std::erase(_factory->_live, this); }

void FakeWebSocket::Open() { _openCalled = true; }

bool FakeWebSocket::Send(std::string text) {
  if (_state != WebSocketState::Open) return false;
  _sent.push_back(std::move(text));
  return true;
}

void FakeWebSocket::Close(int code, std::string reason) {
  if (_state == WebSocketState::Closed) return;
  _state = WebSocketState::Closed;
  // The handler is called through a local copy, so the function object survives even if the
  // handler destroys this socket. No member may be touched after the call, here or in the other
  // events.
  if (auto h = _handlers.onClosed) h(code, reason);
}

void FakeWebSocket::Accept() {
  // Accepting before Open() was called, or a second time, does nothing.
  if (_state != WebSocketState::Connecting || !_openCalled) return;
  _state = WebSocketState::Open;
  if (auto h = _handlers.onOpen) h();
}

void FakeWebSocket::Push(const std::string& text) {
  if (_state != WebSocketState::Open) return;
  // A fixed non-zero mark that something has arrived, not a clock reading.
  _lastReceived = 1;
  if (auto h = _handlers.onMessage) h(text);
}

void FakeWebSocket::ServerClose(int code, const std::string& reason) {
  if (_state == WebSocketState::Closed) return;
  _state = WebSocketState::Closed;
  if (auto h = _handlers.onClosed) h(code, reason);
}

void FakeWebSocket::Fail(const std::string& error) {
  if (_state == WebSocketState::Closed) return;
  _state = WebSocketState::Closed;
  if (auto h = _handlers.onError) h(error);
}

std::unique_ptr<WebSocket> FakeWebSocketFactory::Create(const std::string& url,
                                                        WebSocketOptions options,
                                                        WebSocketHandlers handlers) {
  auto parsed = Url::Parse(url);
  // A refused address gives null and leaves the created count unchanged.
  if (!parsed || !parsed->IsWebSocket()) return nullptr;
  ++_created;
  return std::make_unique<FakeWebSocket>(*this, url, std::move(options), std::move(handlers));
}

}  // namespace platform
