// Pushes from posted commands to eight sockets of a session on loopback: how many frames a
// second reach the clients, and how long from the POST until a client has the frame; beside a
// bare Beast WebSocket echo on loopback, the least one round trip can cost. Senders and readers
// use the same plain synchronous calls as the echo, so the figures compare like with like.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "devtools/server/GameServer.h"
#include "support/DevServerTestClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using devserver::testing::DevServerTestClient;

constexpr int kSockets = 8;

// A sender's connection: the request's bytes are made before the clock is read, then written
// and the reply read with plain synchronous calls, as the echo baseline does.
class Sender {
 public:
  Sender(uint16_t port, const devserver::PlayerCredentials& player, std::string target)
      : _socket(_io), _target(std::move(target)), _port(port), _player(player) {
    namespace net = boost::asio;
    _socket.connect({net::ip::make_address("127.0.0.1"), port});
    _socket.set_option(boost::asio::ip::tcp::no_delay(true));
  }
  std::string Bytes(int seq) const {
    namespace http = boost::beast::http;
    nlohmann::json envelope = {
        {"command",
         {{"payload", {{"identifier", {{"channel", "Bench"}}}, {"message", {{"seq", seq}}}}}}}};
    http::request<http::string_body> req(http::verb::post, _target, 11);
    req.set(http::field::host, "127.0.0.1:" + std::to_string(_port));
    req.set(http::field::authorization, "Bearer " + _player.token);
    req.set("X-Device-Id", _player.deviceId);
    req.set(http::field::content_type, "application/json");
    req.body() = envelope.dump();
    req.keep_alive(true);
    req.prepare_payload();
    std::ostringstream text;
    text << req;
    return text.str();
  }
  // Sends and waits for the reply; the time the bytes start to leave goes to `sent`.
  bool Exchange(const std::string& bytes, Clock::time_point& sent) {
    namespace http = boost::beast::http;
    boost::beast::error_code ec;
    sent = Clock::now();
    boost::asio::write(_socket, boost::asio::buffer(bytes), ec);
    if (ec) return false;
    http::response<http::string_body> res;
    http::read(_socket, _buffer, res, ec);
    return !ec && res.result_int() == 200;
  }

 private:
  boost::asio::io_context _io;
  boost::asio::ip::tcp::socket _socket;
  boost::beast::flat_buffer _buffer;
  std::string _target;
  uint16_t _port;
  devserver::PlayerCredentials _player;
};

