/*
 * Carries encoded frames between in-process clients and the server logic through two queues, one
 * each way, whose entries are stamped with the time they fall due. A transport queues opens,
 * frames and closes toward the server; the logic answers through Impl's Send and Close, which
 * queue toward the clients; Pump moves what is due on both. Transports and the factory hold the
 * hub weakly, so they never keep it alive and notice at their next Poll that it is gone. There is
 * no mutex, so a hub and its transports belong on one thread.
 */
#include "devtools/rooms/InProcessRoomHub.h"

#include <algorithm>
#include <deque>
#include <map>

namespace roomserver {

namespace {

struct Delivery {
  double due = 0;
  ConnectionId connection = 0;
  enum class Kind { Open, Frame, Close } kind = Kind::Frame;
  std::string frame;
};

}  // namespace

struct InProcessRoomHub::Impl : RoomServerOutput {
  struct Endpoint {
    platform::RoomTransportHandlers handlers;
    bool open = false;
  };

  explicit Impl(const engine::Clock& c, RoomServerSettings settings)
      : clock(c), logic(c, *this, std::move(settings)) {}

  void Send(ConnectionId connection, std::string frame) override {
    Queue(toClients, {Due(lastToClients), connection, Delivery::Kind::Frame, std::move(frame)});
  }
  void Close(ConnectionId connection) override {
    Queue(toClients, {Due(lastToClients), connection, Delivery::Kind::Close, {}});
  }

  // Never earlier than the last entry queued the same way, so lowering the latency cannot let a
  // later frame overtake an earlier one: with a last due time of 10.5, a clock at 10.2 and latency
  // 0.1, max(10.5, 10.3) stays 10.5. Pump depends on this order, since it looks only at the front
  // of each queue.
  double Due(double& last) {
    last = std::max(last, clock.Now() + latency);
    return last;
  }
  static void Queue(std::deque<Delivery>& q, Delivery d) { q.push_back(std::move(d)); }

  void Pump() {
    if (pumping) return;  // a handler that polls again delivers nothing twice
    pumping = true;
    // Read once, so on a running clock entries falling due during the loops wait for the next
    // pump. The tiny slack admits an entry whose due time is above the clock only through
    // rounding.
    double now = clock.Now() + 1e-9;
    // Server side first, so that a reply can be on its way in the same pump at zero latency.
    while (!toServer.empty() && toServer.front().due <= now) {
      Delivery d = std::move(toServer.front());
      toServer.pop_front();
      switch (d.kind) {
        case Delivery::Kind::Open:
          logic.Opened(d.connection);
          break;
        case Delivery::Kind::Frame:
          logic.Received(d.connection, d.frame);
          break;
        case Delivery::Kind::Close:
          logic.Closed(d.connection);
          break;
      }
    }
    // After the arrivals, so a frame delivered in this pump counts as heard before time-outs are
    // judged, and before the client side, so a kick can still go out in this pump at zero latency.
    logic.Tick();
    while (!toClients.empty() && toClients.front().due <= now) {
      Delivery d = std::move(toClients.front());
      toClients.pop_front();
      auto it = endpoints.find(d.connection);
      // Entries still under way to a client that has closed are discarded here.
      if (it == endpoints.end()) continue;
      // A copy, because the callback may close its transport and so erase the endpoint that holds
      // the function being run.
      auto handlers = it->second.handlers;
      if (d.kind == Delivery::Kind::Frame) {
        if (handlers.onFrame) handlers.onFrame(std::move(d.frame));
      } else {
        // Erased before the callback, so a Send from inside onClosed returns false and a Close
        // queues nothing for the server.
        endpoints.erase(it);
        if (handlers.onClosed) handlers.onClosed(platform::DisconnectCause::ConnectionLost);
      }
    }
    pumping = false;
  }

  const engine::Clock& clock;
  RoomServerLogic logic;
  double latency = 0;
  double lastToServer = 0, lastToClients = 0;
  std::deque<Delivery> toServer, toClients;
  std::map<ConnectionId, Endpoint> endpoints;
  ConnectionId nextId = 1;
  bool pumping = false;
  // Set only when the hub was built without a clock.
  std::unique_ptr<engine::ManualClock> ownClock;
};

namespace {

// One client's end of the hub. _id is 0 until Open reaches a live hub and again after Close, and
// Send refuses while it is 0.
class HubTransport final : public platform::RoomTransport {
 public:
  explicit HubTransport(std::weak_ptr<InProcessRoomHub::Impl> hub) : _hub(std::move(hub)) {}
  ~HubTransport() override { Close(); }

