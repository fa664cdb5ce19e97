/*
 * Answers a world's HTTP and WebSocket traffic by calling the in-process server as plain
 * functions. The HTTP client asks the server inside Send and hands the result to the callback
 * later, from a timer. A socket asks for its upgrade from a posted task and gets its frames
 * through timers of the same latency. Client, factory and sockets keep only references to the
 * server and the world, so both must outlive them. Bind installs the client and the factory in the
 * world's NetServices.
 */
#include "InProcessBinding.h"

#include <boost/asio/post.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/Disposable.h"
#include "engine/Timers.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetServices.h"
#include "platform/net/WebSocket.h"

namespace testsupport {

namespace {

using devserver::InProcessServer;

// Replies and frames arrive this late, as on a quick network: a client never hears of what
// others did in the very frame they did it.
constexpr double kLatencySeconds = 0.05;

// The path and query of a URL of the in-process server.
std::string TargetOf(const std::string& url) {
  // The base is cut off by its length, so whatever follows it in the URL becomes the target
  // unchanged.
  const std::string base = InProcessServer::kBaseUrl;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (url.rfind(base, 0) == 0) return url.substr(base.size());
  auto scheme = url.find("://");
  auto slash = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

class InProcessHttpClient final : public platform::HttpClient {
 public:
  InProcessHttpClient(InProcessServer& server, engine::World& world)
      : _server(server), _world(world) {}

  // Unless the server defers it, the request is put to the server before Send returns. The
  // callback still comes from a timer, so a caller is not called back from within its own Send.
  void Send(platform::HttpRequest request, platform::HttpCallback onComplete) override {
    const std::string method(platform::HttpMethodName(request.method));
    const std::string target = TargetOf(request.url);
    auto outcome = _server.Handle(method, target, request.headers, request.body);
    using Kind = InProcessServer::Outcome::Kind;
    if (outcome.kind == Kind::Held) {
      // Never answered: the client's own time-out ends it.
      Later(request.requestTimeoutSeconds, [onComplete = std::move(onComplete)]() mutable {
        onComplete({platform::HttpOutcome::TimedOut, std::nullopt, "timed out"});
      });
      return;
    }
    if (outcome.kind == Kind::Deferred) {
      // Held back before the server sees it: requests sent meanwhile are handled first.
      const double delay = static_cast<double>(outcome.delay.count()) / 1000;
      Later(delay, [this, method, target, request = std::move(request),
                    onComplete = std::move(onComplete)]() mutable {
        // Answer adds the usual latency on top, so a delay of 0.25 seconds is answered after about
        // 0.30.
        Answer(_server.Dispatch(method, target, request.headers, request.body),
               std::move(onComplete));
      });
      return;
    }
    Answer(std::move(outcome), std::move(onComplete));
  }

 private:
  // Builds the result now and delivers it one latency later. Only a reset becomes an Error without
  // a response; a reply with status 500 is still Finished.
  void Answer(InProcessServer::Outcome outcome, platform::HttpCallback onComplete) {
    platform::HttpResult result;
    if (outcome.kind == InProcessServer::Outcome::Kind::Reset) {
      result = {platform::HttpOutcome::Error, std::nullopt, "Connection reset by peer"};
    } else {
      platform::HttpResponse response;
      response.status = static_cast<int>(outcome.status);
      response.headers = outcome.headers;
      response.body = std::move(outcome.body);
      result = {platform::HttpOutcome::Finished, std::move(response), {}};
    }
    Later(kLatencySeconds,
          [onComplete = std::move(onComplete), result = std::move(result)]() mutable {
            onComplete(std::move(result));
          });
  }
  void Later(double seconds, std::function<void()> action) {
    // Timer takes no world, so the scope makes this client's world the current one while it is
    // set.
    engine::World::Scope scope(_world);
    _timers.Add(engine::rx::Timer(seconds, std::move(action)));
  }

  InProcessServer& _server;
  engine::World& _world;
  engine::rx::CompositeDisposable _timers;
};

// A client socket whose other end is known to the server by the number in _socket, where 0 means
// no connection. The handlers hear from it through posted tasks and timers, except that Close
// reports at once.
class InProcessWebSocket final : public platform::WebSocket {
 public:
  InProcessWebSocket(InProcessServer& server, engine::World& world,
                     platform::WebSocketOptions options, platform::WebSocketHandlers handlers)
      : _server(server),
        _world(world),
        _options(std::move(options)),
        _handlers(std::move(handlers)),
        _alive(std::make_shared<bool>(true)) {}
  ~InProcessWebSocket() override {
    *_alive = false;
    Forget();
  }

  void Open() override {
    // Posting keeps onOpen and onError out of the Open call itself.
    Post([this] {
      unsigned refusal = 0;
      _socket = _server.OpenSocket(
          _options.headers,
          [this](const std::string& frame) { Later([this, frame] { Received(frame); }); },
          [this] {
            // The server has already ended the socket, so the number is cleared first and Forget
            // won't report it back. The handler is told from a posted task, not in the middle of
            // the server's own call.
            _socket = 0;
            Post([this] { Ended(1000, ""); });
          },
          refusal);
      // A refused upgrade reports onError only: the state is set here without Ended, so onClosed
      // is not called.
      if (_socket == 0) {
        _state = platform::WebSocketState::Closed;
        if (_handlers.onError) _handlers.onError("upgrade refused: " + std::to_string(refusal));
        return;
      }
      _state = platform::WebSocketState::Open;
      if (_handlers.onOpen) _handlers.onOpen();
    });
  }
  // The text is not passed on; the result tells only whether the socket is open.
  bool Send(std::string) override { return _state == platform::WebSocketState::Open; }
  // Tells the server first, then calls onClosed before returning, with the caller's own code and
  // reason.
  void Close(int code, std::string reason) override {
    if (_state == platform::WebSocketState::Closed) return;
    Forget();
    Ended(code, reason);
  }
  platform::WebSocketState State() const override { return _state; }
  double LastMessageReceived() const override { return _lastReceived; }

 private:
  // Runs fn after the network's latency unless the socket is gone by then.
  template <class F>
  void Later(F fn) {
    // A weak pointer lets a waiting callback find out that the socket is gone without keeping the
    // flag alive.
    std::weak_ptr<bool> alive = _alive;
    engine::World::Scope scope(_world);
    _frames.Add(engine::rx::Timer(kLatencySeconds, [alive, fn = std::move(fn)]() mutable {
      if (auto a = alive.lock(); a && *a) fn();
    }));
  }
  // Runs fn on the world's io_context unless the socket is gone by then.
  template <class F>
  void Post(F fn) {
    std::weak_ptr<bool> alive = _alive;
    boost::asio::post(_world.Io(), [alive, fn = std::move(fn)]() mutable {
      if (auto a = alive.lock(); a && *a) fn();
    });
  }
  void Received(const std::string& frame) {
    // A frame still under way when the socket closes is dropped here.
    if (_state != platform::WebSocketState::Open) return;
    _lastReceived = _world.clock().Now();
    if (_handlers.onMessage) _handlers.onMessage(frame);
  }
  void Ended(int code, const std::string& reason) {
    // The state changes before the handler runs, so a Close from inside onClosed returns at once
    // and one closing is not reported twice.
    if (_state == platform::WebSocketState::Closed) return;
    _state = platform::WebSocketState::Closed;
    if (_handlers.onClosed) _handlers.onClosed(code, reason);
  }
  void Forget() {
    if (_socket != 0) _server.SocketClosed(_socket);
    _socket = 0;
  }

  InProcessServer& _server;
  engine::World& _world;
  platform::WebSocketOptions _options;
  platform::WebSocketHandlers _handlers;
  std::shared_ptr<bool> _alive;
  engine::rx::CompositeDisposable _frames;
  platform::WebSocketState _state = platform::WebSocketState::Connecting;
  int _socket = 0;
  double _lastReceived = 0;
};

class InProcessWebSocketFactory final : public platform::WebSocketFactory {
 public:
  InProcessWebSocketFactory(InProcessServer& server, engine::World& world)
      : _server(server), _world(world) {}
  std::unique_ptr<platform::WebSocket> Create(const std::string& url,
                                              platform::WebSocketOptions options,
                                              platform::WebSocketHandlers handlers) override {
    // Other schemes get no socket. Host and path are not looked at: a ws or wss URL leads to the
    // bound server whatever it names.
    if (url.rfind("ws://", 0) != 0 && url.rfind("wss://", 0) != 0) return nullptr;
    return std::make_unique<InProcessWebSocket>(_server, _world, std::move(options),
                                                std::move(handlers));
  }

 private:
  InProcessServer& _server;
  engine::World& _world;
};

}  // namespace

void InProcessBinding::Bind(InProcessServer& server, engine::World& world) {
  auto& net = platform::NetServices::Of(world);
  net.SetHttp(std::make_shared<InProcessHttpClient>(server, world));
  net.SetWebSockets(std::make_shared<InProcessWebSocketFactory>(server, world));
}

}  // namespace testsupport
