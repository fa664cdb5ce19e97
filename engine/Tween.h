#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TweenCore.h"

namespace engine {

class World;
class GameObject;
class Tween;
class Sequence;

// Runs the tweens of one world once per frame, in the "tweens and timers" phase. It owns every
// tween; handles only watch. A tween made during a frame starts moving on the next one.
class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update();
  World& world() const { return _world; }

  // Tweens that are alive and not nested in a sequence.
  size_t Count() const;
  // Top-level tweens whose target is `target`; Kill with complete jumps them to their end first.
  int KillTweensOf(const Object* target, bool complete = false);
  int CompleteTweensOf(const Object* target);
  int PauseTweensOf(const Object* target);
  int PlayTweensOf(const Object* target);
  bool IsTweening(const Object* target) const;
  int KillAll(bool complete = false);

  // The ease of new tweens (sequences start Linear).
  Ease DefaultEase() const { return _defaultEase; }
  void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

  // For tween factories: takes ownership and starts the tween on the next frame.
  void Adopt(const std::shared_ptr<detail::TweenCore>& core);
  void MarkDirty() { _dirty = true; }
  // A tween stepped in its lane (see detail::TweenLane) gets its whole state back; SyncTime
  // only brings its time up to date.
  void Settle(detail::TweenCore& core);
  void SyncTime(detail::TweenCore& core);

 private:
  template <class F>
  int ForTarget(const Object* target, F&& f);
  // After a tween's own step: into its lane when its next frames are usual ones.
  void Promote(size_t row);
  World& _world;
  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  // Row by row with _tweens: which rows are in their lane (a walk over others reads only this),
  // and the lanes.
  std::vector<detail::TweenLane::Kind> _laneKinds;
  std::vector<detail::TweenLane> _lanes;
  bool _dirty = false;
  Ease _defaultEase = Ease::OutQuad;
};

// What Tween and Sequence handles share: control and queries. A handle is weak: it reads as
// inactive once its tween has been killed or completed (auto-kill) and may be kept for ever.
// Control calls on a tween nested in a sequence are ignored: the sequence drives it.
class TweenHandle {
 public:
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds since the start, delay excluded; with includeLoops false, within the current pass.
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  // One pass, or every pass (infinity when looping for ever).
  float Duration(bool includeLoops = true) const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;

  // Kills the tween (OnKill runs); with complete, it first jumps to its end (OnComplete runs).
  void Kill(bool complete = false) const;
  // Jumps to the end: values, OnComplete, then the kill when auto-kill is on.
  void Complete() const;
  void Pause() const;
  void Play() const;
  void TogglePause() const;
  // From the start again (the start values it read stay); with includeDelay, delay and all.
  void Restart(bool includeDelay = true) const;
  // Back to the start values, paused.
  void Rewind(bool includeDelay = true) const;
  // Puts the tween at `seconds` (loops included); plays on from there with andPlay.
  void Goto(float seconds, bool andPlay = false) const;

  // For routines: co_await tween.WaitForCompletion() resumes once it is complete or killed.
  WaitUntil WaitForCompletion() const;
  WaitUntil WaitForKill() const;

  bool operator==(const TweenHandle& o) const {
    return !_core.owner_before(o._core) && !o._core.owner_before(_core);
  }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
  // The tween when it may still be changed from outside (alive and not nested).
  std::shared_ptr<detail::TweenCore> Controllable() const;
  std::shared_ptr<detail::TweenCore> Settable() const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetDelay(float seconds) const;
  void DoSetTarget(const Ref<Object>& target) const;
  static detail::Callback Wrap(std::function<void()> fn);
  friend class Sequence;
  std::weak_ptr<detail::TweenCore> _core;
};

// Fluent settings; each returns the handle itself so that calls chain.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  Self& SetEase(Ease ease) {
    if (auto c = Settable()) {
      c->ease = ease == Ease::Unset ? c->manager->DefaultEase() : ease;
      if (c->hooks) c->hooks->customEase = nullptr;
    }
    return self();
  }
  // Back: the overshoot; Elastic: the amplitude (and period).
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
    SetEase(ease);
    if (auto c = Settable()) {
      c->Hooks().easeParam = overshootOrAmplitude;
      c->Hooks().easePeriod = period;
    }
    return self();
  }
  Self& SetEase(EaseFunction curve) {
    if (auto c = Settable()) c->Hooks().customEase = std::move(curve);
    return self();
  }
  // loops: passes to play, -1 for ever (not inside a sequence).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  // Runs on unscaled (real) time, so it goes on while the time scale is 0.
  Self& SetUpdate(bool unscaled) {
    if (auto c = Settable()) c->unscaled = unscaled;
    return self();
  }
  // With auto-kill off a completed tween stays, to be restarted, until killed.
  Self& SetAutoKill(bool autoKill) {
    if (auto c = Settable(); c && !c->parent) c->autoKill = autoKill;
    return self();
  }
  // The end value counts from the start value (end = start + given value).
  Self& SetRelative(bool relative = true) {
    if (auto c = Settable()) c->relative = relative;
    return self();
  }
  // Binds the tween to an object: it is killed quietly (no callback) once that object is gone.
  Self& SetTarget(const Ref<Object>& target) {
    DoSetTarget(target);
    return self();
  }
  Self& OnStart(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onStart, std::move(fn));
  }
  Self& OnPlay(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onPlay, std::move(fn));
  }
  Self& OnPause(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onPause, std::move(fn));
  }
  Self& OnUpdate(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onUpdate, std::move(fn));
  }
  Self& OnStepComplete(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onStepComplete, std::move(fn));
  }
  Self& OnComplete(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onComplete, std::move(fn));
  }
  Self& OnKill(std::function<void()> fn) {
    return SetCallback(&detail::TweenHooks::onKill, std::move(fn));
  }

 protected:
  using TweenHandle::TweenHandle;
  Self& self() { return static_cast<Self&>(*this); }
  Self& SetCallback(detail::Callback detail::TweenHooks::*slot, std::function<void()> fn) {
    if (auto c = _core.lock(); c && c->active) {
      c->Settle();
      c->Hooks().*slot = Wrap(std::move(fn));
    }
    return self();
  }
};

