#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebSocket.h"

namespace platform {

class FakeWebSocketFactory;

// In-process WebSocket for tests: the test plays the server (accept, push, close, fail).
// Events are delivered at once, on the caller's thread.
class FakeWebSocket final : public WebSocket {
 public:
  FakeWebSocket(FakeWebSocketFactory& factory, std::string url, WebSocketOptions options,
                WebSocketHandlers handlers);
  ~FakeWebSocket() override;

  void Open() override;
  bool Send(std::string text) override;
  void Close(int code, std::string reason) override;
  WebSocketState State() const override { return _state; }
  double LastMessageReceived() const override { return _lastReceived; }

  // The server's side.
  void Accept();
  void Push(const std::string& text);
  void ServerClose(int code = 1000, const std::string& reason = {});
  void Fail(const std::string& error = "Connection reset by peer");

  const std::string& Url() const { return _url; }
  const WebSocketOptions& Options() const { return _options; }
  const std::vector<std::string>& Sent() const { return _sent; }
  bool OpenCalled() const { return _openCalled; }

 private:
  FakeWebSocketFactory* _factory;
  std::string _url;
  WebSocketOptions _options;
  WebSocketHandlers _handlers;
  WebSocketState _state = WebSocketState::Connecting;
  std::vector<std::string> _sent;
  bool _openCalled = false;
  double _lastReceived = 0;
  friend class FakeWebSocketFactory;
};

// Makes FakeWebSockets and keeps track of the live ones, newest last.
class FakeWebSocketFactory final : public WebSocketFactory {
 public:
  std::unique_ptr<WebSocket> Create(const std::string& url, WebSocketOptions options,
                                    WebSocketHandlers handlers) override;
  // Every socket created so far that still exists, in creation order.
  const std::vector<FakeWebSocket*>& Live() const { return _live; }
  FakeWebSocket* Latest() const { return _live.empty() ? nullptr : _live.back(); }
  int Created() const { return _created; }

 private:
  friend class FakeWebSocket;
  std::vector<FakeWebSocket*> _live;
  int _created = 0;
};

}  // namespace platform
