#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/realtime/RoomTypes.h"
#include "platform/realtime/RoomValue.h"

namespace platform {

class RoomClient;
class SyncObserver;

struct RpcInfo {
  int32_t sender = 0;  // the actor the service stamped; this client's own for local calls
};

// The room service's handle of a networked object: its view id, owner, creation data, remote
// calls by name and the observers whose state it synchronises. Objects made by the room client
// get theirs set up; a scene view gets a fixed id by hand (SetViewId), the same on every client,
// and also works offline, where calls to all run at once and calls to others go nowhere.
class NetworkView : public engine::Behaviour {
 public:
  using RpcHandler = std::function<void(const RoomValue::Array& args, const RpcInfo& info)>;

  int32_t ViewId() const { return _viewId; }
  // A fixed id for a scene view, 1 to 999; registers the view with its world's client.
  void SetViewId(int32_t viewId);
  int32_t OwnerActorNumber() const { return _ownerActor; }
  bool IsRoomObject() const { return _roomObject; }
  // Offline always; in a room, the owner's (the master's for room objects and scene views).
  bool IsMine() const;
  // Whether actor owns the view as IsMine counts it (the master for room objects); checks the
  // stamped sender of owner-only calls.
  bool IsOwnedBy(int32_t actor) const;
  const std::string& PrefabName() const { return _prefabName; }
  const RoomValue::Array& InstantiationData() const { return _data; }

  void RegisterRpc(std::string method, RpcHandler handler);
  bool Rpc(const std::string& method, RpcTarget target, RoomValue::Array args = {});
  // Observers must outlive the view or be removed first.
  void AddObserver(SyncObserver* observer);
  void RemoveObserver(SyncObserver* observer);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class RoomClient;
  friend class RoomObjects;

  RoomClient& Client() const;
  void Invoke(const std::string& method, const RoomValue::Array& args, int32_t sender);
  bool HasObservers() const { return !_observers.empty(); }
  RoomValue::Array CollectState() const;
  void ApplyState(const RoomValue::Array& state);

  int32_t _viewId = 0;
  int32_t _ownerActor = 0;
  bool _roomObject = false;
  bool _registered = false;
  std::string _prefabName;
  RoomValue::Array _data;
  RoomValue::Array _lastSent;
  std::map<std::string, RpcHandler> _rpcs;
  std::vector<SyncObserver*> _observers;
};

}  // namespace platform
