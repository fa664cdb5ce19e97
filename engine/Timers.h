#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Disposable.h"

namespace engine {
class World;

namespace rx {
// Which clock a timer reads: game time (stops while the time scale is 0) or real time.
enum class TimeMode { Scaled, Unscaled };
}  // namespace rx

// Runs the reactive timers of one world once per frame, in the "tweens and timers" phase.
// Timers are due on the frame clock: one created during a frame counts from that frame's time.
class TimerScheduler {
 public:
  explicit TimerScheduler(World& world);
  ~TimerScheduler();
  TimerScheduler(const TimerScheduler&) = delete;
  TimerScheduler& operator=(const TimerScheduler&) = delete;

  // Calls `fn` once, `seconds` from now.
  rx::Disposable Timer(double seconds, std::function<void()> fn,
                       rx::TimeMode mode = rx::TimeMode::Scaled);
  // Calls `fn(0)` `dueSeconds` from now, then `fn(1)`, `fn(2)`... every `periodSeconds`.
  rx::Disposable Timer(double dueSeconds, double periodSeconds, std::function<void(int64_t)> fn,
                       rx::TimeMode mode = rx::TimeMode::Scaled);
  // Calls `fn(0)`, `fn(1)`... every `seconds`, the first one after one period.
  rx::Disposable Interval(double seconds, std::function<void(int64_t)> fn,
                          rx::TimeMode mode = rx::TimeMode::Scaled);
  // Calls `fn` once on the next frame.
  rx::Disposable NextFrame(std::function<void()> fn);
  // Calls `fn(0)`, `fn(1)`... once per frame, this frame's timer phase being the first.
  rx::Disposable EveryUpdate(std::function<void(int64_t)> fn);

  void Update();
  // Timers that have neither fired for good nor been disposed.
  size_t Count() const;

 private:
  struct Entry;
  rx::Disposable Add(std::unique_ptr<Entry> e);
  double Now(bool unscaled) const;

  World& _world;
  std::vector<std::unique_ptr<Entry>> _entries;
};

// The timers of the current world, UniRx style: each returns a disposable that cancels it,
// which can be tied to an object's life with AddTo() or to its active state with AddToDisable().
namespace rx {
Disposable Timer(double seconds, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
Disposable Timer(double dueSeconds, double periodSeconds, std::function<void(int64_t)> fn,
                 TimeMode mode = TimeMode::Scaled);
Disposable Interval(double seconds, std::function<void(int64_t)> fn,
                    TimeMode mode = TimeMode::Scaled);
Disposable Interval(double seconds, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
Disposable NextFrame(std::function<void()> fn);
Disposable EveryUpdate(std::function<void(int64_t)> fn);
Disposable EveryUpdate(std::function<void()> fn);

inline Disposable TimerUnscaled(double seconds, std::function<void()> fn) {
  return Timer(seconds, std::move(fn), TimeMode::Unscaled);
}
inline Disposable IntervalUnscaled(double seconds, std::function<void(int64_t)> fn) {
  return Interval(seconds, std::move(fn), TimeMode::Unscaled);
}
inline Disposable IntervalUnscaled(double seconds, std::function<void()> fn) {
  return Interval(seconds, std::move(fn), TimeMode::Unscaled);
}
}  // namespace rx

}  // namespace engine
