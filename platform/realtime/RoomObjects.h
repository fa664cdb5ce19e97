#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Object.h"
#include "platform/realtime/RoomTypes.h"

namespace engine {
class GameObject;
}

namespace platform {

class NetworkView;
class RoomClient;
class RoomObjectPool;

// The room client's networked objects: the registry of network views by id, the objects it
// made through the app's pool, view id allocation and the state synchronisation.
class RoomObjects {
 public:
  static constexpr int32_t kViewIdsPerActor = 1000;

  explicit RoomObjects(RoomClient& client) : _client(client) {}

  void SetPool(RoomObjectPool* pool) { _pool = pool; }
  void Register(NetworkView* view);
  void Unregister(NetworkView* view);
  NetworkView* Find(int32_t viewId) const;

  // A free id in the actor's range (0 for room objects), or 0 when all are taken.
  int32_t AllocateViewId(int32_t actor);
  // Builds the object through the pool and sets up its view; null without a pool or template.
  engine::GameObject* Create(const RoomObjectInfo& info);
  void Remove(int32_t viewId);
  void RemoveOwnedBy(int32_t actor);
  // Every object made through the pool (leaving a room or losing the connection).
  void Clear();
  // Room-object ids, for DestroyAll.
  std::vector<int32_t> SpawnedIds() const;
  // Owned views whose state changed since they last sent, with that state.
  std::vector<std::pair<int32_t, RoomValue::Array>> CollectStates();

 private:
  RoomClient& _client;
  RoomObjectPool* _pool = nullptr;
  std::map<int32_t, engine::Ref<NetworkView>> _views;
  std::map<int32_t, engine::Ref<engine::GameObject>> _spawned;
  std::map<int32_t, int32_t> _nextSubId;  // per actor range
};

}  // namespace platform
