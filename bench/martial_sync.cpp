// Martial's room traffic on both room backends (the in-process hub and the loopback room
// server): the master's state sync of 40 objects to three peers, one sync tick at a time, and
// a rule reset's dozen room keys saved as one batch until every other peer holds it; beside a
// bare loopback TCP echo of the same bytes in the same run (the bare baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomObjectPool.h"
#include "platform/realtime/RoomWire.h"
#include "platform/realtime/SyncObserver.h"
#include "support/RoomRig.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using roomtest::Backend;

constexpr int kPeers = 3;
constexpr int kObjects = 40;
// A pump that never sees its goal has lost a message: the run stops rather than spin.
constexpr int kPumpLimit = 2000000;

// The state a martial body sends: position, rotation and their velocities, in fixed point.
class BodyState : public engine::Behaviour, public platform::SyncObserver {
 public:
  void WriteState(platform::RoomValue::Array& state) override {
    for (int32_t v : values) state.emplace_back(v);
  }
  void ReadState(const platform::RoomValue::Array& state) override {
    if (state.size() != values.size()) return;
    for (size_t i = 0; i < values.size(); ++i) values[i] = state[i].AsInt();
  }
  std::array<int32_t, 6> values{};

 protected:
  void Awake() override { GetComponent<platform::NetworkView>()->AddObserver(this); }
  void OnDestroy() override {
    if (auto* view = GetComponent<platform::NetworkView>()) view->RemoveObserver(this);
  }
};

// Makes the bodies the master creates as room objects, on every client.
class BodyPool : public platform::RoomObjectPool {
 public:
  engine::GameObject* Instantiate(const std::string& name, engine::Vec3, engine::Vec3) override {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<platform::NetworkView>();
    bodies.push_back(go->AddComponent<BodyState>());
    return go;
  }
  void Destroy(engine::GameObject* object) override { engine::Destroy(object); }
  std::vector<BodyState*> bodies;
};

// A master and three peers in one room, with the master's 40 room objects on every client;
// the benchmark drives the clients itself, without the frame's wait for the sockets.
struct MatchRoom {
  explicit MatchRoom(Backend backend, roomserver::RoomServerSettings settings = {})
      : rig(backend, std::move(settings)) {
    pools.resize(1 + kPeers);
    ok = rig.AddConnected(1 + kPeers);
    for (size_t p = 0; ok && p < rig.Size(); ++p) rig[p].client->SetPrefabPool(&pools[p]);
    ok = ok && rig.GatherInRoom("martial-bench");
    if (!ok) return;
    {
      engine::World::Scope scope(*rig[0].world);
      for (int i = 0; i < kObjects; ++i)
        rig[0].client->InstantiateRoomObject("Body", {static_cast<float>(i), 0, 0}, {});
    }
    ok = rig.RunUntil([&] {
      return std::all_of(pools.begin(), pools.end(),
                         [](const BodyPool& pool) { return pool.bodies.size() == kObjects; });
    });
    rig.Driver().SetIoSlice(0);
  }
  // Every client once: what arrived on its sockets, then its service.
  void Pump() {
    for (size_t p = 0; p < rig.Size(); ++p) {
      engine::World::Scope scope(*rig[p].world);
      rig[p].world->Io().poll();
      rig[p].client->Service();
    }
  }
  template <class Done>
  bool PumpUntil(Done done) {
    for (int i = 0; i < kPumpLimit; ++i) {
      if (done()) return true;
      Pump();
    }
    return false;
  }

