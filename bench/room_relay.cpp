// Events relayed by the loopback room server from one sender to eight receivers, with the
// latency until the last receiver has one, beside a plain Beast WebSocket echo of the same size
// on the same machine (the bare baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <thread>

#include "devtools/rooms/LoopbackRoomServer.h"
#include "devtools/server/RoomTicket.h"
#include "platform/realtime/RoomWire.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace wire = platform::wire;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Measures how quickly one small room event fans out over loopback TCP, and sets a WebSocket echo
// next to it. A room run starts its own server, joins a sender and then the receivers one at a
// time, and empties their pending notices before timing begins. In the timed loop a single thread
// raises one event and reads it back from every receiver in turn. Both benchmarks collect one
// duration per iteration and hand the list to a shared percentile step.
constexpr int kReceivers = 8;
constexpr size_t kPayloadBytes = 64;

// A blocking room client speaking the wire directly, so that only the server is measured.
class RawClient {
 public:
  RawClient(asio::io_context& io, uint16_t port, const std::string& user) : _socket(io) {
    _socket.connect({asio::ip::make_address("127.0.0.1"), port});
    _socket.set_option(tcp::no_delay(true));
    // The ticket carries the same "bench" and user strings as the Hello below and expires 600
    // seconds from now.
    auto ticket = devserver::RoomTicket::Issue(devserver::RoomTicket::RunKey(), "bench", user,
                                               devserver::RoomTicket::UnixNow() + 600);
    Send(wire::Hello{wire::kVersion, "bench", user, ticket, user});
    Until<wire::Welcome>();
  }
  void Send(wire::ClientMessage message) {
    std::string frame = wire::Encode(message);
    std::string packet(4, '\0');
    auto n = static_cast<uint32_t>(frame.size());
    // Writes the length low byte first: a frame of 300 bytes (0x012C) gets the prefix 2C 01 00 00.
    for (int i = 0; i < 4; ++i) packet[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    asio::write(_socket, asio::buffer(packet + frame));
  }
  // Returns one message per call. A read may bring half a frame or several, so the loop reads on
  // until a whole one is buffered, and bytes past it stay in _in for the next call.
  wire::ServerMessage Read() {
    for (;;) {
      if (_in.size() >= 4) {
        // The step through uint8_t stops sign extension where char is signed: 0xC8 must count as
        // 200, not 0xFFFFFFC8.
        auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(_in[i])); };
        uint32_t n = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        if (_in.size() >= 4 + n) {
          // Decoding must come before the erase, because the view points into _in.
          auto message = wire::DecodeServer(std::string_view(_in).substr(4, n));
          _in.erase(0, 4 + n);
          return *message;
        }
      }
      char chunk[16384];
      size_t got = _socket.read_some(asio::buffer(chunk));
      _in.append(chunk, got);
    }
  }
  template <class M>
  M Until() {
    for (;;) {
      auto m = Read();
      if (auto* x = std::get_if<M>(&m)) return *x;
    }
  }

 private:
  tcp::socket _socket;
  std::string _in;
};

// Sorts the caller's samples in place and picks by index: 200 samples give entries 100 and 198.
void Percentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_RoomEventToEightReceivers(benchmark::State& state, std::chrono::microseconds stayAwake) {
  roomserver::RoomServerSettings settings;
  settings.stayAwake = stayAwake;
  roomserver::LoopbackRoomServer server(settings);
  uint16_t port = server.Start();
  asio::io_context io;
  RawClient sender(io, port, "sender");
  sender.Send(wire::CreateRoom{"bench", {}, {}});
  sender.Until<wire::JoinedRoom>();
  std::vector<std::unique_ptr<RawClient>> receivers;
  for (int i = 0; i < kReceivers; ++i) {
    receivers.push_back(std::make_unique<RawClient>(io, port, "r" + std::to_string(i)));
    receivers.back()->Send(wire::JoinRoom{"bench", {}, false});
    // Waiting here before the next client connects fixes the join order, so r0 has seven later
    // entries to drain and r7 none.
    receivers.back()->Until<wire::JoinedRoom>();
  }
  // Each receiver drains the entry notices of those who came after it.
  for (int i = 0; i < kReceivers; ++i)
    for (int later = i + 1; later < kReceivers; ++later) receivers[i]->Until<wire::PlayerEntered>();
  platform::RoomValue payload(std::vector<uint8_t>(kPayloadBytes, 7));
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    sender.Send(wire::RaiseEvent{50, 0, payload});
    // Events that reach later receivers wait in their sockets meanwhile, so reading in turn still
    // ends when the last one has arrived. It also leaves no event over for the next iteration.
    for (auto& r : receivers) benchmark::DoNotOptimize(r->Until<wire::EventIn>());
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["events_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kReceivers), benchmark::Counter::kIsRate);
  Percentiles(state, micros);
  server.Stop();
}
BENCHMARK_CAPTURE(BM_RoomEventToEightReceivers, ServerStaysAwake,
                  roomserver::RoomServerSettings{}.stayAwake)
    ->UseRealTime();
// A server that sleeps as soon as it has nothing to do: every event wakes its thread.
BENCHMARK_CAPTURE(BM_RoomEventToEightReceivers, SleepingServer, std::chrono::microseconds(0))
    ->UseRealTime();

// The bare baseline: one WebSocket message echoed by a Beast server thread.
void BM_BeastEchoBaseline(benchmark::State& state) {
  asio::io_context serverIo;
  // Port 0 lets the system choose a free port, which is read back for the client.
  tcp::acceptor acceptor(serverIo, {asio::ip::make_address("127.0.0.1"), 0});
  uint16_t port = acceptor.local_endpoint().port();
  std::thread echo([&] {
    tcp::socket socket(serverIo);
    acceptor.accept(socket);
    socket.set_option(tcp::no_delay(true));
    beast::websocket::stream<tcp::socket> ws(std::move(socket));
    ws.accept();
    beast::flat_buffer buffer;
    boost::system::error_code ec;
    for (;;) {
      ws.read(buffer, ec);
      if (ec) return;
      ws.binary(true);
      ws.write(buffer.data(), ec);
      if (ec) return;
      // A read appends to the buffer, so without this the next echo would repeat the earlier
      // message.
      buffer.clear();
    }
  });
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), port});
  socket.set_option(tcp::no_delay(true));
  beast::websocket::stream<tcp::socket> ws(std::move(socket));
  ws.handshake("127.0.0.1", "/");
  ws.binary(true);
  std::string message(kPayloadBytes + 8, 'x');
  beast::flat_buffer buffer;
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    ws.write(asio::buffer(message));
    ws.read(buffer);
    buffer.clear();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["echoes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Percentiles(state, micros);
  // The close makes the echo thread's read fail, which ends its loop. Joining first would wait
  // forever.
  ws.close(beast::websocket::close_code::normal);
  echo.join();
}
BENCHMARK(BM_BeastEchoBaseline)->UseRealTime();

}  // namespace
