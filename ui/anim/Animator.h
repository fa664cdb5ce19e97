#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace common::animation {

// Receives the named events that a clip fires, as components receive a clip's messages.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view function) = 0;
};

// One clip: a pose for every moment of its length, and named events at chosen moments.
struct AnimationClip {
  struct Event {
    float time = 0;  // seconds from the clip's start
    std::string function;
  };
  float length = 0;  // seconds
  bool loop = false;
  // Puts the animated object as the clip has it `time` seconds in (0 to length).
  std::function<void(engine::GameObject& object, float time)> sample;
  std::vector<Event> events;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all of them must hold
  bool canTransitionToSelf = false;
};

// States with their clips, boolean parameters with their defaults, and the transitions that the
// parameters drive (the first one that holds is taken). Shared by every animator that uses it.
struct AnimatorController {
  std::string defaultState;
  std::map<std::string, AnimationClip, std::less<>> states;
  std::map<std::string, bool, std::less<>> parameters;
  std::vector<AnimatorTransition> transitions;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Plays a controller on its object: when a parameter change makes a transition hold, the target
// state starts at once (posed at its start, so nothing shows for a frame in its old look); time
// runs on from the next frame, and the clip's events reach the object's receivers in the
// animator's update, never inside the call that set the parameter.
class Animator : public engine::Behaviour {
 public:
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& Controller() const { return _controller; }

  // Parameters keep their values while the object is inactive. Unknown names log a warning.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  const std::string& CurrentState() const { return _state; }
  float StateTime() const { return static_cast<float>(_time); }
  bool IsInState(std::string_view state) const { return _state == state; }
  // True once a clip that does not loop has reached its end.
  bool StateFinished() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const AnimationClip* Clip() const;
  // Takes the first transition that holds; true when a state was entered.
  bool EvaluateTransitions();
  void Enter(const std::string& state);
  void Sample();
  // Fires the events after `from` up to `to` (seconds); kBeforeStart includes those at 0.
  void FireEvents(double from, double to);
  bool Holds(const AnimatorTransition& transition) const;

  AnimatorControllerPtr _controller;
  std::map<std::string, bool, std::less<>> _parameters;
  std::string _state;
  double _time = 0;
  double _eventsFiredTo = 0;
  uint64_t _generation = 0;  // counts state entries, so an event handler's change is seen
  int64_t _enteredFrame = -1;
};

}  // namespace common::animation