// A server, a sender and eight listening players, each socket read on its own thread with
// plain synchronous reads; a frame's time is taken as soon as its read returns.
class PushRig {
 public:
  // lanes: connections of the sender, each with one command in flight.
  explicit PushRig(int maxCommands, int lanes = 1)
      : _sent(maxCommands), _arrived(kSockets, std::vector<Clock::time_point>(maxCommands)) {
    devserver::ServerSettings settings;
    settings.playerCount = kSockets + 1;
    settings.recordLimit = 1000;
    _server = std::make_unique<devserver::GameServer>(settings);
    _port = _server->Start(0);
    auto players = _server->Players();
    std::string room = "/v1/chat_groups/1/chat_group_rooms/1";
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& p : players) ids.push_back(p.id);
    DevServerTestClient creator(_port, players[0]);
    auto created = creator.Post(room + "/chat_group_room_sessions",
                                {{"chat_group_room_session", {{"app_id", 9}, {"user_ids", ids}}}});
    int session = created.json["chat_group_room_session"]["id"];
    _commands =
        room + "/chat_group_room_sessions/" + std::to_string(session) + "/general_game/commands";
    for (int i = 0; i < lanes; ++i) {
      _senders.push_back(std::make_unique<Sender>(_port, players[0], _commands));
    }
    for (int i = 0; i < kSockets; ++i) {
      auto socket = std::make_unique<Socket>(_io);
      Open(*socket, players[static_cast<std::size_t>(i + 1)]);
      _readers.emplace_back([this, i, s = socket.get()] { Read(i, *s); });
      _sockets.push_back(std::move(socket));
    }
  }
  ~PushRig() {
    _server->Stop();
    for (auto& t : _readers) t.join();
  }

  // Posts command `seq` on a lane; the frame carries its number so arrivals can be matched.
  bool Post(int seq, int lane = 0) {
    auto& sender = *_senders[static_cast<std::size_t>(lane)];
    std::string bytes = sender.Bytes(seq);
    return sender.Exchange(bytes, _sent[static_cast<std::size_t>(seq)]);
  }
  void WaitFor(long frames) {
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, std::chrono::seconds(30), [&] { return _received >= frames; });
  }
  // Microseconds from each POST to each socket's receipt.
  std::vector<double> Latencies(int commands) const {
    std::vector<double> out;
    for (int s = 0; s < kSockets; ++s) {
      for (int c = 0; c < commands; ++c) {
        auto d = _arrived[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] -
                 _sent[static_cast<std::size_t>(c)];
        out.push_back(std::chrono::duration<double, std::micro>(d).count());
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  using Socket = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;

  void Open(Socket& ws, const devserver::PlayerCredentials& player) {
    namespace websocket = boost::beast::websocket;
    ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), _port});
    ws.next_layer().set_option(boost::asio::ip::tcp::no_delay(true));
    ws.set_option(websocket::stream_base::decorator([player](websocket::request_type& req) {
      req.set(boost::beast::http::field::authorization, "Bearer " + player.token);
      req.set("X-Device-Id", player.deviceId);
      req.set("X-App-Library-Id", devserver::kDefaultAppLibraryId);
    }));
    ws.handshake("127.0.0.1:" + std::to_string(_port), "/websocket");
  }

  void Read(int index, Socket& ws) {
    boost::beast::flat_buffer buffer;
    for (;;) {
      boost::beast::error_code ec;
      ws.read(buffer, ec);
      if (ec) return;
      auto arrived = Clock::now();
      auto frame = nlohmann::json::parse(boost::beast::buffers_to_string(buffer.data()), nullptr,
                                         false);
      buffer.consume(buffer.size());
      if (!frame.is_object() || !frame.contains("message")) continue;  // session updates
      int seq = frame["message"].value("seq", -1);
      if (seq < 0 || seq >= static_cast<int>(_sent.size())) continue;
      _arrived[static_cast<std::size_t>(index)][static_cast<std::size_t>(seq)] = arrived;
      {
        std::lock_guard lock(_mutex);
        ++_received;
      }
      _changed.notify_all();
    }
  }

  boost::asio::io_context _io;
  std::unique_ptr<devserver::GameServer> _server;
  uint16_t _port = 0;
  std::vector<std::unique_ptr<Sender>> _senders;
  std::string _commands;
  std::vector<std::unique_ptr<Socket>> _sockets;
  std::vector<std::thread> _readers;
  std::vector<Clock::time_point> _sent;
  std::vector<std::vector<Clock::time_point>> _arrived;
  std::mutex _mutex;
  std::condition_variable _changed;
  long _received = 0;
};

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[i];
}

// One command at a time: each waits until all eight sockets have it.
void BM_CommandToEightSockets(benchmark::State& state) {
  constexpr int kMax = 200000;
  PushRig rig(kMax);
  int seq = 0;
  for (auto _ : state) {
    if (seq >= kMax || !rig.Post(seq)) {
      state.SkipWithError("post failed");
      break;
    }
    rig.WaitFor(static_cast<long>(seq + 1) * kSockets);
    ++seq;
  }
  auto latencies = rig.Latencies(seq);
  state.counters["pushes_per_s"] =
      benchmark::Counter(static_cast<double>(seq) * kSockets, benchmark::Counter::kIsRate);
  state.counters["latency_median_us"] = Percentile(latencies, 0.5);
  state.counters["latency_p99_us"] = Percentile(latencies, 0.99);
}
BENCHMARK(BM_CommandToEightSockets)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Commands back to back (each POST still waits for its reply), frames counted at the end.
void BM_PushThroughput(benchmark::State& state) {
  const int burst = static_cast<int>(state.range(0));
  constexpr int kMax = 200000;
  PushRig rig(kMax);
  int seq = 0;
  for (auto _ : state) {
    for (int i = 0; i < burst && seq < kMax; ++i) rig.Post(seq++);
    rig.WaitFor(static_cast<long>(seq) * kSockets);
  }
  state.counters["pushes_per_s"] =
      benchmark::Counter(static_cast<double>(seq) * kSockets, benchmark::Counter::kIsRate);
  auto latencies = rig.Latencies(seq);
  state.counters["latency_median_us"] = Percentile(latencies, 0.5);
  state.counters["latency_p99_us"] = Percentile(latencies, 0.99);
}
BENCHMARK(BM_PushThroughput)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