// A handle to one tween, and the factories that make them. Tweens with a target (every
// shortcut, and To() with a target) stop quietly once the target is destroyed.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}

  // Tweens the value behind getter/setter to endValue over `duration` seconds, in the current
  // world. The start value is read when the tween starts (after its delay).
  template <class G, class S>
  static Tween To(G getter, S setter, std::decay_t<std::invoke_result_t<G>> endValue,
                  float duration) {
    return Make<std::decay_t<std::invoke_result_t<G>>>(nullptr, std::move(getter),
                                                       std::move(setter), endValue, duration);
  }
  // The same, bound to `target` (and run by the target's world).
  template <class G, class S>
  static Tween To(const Ref<Object>& target, G getter, S setter,
                  std::decay_t<std::invoke_result_t<G>> endValue, float duration) {
    return Make<std::decay_t<std::invoke_result_t<G>>>(&target, std::move(getter),
                                                       std::move(setter), endValue, duration);
  }
  // Calls fn after `delay` seconds (of real time with ignoreTimeScale). Kill() cancels it.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
  // A tween of nothing for `duration` seconds: for callbacks on a clock.
  static Tween Interval(float duration);
  static Sequence NewSequence();

  // Transform shortcuts: the target is the game object.
  static Tween Move(GameObject* target, Vec3 endValue, float duration);
  static Tween MoveX(GameObject* target, float endValue, float duration);
  static Tween MoveY(GameObject* target, float endValue, float duration);
  static Tween LocalMove(GameObject* target, Vec3 endValue, float duration);
  static Tween LocalMoveX(GameObject* target, float endValue, float duration);
  static Tween LocalMoveY(GameObject* target, float endValue, float duration);
  static Tween Scale(GameObject* target, Vec3 endValue, float duration);
  static Tween Scale(GameObject* target, float endValue, float duration);
  static Tween ScaleX(GameObject* target, float endValue, float duration);
  static Tween ScaleY(GameObject* target, float endValue, float duration);
  // Euler angles in degrees; the world rotation sums the angles up the hierarchy (exact about Z).
  static Tween Rotate(GameObject* target, Vec3 endValue, float duration);
  static Tween LocalRotate(GameObject* target, Vec3 endValue, float duration);
  // The local rotation to the Euler angles `endValue` the shortest way (350 to 10 turns +20).
  static Tween LocalRotateShortest(GameObject* target, Vec3 endValue, float duration);
  // Punches: out by `punch` and back, `vibrato` swings that die away; elasticity (0..1) is how
  // far a swing goes past the start on the way back. The value ends where it started.
  static Tween PunchPosition(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchRotation(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  // The offset of a punch at progress t (0..1), as a fraction of the punch.
  static float PunchCurve(float t, int vibrato, float elasticity);

  // By target, in the target's world (the current world for other objects).
  static int KillTweensOf(const Object* target, bool complete = false);
  static int CompleteTweensOf(const Object* target);
  static bool IsTweening(const Object* target);

 private:
  template <class T, class G, class S>
  static Tween Make(const Ref<Object>* target, G getter, S setter, T endValue, float duration) {
    TweenManager& m = ManagerFor(target);
    auto core =
        std::make_shared<detail::Tweener<T>>(m, std::function<T()>(std::move(getter)),
                                             std::function<void(T)>(std::move(setter)), endValue);
    return Finish(m, core, target, duration);
  }
  // A transform shortcut: the object's value read and written by plain functions; `field`
  // gives where `set` stores it when that is a plain store.
  template <class T>
  static Tween Field(GameObject* target, T (*get)(GameObject*), void (*set)(GameObject*, T),
                     T endValue, float duration, T* (*field)(GameObject*) = nullptr);
  static TweenManager& ManagerFor(const Ref<Object>* target);
  static Tween Finish(TweenManager& m, const std::shared_ptr<detail::TweenCore>& core,
                      const Ref<Object>* target, float duration);
};

// Tweens and callbacks on a time line. Build it in the frame it is made: it locks once it starts.
// Sequences play Linear unless given an ease; a nested tween's delay moves it along the line.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
  // A new, empty sequence in the current world.
  static Sequence Create();
  static Sequence Create(World& world);

  // At the end of the time line.
  Sequence& Append(const TweenHandle& tween);
  // At the start; everything else moves on by the tween's length.
  Sequence& Prepend(const TweenHandle& tween);
  // Alongside the tween last appended or inserted.
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float atPosition, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atPosition, std::function<void()> fn);

  operator Tween() const { return Tween(_core); }

 private:
  std::shared_ptr<detail::SequenceCore> Seq() const;
};

}  // namespace engine
