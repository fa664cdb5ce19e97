#pragma once
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/realtime/RoomBehaviour.h"

// A scene singleton that also takes the room service's callbacks: found, never created; a second
// one removes its own component when it wakes.
template <class T>
class SingletonMonoBehaviourPunCallbacks : public platform::RoomBehaviour {
 public:
  static T* Instance() {
    engine::World* w = engine::World::CurrentOrNull();
    if (!w) return nullptr;
    auto& slot = w->Service<Slot>().instance;
    if (!slot.Get()) slot = w->FindObjectOfType<T>();
    return slot.Get();
  }

  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    engine::Log::Info("Destroy" + gameObject()->Name());
    engine::Destroy(this);
    return false;
  }

 protected:
  void Awake() override { CheckInstance(); }

 private:
  struct Slot {
    engine::Ref<T> instance;
  };
};
