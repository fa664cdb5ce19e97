#pragma once
#include <cstdint>
#include <memory>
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
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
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

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  int32_t _registryIndex = -1;
  std::vector<RoutineHandle> _routines;
};

using Component = Behaviour;

}  // namespace engine