// Senders with commands in flight at once (range 0: lanes), each lane posting its next command
// as soon as its last was answered; 100 commands a lane per iteration.
void BM_PushUnderLoad(benchmark::State& state) {
  const int lanes = static_cast<int>(state.range(0));
  constexpr int kPerLane = 100;
  constexpr int kMax = 400000;
  PushRig rig(kMax, lanes);
  int next = 0;
  std::atomic<bool> failed{false};
  for (auto _ : state) {
    if (next + lanes * kPerLane > kMax) break;
    std::vector<std::thread> posting;
    for (int lane = 0; lane < lanes; ++lane) {
      posting.emplace_back([&, lane, base = next] {
        for (int i = 0; i < kPerLane; ++i) {
          if (!rig.Post(base + lane * kPerLane + i, lane)) failed = true;
        }
      });
    }
    for (auto& t : posting) t.join();
    next += lanes * kPerLane;
    rig.WaitFor(static_cast<long>(next) * kSockets);
  }
  if (failed) state.SkipWithError("a post failed");
  state.counters["commands_per_s"] =
      benchmark::Counter(static_cast<double>(next), benchmark::Counter::kIsRate);
  state.counters["pushes_per_s"] =
      benchmark::Counter(static_cast<double>(next) * kSockets, benchmark::Counter::kIsRate);
  auto latencies = rig.Latencies(next);
  state.counters["latency_median_us"] = Percentile(latencies, 0.5);
  state.counters["latency_p99_us"] = Percentile(latencies, 0.99);
}
// Two senders with one command each in flight; eight senders with four each.
BENCHMARK(BM_PushUnderLoad)->Arg(2)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: one small message to a bare Beast WebSocket echo server on loopback and back.
void BM_BareWebSocketEcho(benchmark::State& state) {
  namespace net = boost::asio;
  namespace websocket = boost::beast::websocket;
  using tcp = net::ip::tcp;
  net::io_context serverIo;
  tcp::acceptor acceptor(serverIo, {net::ip::make_address("127.0.0.1"), 0});
  auto port = acceptor.local_endpoint().port();
  std::thread server([&] {
    tcp::socket socket(serverIo);
    acceptor.accept(socket);
    socket.set_option(tcp::no_delay(true));
    websocket::stream<tcp::socket> ws(std::move(socket));
    ws.accept();
    boost::beast::flat_buffer buffer;
    boost::beast::error_code ec;
    while (!ec) {
      ws.read(buffer, ec);
      if (ec) break;
      ws.text(true);
      ws.write(buffer.data(), ec);
      buffer.consume(buffer.size());
    }
  });
  {
    net::io_context io;
    tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    socket.set_option(tcp::no_delay(true));
    websocket::stream<tcp::socket> ws(std::move(socket));
    ws.handshake("127.0.0.1", "/");
    std::string message =
        R"({"identifier":{"channel":"Bench"},"message":{"seq":12345}})";
    boost::beast::flat_buffer buffer;
    for (auto _ : state) {
      ws.text(true);
      ws.write(net::buffer(message));
      ws.read(buffer);
      buffer.consume(buffer.size());
    }
    ws.close(websocket::close_code::normal);
    boost::beast::error_code ec;
    while (!ec) ws.read(buffer, ec);  // until the close comes back
  }
  server.join();
}
BENCHMARK(BM_BareWebSocketEcho)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
