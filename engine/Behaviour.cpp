/*
 * Drives a component's life-cycle hooks and keeps the world's list of enabled components in step
 * with them. Flags guard each transition, so a repeated call does nothing. RunDestroy goes through
 * RunDisable, which puts OnDisable ahead of OnDestroy.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() {
  // Normally done by the hooks; this covers objects that went without them.
  if (_registryIndex >= 0 && _gameObject) _gameObject->world().UnregisterEnabled(this);
  StopAllRoutines();
}

Transform& Behaviour::transform() const { return _gameObject->transform(); }
World& Behaviour::world() const { return _gameObject->world(); }

bool Behaviour::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The new flag is stored even when no hook can run yet; RunEnable reads it later.
  if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken || _destroyed) return;
  if (enabled)
    RunEnable();
  else
    RunDisable();
}

void Behaviour::RunAwake() {
  if (_awoken || _destroyed) return;
  // Set before the hook, so that a nested call cannot run Awake twice.
  _awoken = true;
  Awake();
}

void Behaviour::RunEnable() {
  if (_enableCalled || _destroyed || !_enabled) return;
  _enableCalled = true;
  World& w = world();
  w.RegisterEnabled(this);
  // Only until Start has run: enabling the component again does not queue it again.
  if (!_started) w.QueueStart(this);
  OnEnable();
}

void Behaviour::RunDisable() {
  if (!_enableCalled) return;
  _enableCalled = false;
  world().UnregisterEnabled(this);
  StopAllRoutines();
  OnDisable();
  NotifyDisabled();
}

void Behaviour::RunDestroy() {
  if (_destroyed) return;
  RunDisable();
  _destroyed = true;
  // OnDisable ran while _destroyed was still false and may have started a routine; this stops it.
  StopAllRoutines();
  // A component that never awoke gets no OnDestroy, but its listeners are still notified.
  if (_awoken) OnDestroy();
  NotifyDestroyed();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Routine couldn't be started because '" +
                 (_gameObject ? _gameObject->Name() : std::string()) +
                 "' is inactive or its component is disabled");
    return {};
  }
  // Drops finished handles, so the list does not grow with every routine started.
  std::erase_if(_routines, [](const RoutineHandle& h) { return h.IsDone(); });
  return world().Routines().Start(std::move(routine),
                                  this);  // tracked in _routines by the scheduler
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  RoutineHandle h = handle;
  h.Stop();
  std::erase(_routines, handle);
}

void Behaviour::StopAllRoutines() {
  // Moved out first, so the loop holds if stopping a routine changes _routines.
  auto routines = std::move(_routines);
  _routines.clear();
  for (auto& h : routines) {
    RoutineHandle copy = h;
    copy.Stop();
  }
}

}  // namespace engine
