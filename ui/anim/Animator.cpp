/*
 * Picks a state from boolean parameters, poses the object from that state's clip and tells the
 * receivers about the clip's events. SetBool and Update both look for a transition, and every
 * state starts in Enter, which resets the time and the event position. Update then advances the
 * time, samples the clip and fires the events passed since _eventsFiredTo. Receivers may change
 * the state from inside an event, so Enter counts up _generation and the code that called them
 * compares it before going on.
 */
#include "ui/anim/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace common::animation {

namespace {
// Below 0 by more than the tolerance, so that an event at time 0 counts as not yet fired.
constexpr double kBeforeStart = -1;
}

void Animator::SetController(AnimatorControllerPtr controller) {
  _controller = std::move(controller);
  _state.clear();
  if (!_controller) return;
  // Values set before the controller came keep their word.
  for (const auto& [name, value] : _controller->parameters) _parameters.try_emplace(name, value);
  // On an inactive object nothing is entered here; OnEnable does it later.
  if (IsActiveAndEnabled()) {
    Enter(_controller->defaultState);
    EvaluateTransitions();
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  if (_controller && !_controller->parameters.contains(name))
    engine::Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist on " +
                         gameObject()->Name());
  auto it = _parameters.find(name);
  if (it == _parameters.end())
    _parameters.emplace(std::string(name), value);
  else
    it->second = value;
  // The value is stored before this, so the transitions see it; while inactive it just waits for
  // OnEnable.
  if (_controller && IsActiveAndEnabled()) EvaluateTransitions();
}

bool Animator::GetBool(std::string_view name) const {
  auto it = _parameters.find(name);
  return it != _parameters.end() && it->second;
}

// A clip of length 0 that does not loop counts as finished at once; a looping or missing clip
// never does.
bool Animator::StateFinished() const {
  const AnimationClip* clip = Clip();
  return clip && !clip->loop && _time >= clip->length - engine::kTimeEpsilon;
}

void Animator::OnEnable() {
  if (!_controller) return;
  // As in the usual engine, an animator starts over from its default state when switched on.
  Enter(_controller->defaultState);
  // Parameters outlive being switched off, so a flag that is still on leaves the default state
  // again right here.
  EvaluateTransitions();
}

const AnimationClip* Animator::Clip() const {
  if (!_controller) return nullptr;
  auto it = _controller->states.find(_state);
  return it == _controller->states.end() ? nullptr : &it->second;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
  if (!transition.from.empty() && transition.from != _state) return false;
  // With canTransitionToSelf set, a transition restarts its state at each evaluation for as long
  // as its conditions hold.
  if (transition.to == _state && !transition.canTransitionToSelf) return false;
  for (const AnimatorCondition& c : transition.conditions)
    if (GetBool(c.parameter) != c.value) return false;
  return true;
}

bool Animator::EvaluateTransitions() {
  if (!_controller) return false;
  // One transition at most is taken per call, in list order, so a chain of states moves on by one
  // per evaluation.
  for (const AnimatorTransition& t : _controller->transitions) {
    if (!Holds(t)) continue;
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::Enter(const std::string& state) {
  _state = state;
  _time = 0;
  _eventsFiredTo = kBeforeStart;
  ++_generation;
  engine::World* w = engine::World::CurrentOrNull();
  _enteredFrame = w ? w->time().frameCount : -1;
  if (_controller && !_controller->states.contains(state))
    engine::Log::Warning("Animator: no state '" + state + "' on " + gameObject()->Name());
  Sample();
}

void Animator::Sample() {
  const AnimationClip* clip = Clip();
  if (clip && clip->sample) clip->sample(*gameObject(), static_cast<float>(_time));
}

void Animator::Update() {
  if (!_controller) return;
  EvaluateTransitions();
  const AnimationClip* clip = Clip();
  if (!clip) return;
  const uint64_t generation = _generation;
  // In the frame of entry the time stays at 0, but events at 0 still fire below.
  if (world().time().frameCount != _enteredFrame) {
    double dt = engine::Time::deltaTime();
    double length = clip->length;
    if (clip->loop && length > 0) {
      // With length 0.5, _time 0.4 and a delta of 0.2, end is 0.6: events up to 0.5 fire, end
      // becomes 0.1, and the last call below fires the new pass's events from 0 to 0.1.
      double end = _time + dt;
      // Each pass fires its events; a frame may span several short passes.
      while (end >= length - engine::kTimeEpsilon) {
        FireEvents(_eventsFiredTo, length);
        if (_generation != generation) return;
        end -= length;
        _eventsFiredTo = kBeforeStart;
        if (end < engine::kTimeEpsilon) break;
      }
      _time = std::max(0.0, end);
    } else {
      _time = std::min(_time + dt, length);
    }
    Sample();
  }
  FireEvents(_eventsFiredTo, _time);
}

void Animator::FireEvents(double from, double to) {
  const AnimationClip* clip = Clip();
  if (!clip) return;
  // Set before any receiver runs; set afterwards, it would overwrite the reset made by a state
  // entered from an event.
  _eventsFiredTo = to;
  // Due events keep the order of the clip's list; they are not sorted by time.
  std::vector<const AnimationClip::Event*> due;
  for (const AnimationClip::Event& e : clip->events)
    if (e.time > from + engine::kTimeEpsilon && e.time <= to + engine::kTimeEpsilon)
      due.push_back(&e);
  if (due.empty()) return;
  std::vector<engine::Ref<engine::Behaviour>> receivers;
  for (const auto& c : gameObject()->Components())
    if (dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
  const uint64_t generation = _generation;
  // The controller may be replaced by a receiver: keep the names of this pass.
  std::vector<std::string> names;
  for (const auto* e : due) names.push_back(e->function);
  for (const std::string& name : names) {
    // All receivers get the current name before the state change is checked.
    for (const auto& r : receivers)
      if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(r.Get()))
        receiver->OnAnimationEvent(name);
    // A receiver that changed the state ends this clip's events.
    if (_generation != generation) return;
  }
}

}  // namespace common::animation
