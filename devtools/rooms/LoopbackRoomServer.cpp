/*
 * Serves the room logic over TCP from one io_context run by a single thread. Accept wraps each
 * socket in a FramedSocket whose callbacks feed frames to the logic, and the logic answers through
 * Impl's Send and Close. Sends caused by the frames of one read are held per socket and flushed
 * together when the read is done. Once the thread runs, other threads reach the logic and the
 * connections by posting work to it and waiting, as Stop and RunOnServer do.
 */
#include "devtools/rooms/LoopbackRoomServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <vector>

#include "engine/Clock.h"
#include "platform/realtime/FramedSocket.h"

namespace roomserver {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Pending accept and timer handlers hold a shared_ptr to this object, so it lives until they have
// run or been destroyed.
struct LoopbackRoomServer::Impl : RoomServerOutput, std::enable_shared_from_this<Impl> {
  explicit Impl(RoomServerSettings settings)
      : acceptor(io), timer(io), logic(clock, *this, std::move(settings)) {}

  void Run(std::chrono::microseconds stayAwake);
  void Send(ConnectionId connection, std::string frame) override;
  void Close(ConnectionId connection) override;
  void Accept();
  void Tick();
  // The socket ended under the logic: it forgets the connection.
  void Lost(ConnectionId connection);
  // Writes what the frames of one read caused, one write per receiver.
  void FlushHeld();

