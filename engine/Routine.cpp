#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 16;
}  // namespace

// The two common waits set only their own fields: Resume has cleared the rest.
void NextFrame::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Kind::NextFrame;
  p.wait.frame = p.world->time().frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Kind::Seconds;
  p.wait.until = p.world->time().time + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait{
      RoutineWait::Kind::RealSeconds, 0, p.world->time().unscaledTime + seconds, {}, nullptr};
}

bool Routine::NestedAwaiter::await_ready() {
  if (!routine.Valid()) return true;
  return false;
}

bool Routine::NestedAwaiter::await_suspend(Handle h) {
  auto& p = h.promise();
  Behaviour* owner = p.state ? p.state->owner : nullptr;
  RoutineHandle child = p.world->Routines().Start(std::move(routine), owner);
  if (child.IsDone()) return false;  // finished without waiting: carry on in this frame
  p.wait = RoutineWait{RoutineWait::Kind::Routine, 0, 0, {}, child.State()};
  if (p.state) {
    p.state->nested = child.State();
    child.State()->waiter = p.state->weak_from_this();
  }
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : _running) s->Finish();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  auto h = routine.Release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->world = &_world;
  state->owner = owner;
  h.promise().world = &_world;
  h.promise().state = state.get();
  _running.push_back(state);
  RoutineHandle handle(state);
  // Tracked before its first step, which may already switch the owner off.
  if (owner) owner->_routines.push_back(handle);
  Resume(*state);
  return handle;
}

bool RoutineScheduler::Ready(RoutineState& s) const {
  auto& w = s.handle.promise().wait;
  const TimeState& t = _world.time();
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::NextFrame:
      return t.frameCount > w.frame;
    case RoutineWait::Kind::Seconds:
      return t.time >= w.until - kTimeEpsilon;
    case RoutineWait::Kind::RealSeconds:
      return t.unscaledTime >= w.until - kTimeEpsilon;
    case RoutineWait::Kind::Until:
      return !w.predicate || w.predicate();
    case RoutineWait::Kind::Routine:
      return !w.other || w.other->done;
  }
  return true;
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (s.done || !s.handle) return;
  RoutineWait& wait = s.handle.promise().wait;
  wait.kind = RoutineWait::Kind::None;
  if (wait.predicate) wait.predicate = nullptr;
  if (wait.other) wait.other.reset();
  s.resuming = true;
  s.handle.resume();
  s.resuming = false;
  if (s.done || s.handle.done()) {
    s.Finish();
    if (auto w = s.waiter.lock(); w && !w->done && !w->resuming) {
      w->nested.reset();
      Resume(*w);
    }
  }
}

void RoutineScheduler::Update() {
  // Resuming may start routines and grow the list, but nothing leaves it before the sweep, so
  // each state outlives its own resumption.
  bool anyDone = false;
  const int64_t frame = _world.time().frameCount;
  size_t n = _running.size();
  for (size_t i = 0; i < n && i < _running.size(); ++i) {
    // States and coroutine frames live apart on the heap: fetch the state a few ahead, and
    // its frame (whose address the state holds) when it is nearer.
    if (i + kPrefetchAhead < n) __builtin_prefetch(_running[i + kPrefetchAhead].get());
    if (i + kPrefetchAhead / 2 < n)
      if (void* body = _running[i + kPrefetchAhead / 2]->handle.address()) __builtin_prefetch(body);
    RoutineState* s = _running[i].get();
    if (s->done) {
      anyDone = true;
      continue;
    }
    // The commonest wait is decided here, without a call.
    const RoutineWait& w = s->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::NextFrame ? frame > w.frame : Ready(*s)) Resume(*s);
    anyDone |= s->done;
  }
  if (anyDone) std::erase_if(_running, [](const auto& s) { return s->done; });
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& s : _running) n += s->done ? 0 : 1;
  return n;
}

void RoutineScheduler::StopOwnedBy(Behaviour* owner) {
  for (auto& s : _running)
    if (s->owner == owner) s->Finish();
}

}  // namespace engine
