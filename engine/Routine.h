#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Time.h"

namespace engine {

class World;
class Behaviour;
struct RoutineState;

// What a suspended routine waits for before it resumes. A predicate or another routine to wait
// for is kept by the routine's state: the scheduler decides the common waits from its own table.
struct RoutineWait {
  enum class Kind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, Routine };
  Kind kind = Kind::None;
  int64_t frame = 0;  // NextFrame: resume on a frame after this one
  double until = 0;   // Seconds / RealSeconds: resume when the clock reaches it
};

// A routine: a C++20 coroutine resumed once per frame by its world. Write it as a function
// returning Routine that co_awaits NextFrame{}, WaitSeconds{s}, WaitUntil{pred}, another
// routine's handle, or a nested Routine.
class Routine {
 public:
  // Kept small: with the coroutine's resume pointer it shares one cache line.
  struct promise_type {
    const TimeState* time = nullptr;  // its world's clock, set when the routine is started
    RoutineState* state = nullptr;    // set when the routine is started
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() { return std::exchange(_h, {}); }
  bool Valid() const { return static_cast<bool>(_h); }

  // Awaiting a nested routine starts it and resumes when it has finished.
  struct NestedAwaiter {
    Routine& routine;
    std::shared_ptr<RoutineState> started;
    bool await_ready();
    bool await_suspend(Handle h);
    void await_resume() {}
  };
  NestedAwaiter operator co_await() & { return NestedAwaiter{*this, nullptr}; }
  NestedAwaiter operator co_await() && { return NestedAwaiter{*this, nullptr}; }

 private:
  Handle _h;
};

class RoutineScheduler;

// One running routine, shared by its scheduler and its handles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  World* world = nullptr;
  Behaviour* owner = nullptr;
  bool done = false;
  // While the routine is in its scheduler's table: where (cleared when it leaves).
  RoutineScheduler* scheduler = nullptr;
  size_t slot = 0;
  std::function<bool()> predicate;      // an Until wait
  std::shared_ptr<RoutineState> other;  // a wait for another routine
  // A routine awaited as a nested Routine: it may refer to its caller's locals, so it ends
  // with its caller, and its caller resumes as soon as it has finished.
  std::shared_ptr<RoutineState> nested;
  std::weak_ptr<RoutineState> waiter;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
  // Its body is running now: it is destroyed only after it suspends.
  bool Resuming() const;
  void Finish();
};

// A started routine; Stop() ends it where it waits.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
  bool IsDone() const { return !_state || _state->done; }
  void Stop() {
    if (_state) _state->Finish();
  }
  bool operator==(const RoutineHandle& o) const { return _state == o._state; }
  const std::shared_ptr<RoutineState>& State() const { return _state; }

  // Awaiting a handle resumes when that routine has finished.
  struct Awaiter {
    std::shared_ptr<RoutineState> other;
    bool await_ready() const { return !other || other->done; }
    void await_suspend(Routine::Handle h) {
      auto& p = h.promise();
      p.wait.kind = RoutineWait::Kind::Routine;
      if (p.state) p.state->other = other;
    }
    void await_resume() {}
  };
  Awaiter operator co_await() const { return Awaiter{_state}; }

 private:
  std::shared_ptr<RoutineState> _state;
};

// Resume on the next frame. The commonest wait: it sets only its own fields, as the scheduler
// has cleared the rest.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait.kind = RoutineWait::Kind::NextFrame;
    p.wait.frame = p.time->frameCount;
  }
  void await_resume() {}
};

// Resume once `seconds` of scaled game time have passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() {}
};

// Resume once `seconds` of unscaled time have passed.
struct WaitSecondsRealtime {
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() {}
};

// Resume on the first frame the predicate holds; does not suspend when it holds already.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait.kind = RoutineWait::Kind::Until;
    if (p.state) p.state->predicate = predicate;
  }
  void await_resume() {}
};

// Owns and resumes the routines of one world; resumed once per frame after the updates.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : _world(world) {}
  ~RoutineScheduler();
  // Runs the routine at once until its first wait, then once per frame.
  RoutineHandle Start(Routine routine, Behaviour* owner = nullptr);
  void Update();
  void StopOwnedBy(Behaviour* owner);
  // Routines that have not finished or been stopped.
  size_t Count() const;

 private:
  friend struct RoutineState;
  // One row per routine, walked every frame: what it waits for and where its coroutine frame
  // is, so that a frame decides every wait without reaching the states.
  struct Slot {
    void* body = nullptr;  // the coroutine frame; null once destroyed
    std::shared_ptr<RoutineState> state;
    int64_t frame = 0;
    double until = 0;
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    bool done = false;
    bool resuming = false;
  };
  bool Ready(size_t i) const;
  // Runs the routine of row i to its next wait and notes that wait in the row.
  void Resume(size_t i);
  // A routine finished: its caller, when it awaited it nested, resumes at once.
  void Ended(RoutineState& state);
  void Sweep();
  World& _world;
  std::vector<Slot> _slots;
};

}  // namespace engine
