#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

class TweenManager;

// How a looping tween starts its next pass: from the start again, back the way it came, or
// from where the last pass ended (each pass adds the change once more).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

namespace detail {

// Interpolation of tweened values; a custom type tweens once it has Lerp(a, b, t) (extrapolating
// for t outside 0..1) and, for relative tweens, operator+.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
  return Lerp(a, b, t);
}
inline double TweenLerp(double a, double b, float t) { return a + (b - a) * t; }
inline int TweenLerp(int a, int b, float t) {
  return static_cast<int>(std::lround(a + (b - a) * double(t)));
}
template <class T>
T TweenAdd(const T& a, const T& b) {
  return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

using Callback = std::shared_ptr<const std::function<void()>>;

class SequenceCore;
class TweenCore;

// A tween in its usual frames (inside a pass, no per-frame callback or custom ease, a plain field
// of its target to write), as its manager keeps it beside the others: a frame steps these in one
// walk over contiguous rows without reaching the tweens themselves. While a row is in use its
// `time` is the tween's; the manager hands it back before anything else reads or changes the tween.
struct TweenLane {
  enum Kind : uint8_t { kNone, kVec3, kFloat };
  const AliveToken* token = nullptr;  // the target's
  void* field = nullptr;              // a Vec3 or a float, by kind
  double time = 0;
  double passStart = 0;
  // Short of the pass's end and of the last pass's end by more than the epsilon: a frame that
  // reaches it is left to the tween's own step, which decides the ends exactly.
  double limit = 0;
  double invDuration = 0;
  Vec3 from{};
  Vec3 to{};  // a float lane uses x
  float easeParam = -1;
  float easePeriod = 0;
  int loop = 0;
  Ease ease = Ease::Linear;
  bool backwards = false;    // a Yoyo pass back
  bool incremental = false;  // each pass adds its index to the progress
  bool unscaled = false;
};

// What most tweens never set, kept apart so that a frame's walk reads less memory.
struct TweenHooks {
  Callback onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill;
  EaseFunction customEase;
  float easeParam = -1;  // Back's overshoot, Elastic's amplitude
  float easePeriod = 0;
};

// One tween's timing: delay, loops, ease, callbacks and state. Subclasses say what a point in
// time means (a value written through a setter, or a sequence's children).
class TweenCore {
 public:
  explicit TweenCore(TweenManager& manager);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // What a frame reads comes first: 10,000 tweens a frame walk these lines.
  double time = 0;         // elapsed, loops included, delay excluded
  double duration = 0;     // one pass
  double invDuration = 0;  // 1 / duration, fixed once the tween has started
  int64_t createdFrame = 0;
  int loops = 1;  // -1: for ever
  int completedLoops = 0;
  bool active = true;  // false once killed
  bool playing = true;
  bool complete = false;
  bool delayComplete = false;
  bool startedUp = false;  // start values captured
  bool startFired = false;
  bool playedOnce = false;
  bool unscaled = false;
  bool hasTarget = false;
  bool autoKill = true;
  bool relative = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  SequenceCore* parent = nullptr;  // set once nested: the sequence drives it from then on
  Ref<Object> target;
  std::unique_ptr<TweenHooks> hooks;  // made by the first callback, custom ease or ease parameter
  double delay = 0;
  double elapsedDelay = 0;
  TweenManager* manager;
  int32_t row = -1;       // in the manager's list; -1 once out of it
  bool laneable = false;  // can fill a lane (a plain field to write)

  TweenHooks& Hooks() {
    if (!hooks) hooks = std::make_unique<TweenHooks>();
    return *hooks;
  }
  bool HasCustomEase() const { return hooks && hooks->customEase; }
  float EaseParam() const { return hooks ? hooks->easeParam : -1; }
  float EasePeriod() const { return hooks ? hooks->easePeriod : 0; }
  void Fire(Callback TweenHooks::*slot) {
    if (hooks && (*hooks).*slot) {
      Callback keep = (*hooks).*slot;  // the callback may replace itself
      (*keep)();
    }
  }

  bool Infinite() const { return loops < 0; }
  // Not killed, nor inside a killed sequence.
  bool Alive() const;
  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
  }
  bool TargetDead() const { return hasTarget && !target; }
  // Time within the current pass.
  double Position() const;

  // Advances a top-level tween by one frame's delta.
  void Step(double dt);
  // The usual frame of a playing tween: still inside the pass in progress, short of the last
  // pass's end. It does what Goto does for it, without the checks for passes crossed or the end
  // reached; inline, so that the manager's walk reaches a tween's values with one call. False,
  // with nothing done, when the frame may be another kind: Step decides those.
  bool StepInPass(double dt) {
    if (!playing || complete || !delayComplete || !playedOnce || !startedUp || !startFired ||
        duration <= 0 || TargetDead())
      return false;
    const double t = time + dt;
    const double passStart = completedLoops * duration;
    if (!(t >= passStart && t + kTimeEpsilon < passStart + duration &&
          (Infinite() || t < FullDuration() - kTimeEpsilon)))
      return false;
    time = t;
    Apply(completedLoops, (t - passStart) * invDuration, true);
    if (active) Fire(&TweenHooks::onUpdate);
    return true;
  }
  // Moves to `t` seconds after the start (delay excluded), applying values; fires the callbacks
  // when `callbacks` is set.
  void Goto(double t, bool callbacks);
  void Complete();
  // Marks the tween dead; runs OnKill when `callbacks` is set.
  void Kill(bool callbacks);
  // Back to the start, values included, ready to play again.
  void Rewind(bool includeDelay);
  // Takes the tween out of its manager's lane, its state whole again: before any change from
  // outside the manager's walk.
  void Settle();
  // Its time up to date, the lane kept: before a read of it.
  void SyncTime();
  // The usual frames' values and the field to write into `lane`: its kind, or kNone when the
  // tween cannot be stepped there.
  virtual TweenLane::Kind FillLane(TweenLane& lane) const { return TweenLane::kNone; }

 protected:
  // Eased progress at `p` (0..1) of pass `loop`: Yoyo passes run backwards and each
  // Incremental pass adds 1.
  float Progress(int loop, double p) const {
    bool backwards = loopType == LoopType::Yoyo && (loop & 1);
    float e = EaseAt(static_cast<float>(backwards ? 1 - p : p));
    return loopType == LoopType::Incremental ? static_cast<float>(loop) + e : e;
  }
  float EaseAt(float p) const {
    return HasCustomEase() ? hooks->customEase(p)
                           : EvaluateEaseInline(ease, p, EaseParam(), EasePeriod());
  }
  virtual void Startup() {}
  // Puts the tween at `p` (0..1) of pass `loop`.
  virtual void Apply(int loop, double p, bool callbacks) = 0;
  virtual void OnPassStart(int loop) {}
  // Forgets that a pass has begun, so that callbacks at its start run again.
  virtual void OnRewind() {}
  // Back to "not started" without touching values (a new Incremental pass of a sequence).
  virtual void ResetState();
  friend class SequenceCore;
};