  // Declared before the acceptor and the timer, which are constructed on it.
  asio::io_context io{1};
  tcp::acceptor acceptor;
  asio::steady_timer timer;
  engine::SystemClock clock;
  RoomServerLogic logic;
  std::map<ConnectionId, std::shared_ptr<platform::FramedSocket>> connections;
  ConnectionId nextId = 1;
  bool stopping = false;
  bool reading = false;  // inside the frames of one read: sends are held until it is done
  std::vector<std::shared_ptr<platform::FramedSocket>> held;
};

// Spins on poll() until no handler has run for stayAwake, then sleeps in run_one(). With 200
// microseconds, work arriving 150 after the last is met by the spinning thread, while work
// arriving after 300 has to wake it. Zero sleeps after the first empty poll.
void LoopbackRoomServer::Impl::Run(std::chrono::microseconds stayAwake) {
  using Clock = std::chrono::steady_clock;
  auto lastWork = Clock::now();
  // poll() stops the io_context once it has no work left, as run() would return.
  while (!io.stopped()) {
    if (io.poll() > 0) {
      lastWork = Clock::now();
    } else if (Clock::now() - lastWork >= stayAwake) {
      if (io.run_one() == 0) return;
      lastWork = Clock::now();
    }
  }
}

void LoopbackRoomServer::Impl::Send(ConnectionId connection, std::string frame) {
  auto it = connections.find(connection);
  if (it == connections.end()) return;
  auto& socket = it->second;
  // The first send to a socket during a read holds it and lists it once; Held() stops later sends
  // from listing it again. Outside a read, as from Tick, nothing is held.
  if (reading && !socket->Held()) {
    socket->Hold();
    held.push_back(socket);
  }
  socket->Send(frame);
}

void LoopbackRoomServer::Impl::FlushHeld() {
  reading = false;
  // Moved out first, so that whatever a flush sets off works on a fresh list, not the one being
  // walked. The shared pointers keep a socket alive even if it has left connections.
  auto sockets = std::move(held);
  held.clear();
  for (auto& socket : sockets) socket->Flush();
}

void LoopbackRoomServer::Impl::Close(ConnectionId connection) {
  auto it = connections.find(connection);
  if (it == connections.end()) return;
  it->second->Close();
  // With the entry gone, a later Lost for this id finds nothing and does not report back to the
  // logic that asked for the close.
  connections.erase(it);
}

void LoopbackRoomServer::Impl::Lost(ConnectionId connection) {
  if (connections.erase(connection)) logic.Closed(connection);
}

void LoopbackRoomServer::Impl::Accept() {
  acceptor.async_accept([self = shared_from_this()](error_code ec, tcp::socket socket) {
    // Returning without another Accept ends the chain, which Stop needs so that io runs out of
    // work.
    if (ec || self->stopping) return;
    ConnectionId id = self->nextId++;
    auto connection = std::make_shared<platform::FramedSocket>(std::move(socket));
    connection->WriteInPlace(true);
    // Entered before Opened and Start, because Send and Close find the socket through this map.
    self->connections[id] = connection;
    self->logic.Opened(id);
    // A raw pointer, since a shared one inside the socket's callbacks would make the server and
    // its sockets own each other.
    Impl* server = self.get();
    connection->Start({[server, id](std::string frame) {
                         server->reading = true;
                         server->logic.Received(id, frame);
                         // Closed by its own frame: no read-done follows to flush the others.
                         if (!server->connections.count(id)) server->FlushHeld();
                       },
                       [server, id](platform::DisconnectCause) {
                         server->Lost(id);
                         // The loss can come before the read-done call, with reading still set and
                         // other sockets held; this releases them.
                         server->FlushHeld();
                       },
                       [server] { server->FlushHeld(); }});
    self->Accept();
  });
}

void LoopbackRoomServer::Impl::Tick() {
  // 0.1 s becomes 100 ms. The next wait is armed only after the logic's Tick has returned, so
  // ticks cannot pile up.
  timer.expires_after(std::chrono::milliseconds(static_cast<int>(kTickSeconds * 1000)));
  timer.async_wait([self = shared_from_this()](error_code ec) {
    // The stopping flag catches a timer that had already expired when Stop cancelled it: its
    // handler then runs without an error.
    if (ec || self->stopping) return;
    self->logic.Tick();
    self->Tick();
  });
}

LoopbackRoomServer::LoopbackRoomServer(RoomServerSettings settings)
    : _settings(std::move(settings)) {}

LoopbackRoomServer::~LoopbackRoomServer() { Stop(); }

uint16_t LoopbackRoomServer::Start(uint16_t port) {
  std::lock_guard lock(_mutex);
  // A second Start returns the port already bound and ignores its argument.
  if (_impl) return _port;
  auto impl = std::make_shared<Impl>(_settings);
  error_code ec;
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  impl->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl->acceptor.bind(endpoint, ec);
  if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  // Each step is skipped after an error, so ec holds the first failure. _impl stays null, and
  // Start can be tried again.
  if (ec) {
    _lastError = ec.message();
    return 0;
  }
  _port = impl->acceptor.local_endpoint().port();
  // Both put work on io before the thread starts; with none, Run's first poll would stop the
  // context and the thread would end.
  impl->Accept();
  impl->Tick();
  _impl = impl;
  _thread = std::thread([impl, stayAwake = _settings.stayAwake] { impl->Run(stayAwake); });
  return _port;
}

void LoopbackRoomServer::Stop() {
  std::lock_guard lock(_mutex);
  if (!_impl) return;
  auto impl = _impl;
  std::promise<void> closed;
  auto done = closed.get_future();
  // Sockets and logic are used on the server's thread, so they are closed there. The promise is
  // captured by reference and lives because this call waits for it, which also means Stop must not
  // run on that thread.
  asio::post(impl->io, [impl, &closed] {
    impl->stopping = true;
    error_code ignored;
    impl->acceptor.close(ignored);
    impl->timer.cancel();
    for (auto& [id, connection] : impl->connections) connection->Kill();
    impl->connections.clear();
    closed.set_value();
  });
  done.wait();
  // Everything is closed, so run() returns once the cancelled handlers have run.
  if (_thread.joinable()) _thread.join();
  // Handlers left over hold the server; running them lets it go.
  impl->io.restart();
  // Without the restart, poll on a stopped context would return at once and run nothing.
  impl->io.poll();
  _impl.reset();
  _port = 0;
}

std::string LoopbackRoomServer::Address() const { return "127.0.0.1:" + std::to_string(_port); }

// Must not be called from the server's own thread, which would then wait for itself.
void LoopbackRoomServer::RunOnServer(const std::function<void(RoomServerLogic&)>& fn) {
  std::unique_lock lock(_mutex);
  if (!_impl) return;
  auto impl = _impl;
  std::promise<void> done;
  auto finished = done.get_future();
  // Posted under the lock, so a concurrent Stop can only queue its closing work behind fn. The
  // lock is released before the wait, so a slow fn does not block other callers on the mutex.
  asio::post(impl->io, [&] {
    fn(impl->logic);
    done.set_value();
  });
  lock.unlock();
  finished.wait();
}

bool LoopbackRoomServer::DropClient(const std::string& appId, const std::string& userId) {
  bool dropped = false;
  RunOnServer([&](RoomServerLogic& logic) {
    auto id = logic.ConnectionOf(appId, userId);
    if (!id) return;
    auto it = _impl->connections.find(*id);
    if (it != _impl->connections.end()) {
      it->second->Kill();
      _impl->connections.erase(it);
    }
    // Told directly, because with the map entry erased Lost would no longer pass the close on.
    logic.Closed(*id);
    dropped = true;
  });
  return dropped;
}

}  // namespace roomserver
