/*
 * Advances a world's tweens once per frame and implements the handles, factories and sequences
 * through which callers make and steer them. A factory fills in a core and hands it to the
 * manager's list; handles refer to it weakly, so one whose tween is gone does nothing. A tween in
 * plain mid-pass motion is copied into a compact lane, and its current time then lives there. Code
 * that reads or changes such a core must therefore first sync or settle it. Tweens inside a
 * sequence are skipped by the manager's walk and later dropped from its list.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// ---- TweenManager ----

namespace {
// How many rows ahead to prefetch; these affect speed only, not results.
constexpr size_t kPrefetchAhead = 8;
constexpr size_t kLanePrefetchAhead = 16;

// One usual frame of a tween in its lane: what TweenCore::Step does for it, with the same
// arithmetic. False when the frame may not be a usual one (near a pass's end, the target gone).
template <detail::TweenLane::Kind Kind>
inline bool StepLane(detail::TweenLane& l, double dt) {
  // Checked before anything else because l.field points into the target and must not be written
  // once that is gone.
  if (!l.token->alive) return false;
  const double t = l.time + dt;
  // Both early exits leave l.time unchanged, so the caller can redo the frame with the same dt.
  // The negated test also sends a NaN time to the full step.
  if (!(t >= l.passStart && t < l.limit)) return false;
  l.time = t;
  const double p = (t - l.passStart) * l.invDuration;
  const float e = EvaluateEaseInline(l.ease, static_cast<float>(l.backwards ? 1 - p : p),
                                     l.easeParam, l.easePeriod);
  // Incremental passes continue from where the last one ended: with two loops done and an eased
  // value of 0.25, progress is 2.25.
  const float progress = l.incremental ? static_cast<float>(l.loop) + e : e;
  if constexpr (Kind == detail::TweenLane::kVec3)
    *static_cast<Vec3*>(l.field) = detail::TweenLerp(l.from, l.to, progress);
  else
    *static_cast<float*>(l.field) = detail::TweenLerp(l.from.x, l.to.x, progress);
  return true;
}
}  // namespace

TweenManager::TweenManager(World& world) : _world(world) {}

// Cores can outlive the manager if something else holds them, so they are marked as inactive and
// out of the list.
TweenManager::~TweenManager() {
  // No callbacks at tear-down: handles simply read as inactive.
  for (auto& t : _tweens) {
    t->active = false;
    t->row = -1;
  }
}

// The frame stamp keeps Update from stepping the tween in the frame it was made. The row lets
// Settle and SyncTime find its lane without a search.
void TweenManager::Adopt(const std::shared_ptr<detail::TweenCore>& core) {
  core->createdFrame = _world.time().frameCount;
  if (core->ease == Ease::Unset) core->ease = _defaultEase;
  core->row = static_cast<int32_t>(_tweens.size());
  _tweens.push_back(core);
}

// Takes a tween out of its lane, bringing the time back to the core. This is needed before a core
// is changed, since the lane runs on copies of its settings and would ignore the change.
void TweenManager::Settle(detail::TweenCore& core) {
  // A row of -1 becomes the largest size_t and fails the bounds test.
  const auto i = static_cast<size_t>(core.row);
  if (i >= _laneKinds.size() || _laneKinds[i] == detail::TweenLane::kNone ||
      _tweens[i].get() != &core)
    return;
  core.time = _lanes[i].time;
  _laneKinds[i] = detail::TweenLane::kNone;
}

// Copies the time back but keeps the lane, which is enough for reads such as Elapsed.
void TweenManager::SyncTime(detail::TweenCore& core) {
  const auto i = static_cast<size_t>(core.row);
  if (i < _laneKinds.size() && _laneKinds[i] != detail::TweenLane::kNone &&
      _tweens[i].get() == &core)
    core.time = _lanes[i].time;
}

// Gives row i a lane if its next frames need nothing but a time advance and a write: delay over,
// start callbacks done, no onUpdate and no custom ease. Otherwise the row stays laneless and the
// core keeps stepping itself.
void TweenManager::Promote(size_t i) {
  const detail::TweenCore& c = *_tweens[i];
  if (!c.laneable || !c.active || !c.playing || c.complete || c.parent || !c.delayComplete ||
      !c.playedOnce || !c.startedUp || !c.startFired || c.duration <= 0 || !c.hasTarget)
    return;
  if (c.hooks && (c.hooks->onUpdate || c.hooks->customEase)) return;
  if ((!c.Infinite() && c.completedLoops >= c.loops) || c.TargetDead()) return;
  detail::TweenLane& l = _lanes[i];
  const detail::TweenLane::Kind kind = c.FillLane(l);
  if (kind == detail::TweenLane::kNone) return;
  l.token = c.target.Token();
  l.time = c.time;
  // Times count across all loops. With a duration of 2 and three loops done, the pass runs from 6
  // to 8.
  l.passStart = c.completedLoops * c.duration;
  const double passEnd = l.passStart + c.duration;
  // Stops just short of the pass's end, so that the frame which loops or completes goes through
  // the core's own step.
  l.limit = std::min(passEnd, c.Infinite() ? passEnd : c.FullDuration()) - 2 * kTimeEpsilon;
  l.invDuration = c.invDuration;
  l.easeParam = c.EaseParam();
  l.easePeriod = c.EasePeriod();
  l.ease = c.ease;
  l.loop = c.completedLoops;
  // Odd passes of a yoyo run backwards: the second one has completedLoops 1.
  l.backwards = c.loopType == LoopType::Yoyo && (c.completedLoops & 1);
  l.incremental = c.loopType == LoopType::Incremental;
  l.unscaled = c.unscaled;
  // Set last, so that an early return above leaves the row marked as laneless.
  _laneKinds[i] = kind;
}

// Steps each row through its lane or its core, then compacts the list. Row numbers stay fixed
// during the walk because removal waits until the end.
void TweenManager::Update() {
  const TimeState& t = _world.time();
  const int64_t frame = t.frameCount;
  // Tweens made by a callback join next frame; nothing leaves the list while it is walked.
  const size_t n = _tweens.size();
  // Rows made since the last frame get theirs now, so that making tweens allocates nothing more.
  if (_lanes.size() < n) {
    _laneKinds.resize(n, detail::TweenLane::kNone);
    _lanes.resize(n);
  }
  for (size_t i = 0; i < n; ++i) {
    const detail::TweenLane::Kind kind = _laneKinds[i];
    if (kind != detail::TweenLane::kNone) {
      // Lanes are contiguous; what they reach is apart on the heap: fetch it a few rows ahead.
      if (i + kLanePrefetchAhead < n) {
        const detail::TweenLane& ahead = _lanes[i + kLanePrefetchAhead];
        __builtin_prefetch(ahead.token);
        __builtin_prefetch(ahead.field, 1);
      }
      detail::TweenLane& lane = _lanes[i];
      const double dt = lane.unscaled ? t.unscaledDeltaTime : t.deltaTime;
      if (kind == detail::TweenLane::kVec3 ? StepLane<detail::TweenLane::kVec3>(lane, dt)
                                           : StepLane<detail::TweenLane::kFloat>(lane, dt))
        continue;
      // Maybe not a usual frame: the tween's own step decides, from its own state.
      _tweens[i]->time = lane.time;
      _laneKinds[i] = detail::TweenLane::kNone;
    }
    // Tweens live apart on the heap: fetch a few ahead so that the walk is not one miss each.
    if (i + kPrefetchAhead < n && _laneKinds[i + kPrefetchAhead] == detail::TweenLane::kNone) {
      const char* ahead = reinterpret_cast<const char*>(_tweens[i + kPrefetchAhead].get());
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
      __builtin_prefetch(ahead + 128);
    }
    // At half the distance the core fetched earlier should have arrived, so its target can be read
    // and fetched in turn.
    if (i + kPrefetchAhead / 2 < n) {
      const detail::TweenCore* half = _tweens[i + kPrefetchAhead / 2].get();
      if (half->hasTarget) half->target.Prefetch();
    }
    // The raw pointer survives a callback that grows _tweens, because the vector moves only the
    // shared pointers.
    detail::TweenCore* c = _tweens[i].get();
    // Tweens with a parent are driven by their sequence, and new ones wait for the next frame.
    if (!c->active || c->parent || c->createdFrame >= frame) continue;
    const double dt = c->unscaled ? t.unscaledDeltaTime : t.deltaTime;
    // StepInPass gets the first try; Step runs with the same dt only if it declines.
    if (!c->StepInPass(dt)) c->Step(dt);
    if (c->laneable) Promote(i);
  }
  // Closes the gaps left by ended tweens and by those that joined a sequence, keeping the order of
  // the rest.
  if (_dirty) {
    _dirty = false;
    size_t w = 0;
    for (size_t r = 0; r < _tweens.size(); ++r) {
      detail::TweenCore* c = _tweens[r].get();
      if (!c->active || c->parent) {
        // Marks the core as out of the list, so a later Settle or SyncTime does not touch the
        // row's new owner.
        c->row = -1;
        continue;
      }
      if (w != r) {
        _tweens[w] = std::move(_tweens[r]);
        // Rows added by callbacks during this walk lie beyond the lanes and have none to move.
        if (r < _lanes.size()) {
          _laneKinds[w] = _laneKinds[r];
          _lanes[w] = _lanes[r];
        } else if (w < _lanes.size()) {
          // Clears the kind left by the slot's former owner. With four lanes, row 1 ended and row
          // 4 just added, row 4 moves to slot 3, which still carries the kind of the old row 3.
          _laneKinds[w] = detail::TweenLane::kNone;
        }
        c->row = static_cast<int32_t>(w);
      }
      ++w;
    }
    _tweens.resize(w);
    if (_lanes.size() > w) {
      _laneKinds.resize(w);
      _lanes.resize(w);
    }
  }
}

// Leaves out ended tweens that still await compaction.
size_t TweenManager::Count() const {
  size_t n = 0;
  for (auto& c : _tweens) n += c->active && !c->parent ? 1 : 0;
  return n;
}

// Collects the matches before calling `f`, since callbacks may add tweens and reallocate the list;
// the shared pointers keep the matches alive meanwhile. The result counts matches, even those `f`
// left as they were, such as tweens already paused.
template <class F>
int TweenManager::ForTarget(const Object* target, F&& f) {
  if (!target) return 0;
  std::vector<std::shared_ptr<detail::TweenCore>> hits;
  for (auto& c : _tweens)
    if (c->active && !c->parent && c->hasTarget && c->target.Get() == target) hits.push_back(c);
  for (auto& c : hits) {
    c->Settle();
    f(*c);
  }
  return static_cast<int>(hits.size());
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  return ForTarget(target, [complete](detail::TweenCore& c) {
    // Completing comes first because a killed tween can no longer be finished; the kill then also
    // ends tweens that completion left active.
    if (complete) c.Complete();
    c.Kill(true);
  });
}

int TweenManager::CompleteTweensOf(const Object* target) {
  return ForTarget(target, [](detail::TweenCore& c) { c.Complete(); });
}

int TweenManager::PauseTweensOf(const Object* target) {
  return ForTarget(target, [](detail::TweenCore& c) {
    if (c.playing) {
      c.playing = false;
      c.Fire(&detail::TweenHooks::onPause);
    }
  });
}

int TweenManager::PlayTweensOf(const Object* target) {
  return ForTarget(target, [](detail::TweenCore& c) {
    if (!c.playing && c.active && !c.complete) {
      c.playing = true;
      // A tween that has never played resumes here without onPlay.
      if (c.playedOnce) c.Fire(&detail::TweenHooks::onPlay);
    }
  });
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  for (auto& c : _tweens)
    if (c->active && !c->parent && c->hasTarget && c->target.Get() == target) return true;
  return false;
}

// Works on a copy, so tweens made by the callbacks are not killed. The active test is repeated for
// each one because an earlier callback may have ended it.
int TweenManager::KillAll(bool complete) {
  auto all = _tweens;
  int n = 0;
  for (auto& c : all) {
    if (!c->active || c->parent) continue;
    c->Settle();
    if (complete) c->Complete();
    c->Kill(true);
    ++n;
  }
  return n;
}

// ---- TweenHandle ----

std::shared_ptr<detail::TweenCore> TweenHandle::Controllable() const {
  auto c = _core.lock();
  if (!c || !c->active) return nullptr;
  if (c->parent) {
    Log::Warning("Tween: a tween inside a sequence is driven by the sequence");
    return nullptr;
  }
  // A lane does not look at `playing`, so without this a paused tween would keep moving.
  c->Settle();
  return c;
}

// Looser than Controllable: a tween inside a sequence can still be configured until that sequence
// is locked.
std::shared_ptr<detail::TweenCore> TweenHandle::Settable() const {
  auto c = _core.lock();
  if (!c || !c->Alive()) return nullptr;
  if (c->parent && c->parent->Locked()) return nullptr;
  c->Settle();
  return c;
}

detail::Callback TweenHandle::Wrap(std::function<void()> fn) {
  // An empty function becomes null, so no callable wrapper is made around nothing.
  if (!fn) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
  auto c = Settable();
  if (!c) return;
  if (c->parent || c->startedUp) {
    Log::Warning("Tween: loops are set before the tween starts or joins a sequence");
    return;
  }
  // 0 becomes 1, and anything below -1 becomes -1.
  c->loops = loops == 0 ? 1 : std::max(loops, -1);
  c->loopType = type;
}

void TweenHandle::DoSetDelay(float seconds) const {
  auto c = Settable();
  if (!c || c->parent) return;
  c->delay = std::max(0.0f, seconds);
  // A longer delay reopens the wait: with 1 second already waited and a new delay of 3, the tween
  // is waiting again. The time already waited is kept.
  if (c->elapsedDelay < c->delay) c->delayComplete = false;
}

void TweenHandle::DoSetTarget(const Ref<Object>& target) const {
  if (auto c = Settable()) {
    c->target = target;
    // A null target unbinds the tween; leaving the flag set would make it look like one whose
    // target is gone.
    c->hasTarget = static_cast<bool>(target);
  }
}

bool TweenHandle::IsActive() const {
  auto c = _core.lock();
  return c && c->Alive();
}

bool TweenHandle::IsPlaying() const {
  auto c = _core.lock();
  if (!c || !c->Alive() || c->complete) return false;
  // One paused sequence anywhere up the chain means the tween is not playing.
  for (const detail::TweenCore* p = c.get(); p; p = p->parent)
    if (!p->playing) return false;
  return true;
}

bool TweenHandle::IsComplete() const {
  auto c = _core.lock();
  return c && c->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  auto c = _core.lock();
  if (!c) return 0;
  c->SyncTime();
  return static_cast<float>(includeLoops ? c->time : c->Position());
}

// An endless tween has no total, so it reports 0 when loops are included. A zero length avoids the
// division and gives 1 once complete, else 0.
float TweenHandle::ElapsedPercentage(bool includeLoops) const {
  auto c = _core.lock();
  if (!c) return 0;
  c->SyncTime();
  if (includeLoops) {
    if (c->Infinite()) return 0;
    double full = c->FullDuration();
    return full > 0 ? static_cast<float>(c->time / full) : (c->complete ? 1.0f : 0.0f);
  }
  return c->duration > 0 ? static_cast<float>(c->Position() / c->duration)
                         : (c->complete ? 1.0f : 0.0f);
}

float TweenHandle::Duration(bool includeLoops) const {
  auto c = _core.lock();
  if (!c) return 0;
  return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}

float TweenHandle::Delay() const {
  auto c = _core.lock();
  return c ? static_cast<float>(c->delay) : 0;
}

int TweenHandle::Loops() const {
  auto c = _core.lock();
  return c ? c->loops : 0;
}

int TweenHandle::CompletedLoops() const {
  auto c = _core.lock();
  return c ? c->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) const {
  if (auto c = Controllable()) {
    if (complete) c->Complete();
    c->Kill(true);
  }
}

void TweenHandle::Complete() const {
  if (auto c = Controllable()) c->Complete();
}

void TweenHandle::Pause() const {
  if (auto c = Controllable(); c && c->playing) {
    c->playing = false;
    c->Fire(&detail::TweenHooks::onPause);
  }
}

void TweenHandle::Play() const {
  // A completed tween is not started again by Play; Restart rewinds it first.
  if (auto c = Controllable(); c && !c->playing && !c->complete) {
    c->playing = true;
    if (c->playedOnce) c->Fire(&detail::TweenHooks::onPlay);
  }
}

void TweenHandle::TogglePause() const {
  if (auto c = Controllable()) {
    if (c->playing)
      Pause();
    else
      Play();
  }
}

// Sets `playing` directly, so onPlay is not fired from here.
void TweenHandle::Restart(bool includeDelay) const {
  if (auto c = Controllable()) {
    c->Rewind(includeDelay);
    c->playing = true;
  }
}

void TweenHandle::Rewind(bool includeDelay) const {
  if (auto c = Controllable()) {
    c->Rewind(includeDelay);
    if (c->playing) {
      c->playing = false;
      c->Fire(&detail::TweenHooks::onPause);
    }
  }
}

void TweenHandle::Goto(float seconds, bool andPlay) const {
  if (auto c = Controllable()) {
    // Jumping counts the delay as fully waited.
    c->delayComplete = true;
    c->elapsedDelay = c->delay;
    c->Goto(seconds, true);
    // Callbacks run by the jump may have killed the tween.
    if (!c->active) return;
    c->playing = andPlay && !c->complete;
    if (c->complete && c->autoKill) c->Kill(true);
  }
}

// Holds the tween weakly, so waiting does not prolong its life. A tween that is already gone
// counts as finished and the wait ends at once.
WaitUntil TweenHandle::WaitForCompletion() const {
  std::weak_ptr<detail::TweenCore> weak = _core;
  return WaitUntil{[weak] {
    auto c = weak.lock();
    return !c || !c->Alive() || c->complete;
  }};
}

WaitUntil TweenHandle::WaitForKill() const {
  std::weak_ptr<detail::TweenCore> weak = _core;
  return WaitUntil{[weak] {
    auto c = weak.lock();
    return !c || !c->Alive();
  }};
}

// ---- Tween factories ----

namespace {
// An object that is neither a game object nor an attached behaviour falls back to the current
// world.
World& WorldFor(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->world();
  if (auto* b = dynamic_cast<const Behaviour*>(o); b && b->gameObject()) return b->world();
  return World::Current();
}
}  // namespace

TweenManager& Tween::ManagerFor(const Ref<Object>* target) {
  if (target && target->Get()) return WorldFor(target->Get()).Tweens();
  return World::Current().Tweens();
}

// Common last step of the factories: sets the shared fields and adds the core to the manager. It
// overwrites the ease, so factories that need their own set it afterwards.
Tween Tween::Finish(TweenManager& m, const std::shared_ptr<detail::TweenCore>& core,
                    const Ref<Object>* target, float duration) {
  core->duration = std::max(0.0f, duration);
  core->ease = m.DefaultEase();
  if (target) {
    core->target = *target;
    core->hasTarget = true;  // a target that is gone already kills the tween on its first step
  }
  m.Adopt(core);
  return Tween(core);
}

// A tween of zero length whose delay is the wait and whose completion makes the call. Setting
// fields after Finish is in time, since the first step comes in a later frame.
Tween Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  TweenManager& m = World::Current().Tweens();
  auto core = std::make_shared<detail::ProgressTweener>(m);
  Tween t = Finish(m, core, nullptr, 0);
  core->delay = std::max(0.0f, delay);
  core->unscaled = ignoreTimeScale;
  core->ease = Ease::Linear;
  core->Hooks().onComplete = Wrap(std::move(fn));
  return t;
}

Tween Tween::Interval(float duration) {
  TweenManager& m = World::Current().Tweens();
  auto core = std::make_shared<detail::ProgressTweener>(m);
  Tween t = Finish(m, core, nullptr, duration);
  core->ease = Ease::Linear;
  return t;
}

Sequence Tween::NewSequence() { return Sequence::Create(); }

int Tween::KillTweensOf(const Object* target, bool complete) {
  return target ? WorldFor(target).Tweens().KillTweensOf(target, complete) : 0;
}

int Tween::CompleteTweensOf(const Object* target) {
  return target ? WorldFor(target).Tweens().CompleteTweensOf(target) : 0;
}

bool Tween::IsTweening(const Object* target) {
  return target && WorldFor(target).Tweens().IsTweening(target);
}

// ---- Sequence ----

Sequence Sequence::Create() { return Create(World::Current()); }

Sequence Sequence::Create(World& world) {
  TweenManager& m = world.Tweens();
  auto core = std::make_shared<detail::SequenceCore>(m);
  m.Adopt(core);
  // Linear, so that the sequence's clock is not bent for the tweens inside it.
  core->ease = Ease::Linear;
  return Sequence(core);
}

std::shared_ptr<detail::SequenceCore> Sequence::Seq() const {
  auto c = _core.lock();
  if (!c || !c->Alive()) return nullptr;
  // The cast relies on Create having made a SequenceCore.
  auto s = std::static_pointer_cast<detail::SequenceCore>(c);
  if (s->Locked()) {
    Log::Warning("Sequence: it can be changed only before it starts");
    return nullptr;
  }
  return s;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  // The current duration is the end of the sequence: after a single 2-second tween, the next one
  // starts at 2.
  if (auto s = Seq()) s->Insert(s->duration, tween._core.lock());
  return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
  if (auto s = Seq()) s->Prepend(tween._core.lock());
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  // Starts together with the last insertion instead of after it.
  if (auto s = Seq()) s->Insert(s->lastInsert, tween._core.lock());
  return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenHandle& tween) {
  if (auto s = Seq()) s->Insert(atPosition, tween._core.lock());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = Seq()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = Seq()) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto s = Seq()) s->InsertCallback(s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  if (auto s = Seq()) s->InsertCallback(0, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
  if (auto s = Seq()) s->InsertCallback(atPosition, std::move(fn));
  return *this;
}

}  // namespace engine
