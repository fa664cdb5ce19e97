#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

// The readable name of a manager's type, for log lines.
std::string ManagerTypeName(const std::type_info& type);

// The scene singleton of type T in the current world. A hit is kept while it lives; a miss is
// kept until a component may have become findable, since code asks for absent managers (the room
// manager offline, the sound manager in tests) many times a frame and each search walks the scene.
template <class T>
T* FindSceneSingleton() {
  struct Slot {
    engine::Ref<T> instance;
    bool missed = false;
    uint64_t missedAt = 0;
  };
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  Slot& slot = w->Service<Slot>();
  if (T* kept = slot.instance.Get()) return kept;
  if (slot.missed && slot.missedAt == w->FindGeneration()) return nullptr;
  T* found = w->FindObjectOfType<T>();
  slot.instance = found;
  slot.missed = !found;
  slot.missedAt = w->FindGeneration();
  return found;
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
