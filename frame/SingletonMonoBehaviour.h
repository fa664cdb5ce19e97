#pragma once
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

// Base of every manager and scene controller: found in the loaded scenes, never created.
template <class T>
class SingletonMonoBehaviour : public engine::Behaviour {
 public:
  // The T of this run, or null while none is loaded (searched again on the next use).
  static T* Instance() {
    engine::World* w = engine::World::CurrentOrNull();
    if (!w) return nullptr;
    auto& slot = w->Service<Slot>().instance;
    if (!slot.Get()) slot = w->FindObjectOfType<T>();
    return slot.Get();
  }

  // True when this component is Instance(); a duplicate removes its own component.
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
