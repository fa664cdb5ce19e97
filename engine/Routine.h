#pragma once
#include <coroutine>
#include <cstddef>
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
// for is kept by the routine's state: the scheduler decides the common waits from its own table,
// and turns a length of time into a clock reading when the routine has suspended (in the same
// frame, so on the same clock).
struct RoutineWait {
  enum class Kind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, Routine };
  Kind kind = Kind::None;
  double seconds = 0;  // Seconds / RealSeconds: how long from now
};

// Coroutine frames of routines come from size-class pools of the thread that makes them, so that
// frames made one after another lie side by side, a small one in a single cache line.
namespace detail {
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

// A routine: a C++20 coroutine resumed once per frame by its world. Write it as a function
// returning Routine that co_awaits NextFrame{}, WaitSeconds{s}, WaitUntil{pred}, another
// routine's handle, or a nested Routine.
class Routine {
 public:
  // Kept small: a short routine's whole frame fits one cache line.
  struct promise_type {
    RoutineState* state = nullptr;  // set when the routine is started
    RoutineWait wait;
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::FreeRoutineFrame(frame, size);
    }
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

// Resume on the next frame. The commonest wait says nothing: a routine that suspends without
// saying what it waits for resumes on the next frame, and the scheduler notes this one.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle) {}
  void await_resume() {}
};

// Resume once `seconds` of scaled game time have passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait.kind = RoutineWait::Kind::Seconds;
    p.wait.seconds = seconds;
  }
  void await_resume() {}
};

// Resume once `seconds` of unscaled time have passed.
struct WaitSecondsRealtime {
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait.kind = RoutineWait::Kind::RealSeconds;
    p.wait.seconds = seconds;
  }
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
  // is, so that a frame decides every wait without reaching the states. Two rows to a cache line.
  struct Slot {
    void* body = nullptr;          // the coroutine frame; null once destroyed
    RoutineState* state = nullptr;  // kept alive by _states at the same index
    union {
      int64_t frame = 0;  // NextFrame: resume on a frame after this one
      double until;       // Seconds / RealSeconds: resume when the clock reaches it
    };
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    bool done = false;
    bool resuming = false;
  };
  bool Ready(size_t i) const;
  // Runs the routine of row i to its next wait and notes that wait in the row; `frame` is the
  // world's frame count (it does not change while a routine runs).
  void Resume(size_t i, int64_t frame);
  // Drops what an Until or Routine wait kept.
  static void ForgetWait(RoutineState& state);
  // A routine finished: its caller, when it awaited it nested, resumes at once.
  void Ended(RoutineState& state);
  void Sweep();
  World& _world;
  std::vector<Slot> _slots;
  std::vector<std::shared_ptr<RoutineState>> _states;  // row by row with _slots
};

}  // namespace engine
