/*
 * Gives a networked object its identity in the room, its remote calls and its synchronised state.
 * The view registers with the room client of its world, which finds it by id for arriving messages
 * and calls Invoke or ApplyState on it. Outgoing calls pass through that client, while calls that
 * include this client also run straight from Rpc.
 */
#include "platform/realtime/NetworkView.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomObjects.h"
#include "platform/realtime/SyncObserver.h"

namespace platform {

RoomClient& NetworkView::Client() const { return RoomClient::Of(world()); }

void NetworkView::SetViewId(int32_t viewId) {
  // Unregister is given only the view, so it must run while _viewId still holds the old id. An id
  // of zero leaves the view unregistered.
  if (_registered) Client()._objects->Unregister(this);
  _viewId = viewId;
  _registered = viewId != 0;
  if (_registered) Client()._objects->Register(this);
}

void NetworkView::Awake() {
  if (_viewId != 0 && !_registered) SetViewId(_viewId);
}

void NetworkView::OnDestroy() {
  if (_registered) Client()._objects->Unregister(this);
  _registered = false;
}

bool NetworkView::IsMine() const {
  const RoomClient& client = Client();
  if (!client.InRoom()) return true;
  if (_roomObject || _ownerActor == 0) return client.IsMasterClient();
  return _ownerActor == client.LocalActorNumber();
}

bool NetworkView::IsOwnedBy(int32_t actor) const {
  const RoomClient& client = Client();
  // Outside a room the local actor number is 1, so only IsOwnedBy(1) holds.
  if (!client.InRoom()) return actor == client.LocalActorNumber();
  if (_roomObject || _ownerActor == 0) {
    const RoomPlayer* master = client.MasterClient();
    return master && master->actorNumber == actor;
  }
  return _ownerActor == actor;
}

void NetworkView::RegisterRpc(std::string method, RpcHandler handler) {
  _rpcs[std::move(method)] = std::move(handler);
}

bool NetworkView::Rpc(const std::string& method, RpcTarget target, RoomValue::Array args) {
  RoomClient& client = Client();
  if (!client.InRoom()) {
    // Offline: the calls that include this client run here, the others reach no one.
    if (target != RpcTarget::Others) Invoke(method, args, client.LocalActorNumber());
    return target != RpcTarget::Others;
  }
  if (target == RpcTarget::All) {
    // The local run follows a successful send, so a call that could not be sent runs nowhere; args
    // is copied because Invoke still needs it.
    if (!client.Rpc(_viewId, method, args, target)) return false;
    Invoke(method, args, client.LocalActorNumber());
    return true;
  }
  return client.Rpc(_viewId, method, std::move(args), target);
}

void NetworkView::Invoke(const std::string& method, const RoomValue::Array& args, int32_t sender) {
  auto it = _rpcs.find(method);
  if (it == _rpcs.end()) {
    engine::Log::Warning("NetworkView " + std::to_string(_viewId) + ": no remote call " + method);
    return;
  }
  auto handler = it->second;  // a handler may register or remove calls
  handler(args, RpcInfo{sender});
}

void NetworkView::AddObserver(SyncObserver* observer) {
  if (observer && std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
    _observers.push_back(observer);
}

void NetworkView::RemoveObserver(SyncObserver* observer) { std::erase(_observers, observer); }

RoomValue::Array NetworkView::CollectState() const {
  RoomValue::Array state;
  for (SyncObserver* o : _observers) {
    RoomValue::Array part;
    o->WriteState(part);
    state.emplace_back(std::move(part));
  }
  return state;
}

void NetworkView::ApplyState(const RoomValue::Array& state) {
  // Parts are matched to observers by position, so clients must add the same observers in the same
  // order; a state with another count is dropped whole.
  if (state.size() != _observers.size()) return;
  for (size_t i = 0; i < state.size(); ++i)
    if (auto* part = state[i].Get<RoomValue::Array>()) _observers[i]->ReadState(*part);
}

}  // namespace platform
