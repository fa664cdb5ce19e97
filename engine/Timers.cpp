/*
 * Keeps timers in one list and fires those that are due when Update runs. The factory calls fill
 * an entry and pass it to Add, which stamps the frame and returns a handle sharing the entry's
 * disposed flag. Update skips entries with that flag set and erases them after its pass. The rx
 * functions forward to the current world's scheduler.
 */
#include "engine/Timers.h"

#include "engine/World.h"

namespace engine {

// Once and NextFrame use fn, Periodic and EveryUpdate use fnCount. The state is shared with the
// handles, so they can still read it after the entry is erased.
struct TimerScheduler::Entry {
  enum class Kind { Once, Periodic, NextFrame, EveryUpdate };
  Kind kind = Kind::Once;
  bool unscaled = false;
  double due = 0;
  double period = 0;
  int64_t frame = 0;  // the frame it was created on
  int64_t count = 0;
  std::function<void()> fn;
  std::function<void(int64_t)> fnCount;
  std::shared_ptr<rx::Disposable::State> state = std::make_shared<rx::Disposable::State>();
};

TimerScheduler::TimerScheduler(World& world) : _world(world) {}

TimerScheduler::~TimerScheduler() {
  // Handles held elsewhere read as disposed from now on.
  for (auto& e : _entries) e->state->disposed = true;
}

double TimerScheduler::Now(bool unscaled) const {
  const TimeState& t = _world.time();
  return unscaled ? t.unscaledTime : t.time;
}

rx::Disposable TimerScheduler::Add(std::unique_ptr<Entry> e) {
  e->frame = _world.time().frameCount;
  rx::Disposable d(e->state);
  // An entry without a callback is never queued, so Update calls without checking; the caller gets
  // a handle that is already disposed.
  if (e->fn || e->fnCount)
    _entries.push_back(std::move(e));
  else
    d.Dispose();
  return d;
}

rx::Disposable TimerScheduler::Timer(double seconds, std::function<void()> fn, rx::TimeMode mode) {
  auto e = std::make_unique<Entry>();
  e->kind = Entry::Kind::Once;
  e->unscaled = mode == rx::TimeMode::Unscaled;
  e->due = Now(e->unscaled) + seconds;
  e->fn = std::move(fn);
  return Add(std::move(e));
}

rx::Disposable TimerScheduler::Timer(double dueSeconds, double periodSeconds,
                                     std::function<void(int64_t)> fn, rx::TimeMode mode) {
  auto e = std::make_unique<Entry>();
  e->kind = Entry::Kind::Periodic;
  e->unscaled = mode == rx::TimeMode::Unscaled;
  e->due = Now(e->unscaled) + dueSeconds;
  e->period = periodSeconds;
  e->fnCount = std::move(fn);
  return Add(std::move(e));
}

rx::Disposable TimerScheduler::Interval(double seconds, std::function<void(int64_t)> fn,
                                        rx::TimeMode mode) {
  // The first tick comes after one whole period, not at once.
  return Timer(seconds, seconds, std::move(fn), mode);
}

rx::Disposable TimerScheduler::NextFrame(std::function<void()> fn) {
  auto e = std::make_unique<Entry>();
  e->kind = Entry::Kind::NextFrame;
  e->fn = std::move(fn);
  return Add(std::move(e));
}

rx::Disposable TimerScheduler::EveryUpdate(std::function<void(int64_t)> fn) {
  auto e = std::make_unique<Entry>();
  e->kind = Entry::Kind::EveryUpdate;
  e->fnCount = std::move(fn);
  return Add(std::move(e));
}

void TimerScheduler::Update() {
  const int64_t frame = _world.time().frameCount;
  // Timers made by a callback wait for the next frame; entries stay put while callbacks run.
  const size_t n = _entries.size();
  for (size_t i = 0; i < n; ++i) {
    // Stays valid when a callback adds timers: the vector may reallocate, but each entry has its
    // own heap block.
    Entry& e = *_entries[i];
    if (e.state->disposed) continue;
    switch (e.kind) {
      case Entry::Kind::Once:
        if (Now(e.unscaled) >= e.due - kTimeEpsilon) {
          // Moved to a local, so what the callback captured is released when this block ends, not
          // at the erase after the loop.
          auto fn = std::move(e.fn);
          rx::Disposable(e.state).Dispose();  // fired for good: a handle reads as disposed
          fn();
        }
        break;
      case Entry::Kind::NextFrame:
        // Strictly later: one made in frame 5 before Update runs still waits for frame 6.
        if (frame > e.frame) {
          auto fn = std::move(e.fn);
          rx::Disposable(e.state).Dispose();
          fn();
        }
        break;
      case Entry::Kind::Periodic:
        // One tick per frame at most; the schedule does not drift with the frame steps.
        if (Now(e.unscaled) >= e.due - kTimeEpsilon) {
          // Steps from the due time, not from now: period 1, due 1.0 and a tick at 1.3 give 2.0.
          // After a long frame the missed ticks follow one per frame. A period of zero or less
          // ticks on every update.
          e.due = e.period > 0 ? e.due + e.period : Now(e.unscaled);
          e.fnCount(e.count++);
        }
        break;
      case Entry::Kind::EveryUpdate:
        // No frame check here: one added before this frame's Update already runs in it, with count
        // 0.
        e.fnCount(e.count++);
        break;
    }
  }
  std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->state->disposed; });
}

// Disposed entries stay in the list until the next Update, so its size would count too many.
size_t TimerScheduler::Count() const {
  size_t c = 0;
  for (auto& e : _entries) c += e->state->disposed ? 0 : 1;
  return c;
}

namespace rx {
namespace {
TimerScheduler& Timers() { return World::Current().Timers(); }
}  // namespace

Disposable Timer(double seconds, std::function<void()> fn, TimeMode mode) {
  return Timers().Timer(seconds, std::move(fn), mode);
}
Disposable Timer(double dueSeconds, double periodSeconds, std::function<void(int64_t)> fn,
                 TimeMode mode) {
  return Timers().Timer(dueSeconds, periodSeconds, std::move(fn), mode);
}
Disposable Interval(double seconds, std::function<void(int64_t)> fn, TimeMode mode) {
  return Timers().Interval(seconds, std::move(fn), mode);
}
Disposable Interval(double seconds, std::function<void()> fn, TimeMode mode) {
  return Timers().Interval(
      seconds, [fn = std::move(fn)](int64_t) { fn(); }, mode);
}
Disposable NextFrame(std::function<void()> fn) { return Timers().NextFrame(std::move(fn)); }
Disposable EveryUpdate(std::function<void(int64_t)> fn) {
  return Timers().EveryUpdate(std::move(fn));
}
Disposable EveryUpdate(std::function<void()> fn) {
  return Timers().EveryUpdate([fn = std::move(fn)](int64_t) { fn(); });
}
}  // namespace rx

}  // namespace engine