// Writes a value of type T through a setter; the start value is read when the tween starts.
template <class T>
class Tweener final : public TweenCore {
 public:
  Tweener(TweenManager& m, std::function<T()> get, std::function<void(T)> set, T end)
      : TweenCore(m), setter(std::move(set)), getter(std::move(get)), endInput(end) {}
  std::function<void(T)> setter;
  T startValue{};
  T endValue{};
  std::function<T()> getter;
  T endInput;

 protected:
  void Startup() override {
    if (TargetDead()) return;
    startValue = getter();
    endValue = relative ? TweenAdd(startValue, endInput) : endInput;
  }
  void Apply(int loop, double p, bool) override {
    if (TargetDead()) return;
    setter(TweenLerp(startValue, endValue, Progress(loop, p)));
  }
};

// Writes a value of type T through plain functions of one object (the transform shortcuts):
// nothing to call through but a function pointer, and the values beside the timing.
template <class T, class O>
class FieldTweener final : public TweenCore {
 public:
  using Getter = T (*)(O* object);
  using Setter = void (*)(O* object, T value);
  // Where the setter stores the value when it is a plain store (null otherwise).
  using FieldOf = T* (*)(O* object);
  FieldTweener(TweenManager& m, O* object, Getter get, Setter set, T end, FieldOf field = nullptr)
      : TweenCore(m), setter(set), object(object), getter(get), endInput(end), fieldOf(field) {
    laneable = field && (std::is_same_v<T, Vec3> || std::is_same_v<T, float>);
  }
  Setter setter;
  O* object;
  T startValue{};
  T endValue{};
  Getter getter;
  T endInput;
  FieldOf fieldOf;

  TweenLane::Kind FillLane(TweenLane& lane) const override {
    // Only while the target is the object written: its token then guards the field.
    if (!fieldOf || target.Get() != static_cast<const Object*>(object)) return TweenLane::kNone;
    lane.field = fieldOf(object);
    if constexpr (std::is_same_v<T, Vec3>) {
      lane.from = startValue;
      lane.to = endValue;
      return TweenLane::kVec3;
    } else if constexpr (std::is_same_v<T, float>) {
      lane.from = {startValue, 0, 0};
      lane.to = {endValue, 0, 0};
      return TweenLane::kFloat;
    } else {
      return TweenLane::kNone;
    }
  }

 protected:
  void Startup() override {
    if (TargetDead()) return;
    startValue = getter(object);
    endValue = relative ? TweenAdd(startValue, endInput) : endInput;
  }
  void Apply(int loop, double p, bool) override {
    if (TargetDead()) return;
    setter(object, TweenLerp(startValue, endValue, Progress(loop, p)));
  }
};

// A tween given its eased progress; the shortcuts (punches, delayed calls) are built on it.
class ProgressTweener final : public TweenCore {
 public:
  explicit ProgressTweener(TweenManager& m) : TweenCore(m) {}
  std::function<void()> startup;
  std::function<void(float)> apply;

 protected:
  void Startup() override {
    if (startup && !TargetDead()) startup();
  }
  void Apply(int loop, double p, bool) override {
    if (apply && !TargetDead()) apply(Progress(loop, p));
  }
};

// Tweens and callbacks placed on a time line.
class SequenceCore final : public TweenCore {
 public:
  explicit SequenceCore(TweenManager& m);
  struct Item {
    double start = 0;
    double end = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };
  bool Insert(double at, const std::shared_ptr<TweenCore>& t);
  bool InsertCallback(double at, std::function<void()> cb);
  bool Prepend(const std::shared_ptr<TweenCore>& t);
  bool PrependInterval(double interval);
  bool AppendInterval(double interval);
  bool Locked() const;
  std::vector<Item> items;
  double lastInsert = 0;

 protected:
  void Startup() override;
  void Apply(int loop, double p, bool callbacks) override;
  void OnPassStart(int loop) override;
  void OnRewind() override;
  void ResetState() override;

 private:
  void RunChildren(double from, double to, bool callbacks);
  bool CanAdopt(const std::shared_ptr<TweenCore>& t) const;
  void Shift(double by);
  double _seqTime = -1;  // where the children stand; -1 before the start of a forward pass
};

}  // namespace detail
}  // namespace engine