  void Open(platform::RoomTransportHandlers handlers) override {
    auto hub = _hub.lock();
    if (!hub) {
      // Only noted here and reported by the next Poll, so onClosed does not run inside Open.
      _pendingFailure = true;
      _handlers = std::move(handlers);
      return;
    }
    _id = hub->nextId++;
    // Kept here as well, since the endpoint and its handlers vanish with the hub and Poll still
    // has to report that loss.
    _onLost = handlers.onClosed;
    auto onOpen = handlers.onOpen;
    hub->endpoints[_id] = {std::move(handlers), true};
    hub->Queue(hub->toServer, {hub->Due(hub->lastToServer), _id, Delivery::Kind::Open, {}});
    // Runs at once, without waiting out the latency. The endpoint and the Open entry are already
    // in place, so a frame sent from this callback is accepted and reaches the server behind the
    // Open.
    if (onOpen) onOpen();
  }
  bool Send(std::string frame) override {
    auto hub = _hub.lock();
    if (!hub || !_id || !hub->endpoints.count(_id)) return false;
    hub->Queue(hub->toServer,
               {hub->Due(hub->lastToServer), _id, Delivery::Kind::Frame, std::move(frame)});
    // True means queued, not delivered.
    return true;
  }
  void Close() override {
    auto hub = _hub.lock();
    if (!hub || !_id) return;
    // When Pump has already erased the endpoint, the close came from the server's side and no
    // Close goes back.
    if (hub->endpoints.erase(_id))
      hub->Queue(hub->toServer, {hub->Due(hub->lastToServer), _id, Delivery::Kind::Close, {}});
    _id = 0;
  }
  void Poll() override {
    if (_pendingFailure) {
      _pendingFailure = false;
      if (_handlers.onClosed) _handlers.onClosed(platform::DisconnectCause::ExceptionOnConnect);
      return;
    }
    if (auto hub = _hub.lock()) {
      // Pumps the whole hub, so handlers of other clients can run inside this call too.
      hub->Pump();
    } else if (_id) {
      // The hub went away under an open connection.
      _id = 0;
      if (auto onLost = std::move(_onLost)) onLost(platform::DisconnectCause::ConnectionLost);
    }
  }

 private:
  std::weak_ptr<InProcessRoomHub::Impl> _hub;
  ConnectionId _id = 0;
  platform::RoomTransportHandlers _handlers;
  std::function<void(platform::DisconnectCause)> _onLost;
  bool _pendingFailure = false;
};

class HubFactory final : public platform::RoomTransportFactory {
 public:
  explicit HubFactory(std::weak_ptr<InProcessRoomHub::Impl> hub) : _hub(std::move(hub)) {}
  std::unique_ptr<platform::RoomTransport> Create() override {
    return std::make_unique<HubTransport>(_hub);
  }

 private:
  std::weak_ptr<InProcessRoomHub::Impl> _hub;
};

}  // namespace

InProcessRoomHub::InProcessRoomHub(const engine::Clock& clock, RoomServerSettings settings)
    : _impl(std::make_shared<Impl>(clock, std::move(settings))) {}

InProcessRoomHub::InProcessRoomHub(RoomServerSettings settings) {
  auto own = std::make_unique<engine::ManualClock>();
  // The clock sits on the heap, so the reference Impl takes stays good when ownership moves into
  // Impl.
  auto& clock = *own;
  _impl = std::make_shared<Impl>(clock, std::move(settings));
  _impl->ownClock = std::move(own);
}

InProcessRoomHub::~InProcessRoomHub() = default;

std::shared_ptr<platform::RoomTransportFactory> InProcessRoomHub::Factory() {
  return std::make_shared<HubFactory>(_impl);
}

void InProcessRoomHub::Advance(double seconds) {
  // Time moves in one jump: with latency 0.1, a frame sent at 0 reaches the server in Advance(5),
  // but the reply is stamped 5.1 and waits for a later call.
  if (_impl->ownClock) _impl->ownClock->Advance(seconds);
  Pump();
}

void InProcessRoomHub::Pump() { _impl->Pump(); }
void InProcessRoomHub::SetLatency(double oneWaySeconds) {
  // Affects only entries queued from now on; a negative value counts as 0.
  _impl->latency = std::max(0.0, oneWaySeconds);
}
void InProcessRoomHub::RefuseNextCreate(platform::RoomErrorCode code) {
  _impl->logic.RefuseNextCreate(code);
}
void InProcessRoomHub::RefuseNextJoin(platform::RoomErrorCode code) {
  _impl->logic.RefuseNextJoin(code);
}

bool InProcessRoomHub::DropClient(const std::string& appId, const std::string& userId) {
  auto id = _impl->logic.ConnectionOf(appId, userId);
  if (!id) return false;
  // The logic forgets the user at once, while the client learns of it from a Close entry, after
  // the latency and in a later pump.
  _impl->logic.Drop(*id);
  return true;
}

RoomServerLogic& InProcessRoomHub::Logic() { return _impl->logic; }
size_t InProcessRoomHub::InFlight() const {
  // Counts opens and closes as well as frames.
  return _impl->toServer.size() + _impl->toClients.size();
}

}  // namespace roomserver
