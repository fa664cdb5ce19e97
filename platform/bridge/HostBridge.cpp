/*
 * Carries texts between players and their hosts and implements the C embedding API on top. A
 * bridge attaches to its world on the first Of call, which enters it in a process-wide registry
 * and ties Pump to the world's input phase; the C functions then find it by player id. Player
 * texts go straight to the installed transport, while host texts wait in an inbox until Pump runs.
 * A receiver set while no player exists is kept in the registry for the next bridge that attaches.
 */
#include "platform/bridge/HostBridge.h"

#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/bridge/EmbeddedHostTransport.h"

namespace platform {

namespace {
// The embedding API's address book: which bridge answers to which player id. It holds no
// per-player state of its own beyond the host's receiver that waits for the first player.
struct Registry {
  // Not owning: Attach adds a bridge and the bridge's destructor removes it. Ids grow, so begin()
  // of this ordered map is the oldest living player, which DefaultPlayerId relies on.
  std::map<int32_t, HostBridge*> bridges;
  int32_t next = 1;
  kestrona_host_receiver waitingReceiver = nullptr;
  void* waitingContext = nullptr;
};
Registry& TheRegistry() {
  static Registry r;
  return r;
}
}  // namespace

HostBridge& HostBridge::Of(engine::World& world) {
  auto& bridge = world.Service<HostBridge>();
  // A null _world marks a bridge that has not been attached, so registration happens once per
  // bridge.
  if (!bridge._world) bridge.Attach(world);
  return bridge;
}

HostBridge& HostBridge::Current() { return Of(engine::World::Current()); }

HostBridge* HostBridge::Find(int32_t playerId) {
  auto& r = TheRegistry();
  auto it = r.bridges.find(playerId);
  return it == r.bridges.end() ? nullptr : it->second;
}

int32_t HostBridge::DefaultPlayerId() {
  auto& r = TheRegistry();
  return r.bridges.empty() ? 0 : r.bridges.begin()->first;
}

HostBridge::HostBridge() = default;

HostBridge::~HostBridge() {
  *_alive = false;
  // The transport is shared and may outlive the bridge, so the function that captures this bridge
  // is taken away from it.
  if (_transport) _transport->Bind({});
  if (_playerId != 0) TheRegistry().bridges.erase(_playerId);
}

void HostBridge::Attach(engine::World& world) {
  _world = &world;
  auto& r = TheRegistry();
  // The counter is not wound back when a player goes, so an id a host still holds finds no bridge
  // instead of a different player.
  _playerId = r.next++;
  r.bridges[_playerId] = this;
  _inputPhase = world.OnInputPhase().Connect([this] { Pump(); });
  // The bridge must already be in the map here, because DefaultPlayerId reads it. Clearing the
  // waiting receiver afterwards keeps a later player from installing it a second time.
  if (r.waitingReceiver && DefaultPlayerId() == _playerId) {
    SetTransport(std::make_shared<EmbeddedHostTransport>(r.waitingReceiver, r.waitingContext));
    r.waitingReceiver = nullptr;
    r.waitingContext = nullptr;
  }
}

void HostBridge::SetTransport(std::shared_ptr<HostTransport> transport) {
  // Unbinding comes first, so a replaced transport that someone still holds can no longer deliver
  // into this bridge.
  if (_transport) _transport->Bind({});
  _transport = std::move(transport);
  if (!_transport) return;
  // Bind is virtual, so a transport may keep a copy of the function past Bind({}). The weak flag
  // turns a call made after the bridge is gone into a no-op.
  std::weak_ptr<bool> alive = _alive;
  _transport->Bind([alive, this](std::string text) {
    auto a = alive.lock();
    if (a && *a) Deliver(std::move(text));
  });
}

void HostBridge::Send(std::string_view text) {
  // Without a host (a platform with no embedding) the text is dropped: no reply ever comes.
  if (_transport) _transport->Send(text);
}

void HostBridge::Deliver(std::string text) {
  _inbox.push_back(Incoming{false, {}, {}, std::move(text)});
}

void HostBridge::DeliverNamed(std::string object, std::string method, std::string text) {
  _inbox.push_back(Incoming{true, std::move(object), std::move(method), std::move(text)});
}

void HostBridge::Pump() {
  if (_inbox.empty()) return;
  std::vector<Incoming> batch;
  // Listeners may call Deliver while the loop runs, which would grow the vector being iterated.
  // With two texts queued and a listener adding a third, this pump hands out two and the third
  // stays in _inbox.
  batch.swap(_inbox);
  // Held until the whole batch is done, so every listener runs inside this bridge's world scope;
  // an unattached bridge pumps without one.
  std::optional<engine::World::Scope> scope;
  if (_world) scope.emplace(*_world);
  for (auto& in : batch) {
    if (in.named)
      _onNamed(in.object, in.method, in.text);
    else
      _onText(in.text);
  }
}

engine::Connection HostBridge::Listen(Listener listener) {
  return _onText.Connect(std::move(listener));
}

engine::Connection HostBridge::ListenNamed(NamedListener listener) {
  return _onNamed.Connect(std::move(listener));
}

// The embedding API.

void EmbeddedHostTransport::Send(std::string_view text) {
  if (!_receiver) return;
  std::string copy(text);  // NUL-terminated for the C side
  _receiver(_context, copy.c_str());
}

}  // namespace platform

using platform::HostBridge;

extern "C" {

int kestrona_player_deliver(kestrona_player_id player, const char* text) {
  // Checked before the conversion to std::string, which is undefined for a null pointer.
  if (!text) return KESTRONA_BAD_ARGUMENT;
  HostBridge* b = HostBridge::Find(player);
  if (!b) return KESTRONA_NO_PLAYER;
  b->Deliver(text);
  return KESTRONA_OK;
}

int kestrona_player_send_message(kestrona_player_id player, const char* object, const char* method,
                                 const char* text) {
  if (!object || !method || !text) return KESTRONA_BAD_ARGUMENT;
  HostBridge* b = HostBridge::Find(player);
  if (!b) return KESTRONA_NO_PLAYER;
  b->DeliverNamed(object, method, text);
  return KESTRONA_OK;
}

int kestrona_player_set_host_receiver(kestrona_player_id player, kestrona_host_receiver receiver,
                                      void* context) {
  HostBridge* b = HostBridge::Find(player);
  if (!b) return KESTRONA_NO_PLAYER;
  if (receiver)
    b->SetTransport(std::make_shared<platform::EmbeddedHostTransport>(receiver, context));
  else
    b->SetTransport(nullptr);
  return KESTRONA_OK;
}

kestrona_player_id kestrona_default_player(void) { return HostBridge::DefaultPlayerId(); }

int kestrona_deliver(const char* text) {
  // With no player alive this passes id 0. Ids start at 1, so the lookup fails and the caller gets
  // KESTRONA_NO_PLAYER.
  return kestrona_player_deliver(HostBridge::DefaultPlayerId(), text);
}

int kestrona_send_message(const char* object, const char* method, const char* text) {
  return kestrona_player_send_message(HostBridge::DefaultPlayerId(), object, method, text);
}

int kestrona_set_host_receiver(kestrona_host_receiver receiver, void* context) {
  int32_t id = HostBridge::DefaultPlayerId();
  if (id == 0) {
    auto& r = platform::TheRegistry();
    // A second call before any player exists replaces the first, and a null receiver cancels the
    // wait.
    r.waitingReceiver = receiver;
    r.waitingContext = context;
    return KESTRONA_OK;
  }
  return kestrona_player_set_host_receiver(id, receiver, context);
}

}  // extern "C"
