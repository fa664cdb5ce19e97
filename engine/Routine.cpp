#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 16;
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Kind::Seconds;
  p.wait.until = p.time->time + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait.kind = RoutineWait::Kind::RealSeconds;
  p.wait.until = p.time->unscaledTime + seconds;
}

bool Routine::NestedAwaiter::await_ready() {
  if (!routine.Valid()) return true;
  return false;
}

bool Routine::NestedAwaiter::await_suspend(Handle h) {
  auto& p = h.promise();
  Behaviour* owner = p.state ? p.state->owner : nullptr;
  RoutineHandle child = p.state->world->Routines().Start(std::move(routine), owner);
  if (child.IsDone()) return false;  // finished without waiting: carry on in this frame
  p.wait.kind = RoutineWait::Kind::Routine;
  if (p.state) {
    p.state->other = child.State();
    p.state->nested = child.State();
    child.State()->waiter = p.state->weak_from_this();
  }
  return true;
}

bool RoutineState::Resuming() const { return scheduler && scheduler->_slots[slot].resuming; }

void RoutineState::Finish() {
  done = true;
  RoutineScheduler::Slot* row = scheduler ? &scheduler->_slots[slot] : nullptr;
  if (row) row->done = true;
  if (handle && !(row && row->resuming)) {
    handle.destroy();
    handle = {};
    if (row) row->body = nullptr;
  }
  if (nested) {
    auto child = std::move(nested);
    nested.reset();
    child->Finish();
  }
}

RoutineScheduler::~RoutineScheduler() {
  auto slots = std::move(_slots);
  _slots.clear();
  for (auto& s : slots) s.state->scheduler = nullptr;
  for (auto& s : slots) s.state->Finish();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  auto h = routine.Release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->world = &_world;
  state->owner = owner;
  state->scheduler = this;
  state->slot = _slots.size();
  h.promise().time = &_world.time();
  h.promise().state = state.get();
  Slot row;
  row.body = h.address();
  row.state = state;
  _slots.push_back(std::move(row));
  RoutineHandle handle(state);
  // Tracked before its first step, which may already switch the owner off.
  if (owner) owner->_routines.push_back(handle);
  Resume(state->slot);
  return handle;
}

bool RoutineScheduler::Ready(size_t i) const {
  const Slot& s = _slots[i];
  const TimeState& t = _world.time();
  switch (s.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::NextFrame:
      return t.frameCount > s.frame;
    case RoutineWait::Kind::Seconds:
      return t.time >= s.until - kTimeEpsilon;
    case RoutineWait::Kind::RealSeconds:
      return t.unscaledTime >= s.until - kTimeEpsilon;
    case RoutineWait::Kind::Until: {
      RoutineState* state = s.state.get();  // the predicate may grow the table
      return !state->predicate || state->predicate();
    }
    case RoutineWait::Kind::Routine: {
      const RoutineState* other = s.state->other.get();
      return !other || other->done;
    }
  }
  return true;
}

// Every frame runs this for each routine that resumes: the rare ends are apart.
inline void RoutineScheduler::Resume(size_t i) {
  Slot* row = &_slots[i];
  if (row->done || !row->body) return;
  auto h = Routine::Handle::from_address(row->body);
  if (row->kind == RoutineWait::Kind::Until)
    row->state->predicate = nullptr;
  else if (row->kind == RoutineWait::Kind::Routine)
    row->state->other.reset();
  h.promise().wait.kind = RoutineWait::Kind::None;
  row->kind = RoutineWait::Kind::None;
  row->resuming = true;
  h.resume();
  row = &_slots[i];  // the body may have started routines and grown the table
  row->resuming = false;
  if (row->done || h.done()) {
    Ended(*row->state);
    return;
  }
  const RoutineWait& wait = h.promise().wait;
  row->kind = wait.kind;
  row->frame = wait.frame;
  row->until = wait.until;
}

void RoutineScheduler::Ended(RoutineState& state) {
  state.Finish();
  if (auto w = state.waiter.lock(); w && !w->done && !w->Resuming() && w->scheduler) {
    w->nested.reset();
    w->scheduler->Resume(w->slot);
  }
}

void RoutineScheduler::Update() {
  // Resuming may start routines and grow the table, but nothing leaves it before the sweep, so
  // each state outlives its own resumption; rows are reached by index as the table may move.
  bool anyDone = false;
  const int64_t frame = _world.time().frameCount;
  const size_t n = _slots.size();
  for (size_t i = 0; i < n; ++i) {
    // Coroutine frames live apart on the heap; the table says where, a few rows ahead.
    if (i + kPrefetchAhead < n)
      if (const char* body = static_cast<const char*>(_slots[i + kPrefetchAhead].body)) {
        __builtin_prefetch(body);
        __builtin_prefetch(body + 64);  // a frame's locals and suspension point run past 64 bytes
      }
    const Slot& s = _slots[i];
    if (s.done) {
      anyDone = true;
      continue;
    }
    // The commonest wait is decided here, without a call.
    if (s.kind == RoutineWait::Kind::NextFrame ? frame > s.frame : Ready(i)) Resume(i);
    anyDone |= _slots[i].done;
  }
  if (anyDone) Sweep();
}

void RoutineScheduler::Sweep() {
  // Released states may end others as they go (their frames' locals): let them go only once
  // every row is where its state says.
  std::vector<std::shared_ptr<RoutineState>> finished;
  size_t w = 0;
  for (size_t r = 0; r < _slots.size(); ++r) {
    if (_slots[r].done) {
      _slots[r].state->scheduler = nullptr;
      finished.push_back(std::move(_slots[r].state));
      continue;
    }
    if (w != r) {
      _slots[w] = std::move(_slots[r]);
      _slots[w].state->slot = w;
    }
    ++w;
  }
  _slots.resize(w);
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& s : _slots) n += s.done ? 0 : 1;
  return n;
}

void RoutineScheduler::StopOwnedBy(Behaviour* owner) {
  for (size_t i = 0; i < _slots.size(); ++i) {
    RoutineState* state = _slots[i].state.get();
    if (state->owner == owner) state->Finish();
  }
}

}  // namespace engine
