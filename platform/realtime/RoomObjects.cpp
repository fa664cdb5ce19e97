/*
 * Keeps two maps keyed by view id: registered views, and objects made through the pool. Create
 * fills in a view, registers it and records its object; Remove takes both entries out and hands
 * the object back. References in either map can go empty while their entry stays, so lookups test
 * for null. CollectStates reports only ids present in both maps.
 */
#include "platform/realtime/RoomObjects.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomBehaviour.h"
#include "platform/realtime/RoomObjectPool.h"

namespace platform {

// A live view keeps its id against a newcomer, which is only logged; an empty reference is
// replaced.
void RoomObjects::Register(NetworkView* view) {
  if (!view || view->ViewId() == 0) return;
  auto& slot = _views[view->ViewId()];
  if (slot && slot.Get() != view)
    engine::Log::Warning("NetworkView: id " + std::to_string(view->ViewId()) + " is taken");
  else
    slot = view;
}

void RoomObjects::Unregister(NetworkView* view) {
  if (!view) return;
  // The entry goes only if it is empty or holds this very view, so a view that Register turned
  // down cannot evict the holder of its id.
  auto it = _views.find(view->ViewId());
  if (it != _views.end() && (!it->second || it->second.Get() == view)) _views.erase(it);
}

NetworkView* RoomObjects::Find(int32_t viewId) const {
  auto it = _views.find(viewId);
  return it == _views.end() ? nullptr : it->second.Get();
}

int32_t RoomObjects::AllocateViewId(int32_t actor) {
  int32_t& next = _nextSubId[actor];
  for (int32_t tries = 0; tries < kViewIdsPerActor - 1; ++tries) {
    // Cycles through 1 to 999, going on from the last one tried: actor 2 gets 2001 first, and 2001
    // is tried again after 2999. Sub-id 0 is skipped, so actor 0 never yields id 0, which means
    // none.
    next = next % (kViewIdsPerActor - 1) + 1;
    int32_t id = actor * kViewIdsPerActor + next;
    if (!Find(id)) return id;
  }
  return 0;
}

engine::GameObject* RoomObjects::Create(const RoomObjectInfo& info) {
  if (!_pool) {
    engine::Log::Warning("RoomClient: no object pool for " + info.prefabName);
    return nullptr;
  }
  engine::Vec3 position{info.position[0], info.position[1], info.position[2]};
  engine::Vec3 rotation{info.rotation[0], info.rotation[1], info.rotation[2]};
  engine::GameObject* object = _pool->Instantiate(info.prefabName, position, rotation);
  if (!object) return nullptr;
  auto* view = object->GetComponent<NetworkView>();
  if (!view) view = object->AddComponent<NetworkView>();
  // Must come before the new id is written, because Unregister looks the entry up by the id the
  // view still carries.
  Unregister(view);
  view->_viewId = info.viewId;
  view->_ownerActor = info.ownerActor;
  view->_roomObject = info.roomObject;
  view->_prefabName = info.prefabName;
  view->_data = info.data;
  Register(view);
  view->_registered = true;
  _spawned[info.viewId] = object;
  object->SetActive(true);
  // A callback may destroy the view, so this reference is tested before each further use.
  engine::Ref<NetworkView> alive(view);
  for (auto* target : object->GetComponents<RoomBehaviour>())
    if (alive) target->OnInstantiated(*view);
  if (alive && !info.lastState.empty()) view->ApplyState(info.lastState);
  return object;
}

void RoomObjects::Remove(int32_t viewId) {
  auto it = _spawned.find(viewId);
  if (it == _spawned.end()) return;
  engine::GameObject* object = it->second.Get();
  // Erased before the pool is called, so a nested Remove of the same id returns early.
  _spawned.erase(it);
  if (auto* view = Find(viewId)) Unregister(view);
  if (object && !object->IsDestroying() && _pool) _pool->Destroy(object);
}

void RoomObjects::RemoveOwnedBy(int32_t actor) {
  std::vector<int32_t> ids;
  for (const auto& [id, object] : _spawned) {
    NetworkView* view = Find(id);
    if (view && !view->IsRoomObject() && view->OwnerActorNumber() == actor) ids.push_back(id);
  }
  // Remove erases from _spawned, which would invalidate the iterator of the loop above; hence the
  // ids are gathered first.
  for (int32_t id : ids) Remove(id);
}

void RoomObjects::Clear() {
  for (int32_t id : SpawnedIds()) Remove(id);
}

std::vector<int32_t> RoomObjects::SpawnedIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, object] : _spawned) ids.push_back(id);
  return ids;
}

std::vector<std::pair<int32_t, RoomValue::Array>> RoomObjects::CollectStates() {
  std::vector<std::pair<int32_t, RoomValue::Array>> out;
  for (auto& [id, ref] : _views) {
    NetworkView* view = ref.Get();
    if (!view || !view->HasObservers() || !view->IsMine() || !_spawned.count(id)) continue;
    auto state = view->CollectState();
    // The state is remembered as sent already here, so the caller gets it once and not again until
    // it changes.
    if (state == view->_lastSent) continue;
    view->_lastSent = state;
    out.emplace_back(id, std::move(state));
  }
  return out;
}

}  // namespace platform