  roomtest::RoomRig rig;
  std::vector<BodyPool> pools;  // per client
  bool ok = false;
};

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// One sync tick: the master's 40 objects move, the tick comes due, and the benchmark waits
// until every peer holds all 40 new states.
void BM_StateSyncOf40ToThreePeers(benchmark::State& state, Backend backend) {
  MatchRoom room(backend);
  if (!room.ok) return state.SkipWithError("the room did not gather");
  int32_t tick = 0;
  std::vector<double> micros;
  for (auto _ : state) {
    ++tick;
    for (int i = 0; i < kObjects; ++i)
      room.pools[0].bodies[static_cast<size_t>(i)]->values = {tick, i, tick * 3, 7, -7, 1};
    room.rig.Driver().clock().Advance(platform::RoomClient::kSyncInterval);
    auto start = Clock::now();
    bool arrived = room.PumpUntil([&] {
      for (size_t p = 1; p < room.pools.size(); ++p)
        for (BodyState* body : room.pools[p].bodies)
          if (body->values[0] != tick) return false;
      return true;
    });
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (!arrived) return state.SkipWithError("a state never arrived");
  }
  state.counters["objects_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kObjects * kPeers), benchmark::Counter::kIsRate);
  Percentiles(state, micros);
}
BENCHMARK_CAPTURE(BM_StateSyncOf40ToThreePeers, InProcess, Backend::InProcess)->UseRealTime();
BENCHMARK_CAPTURE(BM_StateSyncOf40ToThreePeers, Loopback, Backend::Loopback)->UseRealTime();

// What a rule reset saves at once: the spawn order, the sky, the rule queue and the rule, its
// seconds, the four roles' earnings, the play count and the new state.
platform::RoomProperties RuleResetBatch(int32_t play) {
  platform::RoomProperties batch;
  batch["pis"] = std::vector<uint8_t>{2, 0, 3, 1};
  batch["gdi"] = play % 4;
  batch["rds"] = std::vector<int32_t>{3, 5, 2, 4, 6, 1};
  batch["rdi"] = 3 + play % 4;
  batch["rut"] = 2;
  batch["sec"] = 60;
  for (int r = 0; r < 4; ++r) batch["ren" + std::to_string(r)] = int32_t{0};
  batch["pct"] = play;
  batch["ste"] = int32_t{8};
  return batch;
}

// A server that sleeps as soon as it has nothing to do: every batch then wakes its thread.
roomserver::RoomServerSettings SleepingServer() {
  roomserver::RoomServerSettings settings;
  settings.stayAwake = std::chrono::microseconds(0);
  return settings;
}

void BM_RuleResetBatchRoundTrip(benchmark::State& state, Backend backend,
                                roomserver::RoomServerSettings settings) {
  MatchRoom room(backend, std::move(settings));
  if (!room.ok) return state.SkipWithError("the room did not gather");
  int32_t play = 0;
  std::vector<double> micros;
  for (auto _ : state) {
    ++play;
    // The caller's own table is made before the clock starts: the echo's bytes are ready too.
    platform::RoomProperties batch = RuleResetBatch(play);
    auto start = Clock::now();
    room.rig[0].client->SetRoomProperties(std::move(batch));
    bool seen = room.PumpUntil([&] {
      for (size_t p = 1; p < room.rig.Size(); ++p) {
        const platform::CurrentRoom* r = room.rig[p].client->Room();
        auto it = r->customProperties.find("pct");
        if (it == r->customProperties.end() || it->second.AsInt() != play) return false;
      }
      return true;
    });
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (!seen) return state.SkipWithError("a batch never arrived");
  }
  state.counters["batches_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Percentiles(state, micros);
}
BENCHMARK_CAPTURE(BM_RuleResetBatchRoundTrip, InProcess, Backend::InProcess,
                  roomserver::RoomServerSettings{})
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RuleResetBatchRoundTrip, Loopback, Backend::Loopback,
                  roomserver::RoomServerSettings{})
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RuleResetBatchRoundTrip, LoopbackSleepingServer, Backend::Loopback,
                  SleepingServer())
    ->UseRealTime();

// The bytes a rule reset's batch and a sync tick of the 40 objects put on the wire, each
// message with its 4-byte length.
size_t BatchBytes() {
  return platform::wire::Encode(platform::wire::SetProperties{RuleResetBatch(1)}).size() + 4;
}
size_t SyncBytes() {
  size_t bytes = 0;
  for (int i = 0; i < kObjects; ++i) {
    platform::RoomValue::Array state;
    for (int32_t v : {1000, i, 3000, 7, -7, 1}) state.emplace_back(v);
    bytes += platform::wire::Encode(platform::wire::Sync{1000 + i, state}).size() + 4;
  }
  return bytes;
}

// The bare baseline: that many bytes written to a plain loopback TCP echo thread and read
// back whole.
void BM_LoopbackEchoBaseline(benchmark::State& state, size_t bytes) {
  asio::io_context serverIo;
  tcp::acceptor acceptor(serverIo, {asio::ip::make_address("127.0.0.1"), 0});
  const uint16_t port = acceptor.local_endpoint().port();
  std::thread echo([&] {
    tcp::socket socket(serverIo);
    acceptor.accept(socket);
    socket.set_option(tcp::no_delay(true));
    std::vector<char> buffer(bytes);
    boost::system::error_code ec;
    for (;;) {
      asio::read(socket, asio::buffer(buffer), ec);
      if (ec) return;
      asio::write(socket, asio::buffer(buffer), ec);
      if (ec) return;
    }
  });
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), port});
  socket.set_option(tcp::no_delay(true));
  std::vector<char> message(bytes, 'x'), reply(bytes);
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    asio::write(socket, asio::buffer(message));
    asio::read(socket, asio::buffer(reply));
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  Percentiles(state, micros);
  socket.close();
  echo.join();
}
BENCHMARK_CAPTURE(BM_LoopbackEchoBaseline, BatchBytes, BatchBytes())->UseRealTime();
BENCHMARK_CAPTURE(BM_LoopbackEchoBaseline, SyncTickBytes, SyncBytes())->UseRealTime();

}  // namespace
