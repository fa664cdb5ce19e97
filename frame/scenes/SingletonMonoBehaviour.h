#pragma once
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

// The readable name of a manager's type, for log lines.
std::string ManagerTypeName(const std::type_info& type);

// The scene singleton of type T in the current world: cached, searched for again while none.
template <class T>
T* FindSceneSingleton() {
  struct Slot {
    engine::Ref<T> instance;
  };
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  auto& slot = w->Service<Slot>().instance;
  if (!slot.Get()) slot = w->FindObjectOfType<T>();
  return slot.Get();
}

// True when `self` is its type's instance; a duplicate logs and removes its own component.
bool KeepSceneSingleton(engine::Behaviour* self, bool isInstance);

// Base of every manager and scene controller: found in the loaded scenes, never created.
template <class T>
class SingletonMonoBehaviour : public engine::Behaviour {
 public:
  // The T of this run, or null while none is loaded (searched again on the next use).
  static T* Instance() { return FindSceneSingleton<T>(); }

  // Instance(), for code that cannot go on without it: a missing one is logged once per run
  // as an error, so a game that reaches for an absent resident manager is not skipped in silence.
  static T* Require() {
    T* instance = Instance();
    engine::World* w = engine::World::CurrentOrNull();
    if (!instance && w && !w->Service<Reported>().reported) {
      w->Service<Reported>().reported = true;
      engine::Log::Error(ManagerTypeName(typeid(T)) + " is missing");
    }
    return instance;
  }

  // True when this component is Instance(); a duplicate removes its own component.
  bool CheckInstance() { return KeepSceneSingleton(this, Instance() == static_cast<T*>(this)); }

 protected:
  void Awake() override { CheckInstance(); }

 private:
  struct Reported {
    bool reported = false;
  };
};
