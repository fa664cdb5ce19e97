#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of every component. Hooks run in the engine's usual order: Awake and OnEnable when the
// object becomes active in the hierarchy (Awake once), Start before the first Update, OnDisable
// when it becomes inactive or the component is disabled, OnDestroy when it is destroyed.
// A component that does not override Update, LateUpdate or FixedUpdate is never visited for it:
// AddComponent reads which of them its type overrides. Where that cannot be read (the name is
// overloaded or ambiguous), the empty default marks the hook absent the first time it runs, so
// overrides need not (and should not) call them.
class Behaviour : public Object {
 public:
  ~Behaviour() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  World& world() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return _awoken; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines started here stop when this component is disabled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { _absentHooks |= kUpdateHook; }
  virtual void LateUpdate() { _absentHooks |= kLateUpdateHook; }
  virtual void FixedUpdate() { _absentHooks |= kFixedUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();

  // The per-frame hooks, as bits and as indexes into the world's hook lists.
  enum Hook : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };
  static constexpr int kHookKinds = 3;

  // The hooks that T leaves as the empty defaults, as far as its type tells: a hook that T (or a
  // base between) overrides is named in that class, where its access keeps this scope out or
  // its member pointer is of that class.
  template <class T>
  static constexpr uint8_t DefaultHooksOf() {
    using Default = void (Behaviour::*)();
    uint8_t bits = 0;
    if constexpr (requires { &T::Update; })
      if constexpr (std::is_same_v<decltype(&T::Update), Default>) bits |= kUpdateHook;
    if constexpr (requires { &T::LateUpdate; })
      if constexpr (std::is_same_v<decltype(&T::LateUpdate), Default>) bits |= kLateUpdateHook;
    if constexpr (requires { &T::FixedUpdate; })
      if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Default>) bits |= kFixedUpdateHook;
    return bits;
  }

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  uint8_t _absentHooks = 0;  // hooks found to be the empty defaults
  int32_t _registryIndex = -1;
  int32_t _hookIndex[kHookKinds] = {-1, -1, -1};
  std::vector<RoutineHandle> _routines;
};

using Component = Behaviour;

}  // namespace engine
