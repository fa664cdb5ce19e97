#include "engine/Routine.h"

#include <new>

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

namespace {

// Frames are pooled in steps of a cache line up to kLargestPooled bytes; larger ones (rare: a
// routine with big locals) go to the heap. Under the address sanitizer every frame does, so that
// it still sees each frame's bounds and lifetime.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kLine = 64;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClasses = kLargestPooled / kLine;
constexpr std::size_t kChunk = 64 * 1024;

// Trivially destructible, so that a thread leaves it without a hook. Its chunks are never given
// back: a frame may be freed on another thread than the one that made it, into that thread's
// lists, and must stay valid there.
struct FramePool {
  void* free[kClasses];
  char* next[kClasses];
  char* end[kClasses];
};
thread_local FramePool t_framePool;

std::size_t FrameClass(std::size_t size) { return (size - 1) / kLine; }
}  // namespace

namespace detail {

void* AllocateRoutineFrame(std::size_t size) {
  if (!kPoolFrames || size == 0 || size > kLargestPooled) return ::operator new(size);
  FramePool& pool = t_framePool;
  const std::size_t c = FrameClass(size);
  if (void* p = pool.free[c]) {
    pool.free[c] = *static_cast<void**>(p);
    return p;
  }
  const std::size_t block = (c + 1) * kLine;
  if (static_cast<std::size_t>(pool.end[c] - pool.next[c]) < block) {
    char* chunk =
        static_cast<char*>(::operator new(kChunk, std::align_val_t{kLine}));  // never freed
    pool.next[c] = chunk;
    pool.end[c] = chunk + kChunk;
  }
  void* p = pool.next[c];
  pool.next[c] += block;
  return p;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (!kPoolFrames || size == 0 || size > kLargestPooled) {
    ::operator delete(frame);
    return;
  }
  FramePool& pool = t_framePool;
  const std::size_t c = FrameClass(size);
  *static_cast<void**>(frame) = pool.free[c];
  pool.free[c] = frame;
}

}  // namespace detail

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
  auto states = std::move(_states);
  _states.clear();
  _slots.clear();
  for (auto& s : states) s->scheduler = nullptr;
  for (auto& s : states) s->Finish();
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
  h.promise().state = state.get();
  Slot row;
  row.body = h.address();
  row.state = state.get();
  _slots.push_back(row);
  _states.push_back(state);
  RoutineHandle handle(state);
  // Tracked before its first step, which may already switch the owner off.
  if (owner) owner->_routines.push_back(handle);
  Resume(state->slot, _world.time().frameCount);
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
      RoutineState* state = s.state;  // the predicate may grow the table
      return !state->predicate || state->predicate();
    }
    case RoutineWait::Kind::Routine: {
      const RoutineState* other = s.state->other.get();
      return !other || other->done;
    }
  }
  return true;
}

// Every frame runs this for each routine that resumes: the rare waits and ends are apart.
inline void RoutineScheduler::Resume(size_t i, int64_t frame) {
  Slot* row = &_slots[i];
  if (row->done || !row->body) return;
  auto h = Routine::Handle::from_address(row->body);
  if (row->kind >= RoutineWait::Kind::Until) [[unlikely]]
    ForgetWait(*row->state);
  // A wait that does not say otherwise is for the next frame (NextFrame says nothing).
  h.promise().wait.kind = RoutineWait::Kind::NextFrame;
  row->kind = RoutineWait::Kind::None;
  row->resuming = true;
  h.resume();
  row = &_slots[i];  // the body may have started routines and grown the table
  row->resuming = false;
  if (row->done || h.done()) [[unlikely]] {
    Ended(*row->state);
    return;
  }
  // The clock does not move while a body runs: it suspended in this frame, at this time.
  const RoutineWait& wait = h.promise().wait;
  row->kind = wait.kind;
  row->frame = frame;
  if (wait.kind == RoutineWait::Kind::Seconds) [[unlikely]]
    row->until = _world.time().time + wait.seconds;
  else if (wait.kind == RoutineWait::Kind::RealSeconds) [[unlikely]]
    row->until = _world.time().unscaledTime + wait.seconds;
}

void RoutineScheduler::ForgetWait(RoutineState& state) {
  state.predicate = nullptr;
  state.other.reset();
}

void RoutineScheduler::Ended(RoutineState& state) {
  state.Finish();
  if (auto w = state.waiter.lock(); w && !w->done && !w->Resuming() && w->scheduler) {
    w->nested.reset();
    w->scheduler->Resume(w->slot, w->world->time().frameCount);
  }
}

void RoutineScheduler::Update() {
  // Resuming may start routines and grow the table, but nothing leaves it before the sweep, so
  // each state outlives its own resumption; rows are reached by index as the table may move.
  // Pooled frames lie in the order routines were made, as the rows do: the walk streams through
  // both without being told (a software prefetch only slowed it).
  bool anyDone = false;
  const int64_t frame = _world.time().frameCount;
  const size_t n = _slots.size();
  for (size_t i = 0; i < n; ++i) {
    const Slot& s = _slots[i];
    if (s.done) {
      anyDone = true;
      continue;
    }
    // The commonest wait is decided here, without a call.
    if (s.kind == RoutineWait::Kind::NextFrame ? frame > s.frame : Ready(i)) Resume(i, frame);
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
      finished.push_back(std::move(_states[r]));
      continue;
    }
    if (w != r) {
      _slots[w] = _slots[r];
      _states[w] = std::move(_states[r]);
      _slots[w].state->slot = w;
    }
    ++w;
  }
  _slots.resize(w);
  _states.resize(w);
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& s : _slots) n += s.done ? 0 : 1;
  return n;
}

void RoutineScheduler::StopOwnedBy(Behaviour* owner) {
  for (size_t i = 0; i < _slots.size(); ++i) {
    RoutineState* state = _slots[i].state;
    if (state->owner == owner) state->Finish();
  }
}

}  // namespace engine
