// Pushes from one posted command to eight sockets of a session on loopback: how many frames a
// second reach the clients, and how long from the POST until a client has the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "devtools/server/GameServer.h"
#include "support/DevServerTestClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using devserver::testing::DevServerTestClient;
using devserver::testing::DevServerTestSocket;

constexpr int kSockets = 8;

// A server, a sender and eight listening players, each socket read on its own thread.
class PushRig {
 public:
  explicit PushRig(int maxCommands)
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
    _sender = std::make_unique<DevServerTestClient>(_port, players[0]);
    _sender->SetKeepAlive(true);
    auto created = _sender->Post(room + "/chat_group_room_sessions",
                                 {{"chat_group_room_session", {{"app_id", 9}, {"user_ids", ids}}}});
    int session = created.json["chat_group_room_session"]["id"];
    _commands =
        room + "/chat_group_room_sessions/" + std::to_string(session) + "/general_game/commands";
    for (int i = 0; i < kSockets; ++i) {
      auto socket = std::make_unique<DevServerTestSocket>();
      socket->Connect(_port, players[static_cast<std::size_t>(i + 1)]);
      _readers.emplace_back([this, i, s = socket.get()] { Read(i, *s); });
      _sockets.push_back(std::move(socket));
    }
  }
  ~PushRig() {
    _server->Stop();
    for (auto& t : _readers) t.join();
  }

  // Posts command `seq`; the frame carries its number so arrivals can be matched.
  bool Post(int seq) {
    nlohmann::json envelope = {
        {"command",
         {{"payload", {{"identifier", {{"channel", "Bench"}}}, {"message", {{"seq", seq}}}}}}}};
    _sent[static_cast<std::size_t>(seq)] = Clock::now();
    return _sender->Post(_commands, envelope).status == 200;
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
  void Read(int index, DevServerTestSocket& socket) {
    while (auto frame = socket.ReadChannelFrame()) {
      int seq = (*frame)["message"].value("seq", -1);
      if (seq < 0 || seq >= static_cast<int>(_sent.size())) continue;
      _arrived[static_cast<std::size_t>(index)][static_cast<std::size_t>(seq)] = Clock::now();
      {
        std::lock_guard lock(_mutex);
        ++_received;
      }
      _changed.notify_all();
    }
  }

  std::unique_ptr<devserver::GameServer> _server;
  uint16_t _port = 0;
  std::unique_ptr<DevServerTestClient> _sender;
  std::string _commands;
  std::vector<std::unique_ptr<DevServerTestSocket>> _sockets;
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

}  // namespace
