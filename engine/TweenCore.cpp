#include "engine/TweenCore.h"

#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine::detail {

// A core lives while its manager's list or its sequence holds it, and neither lets go while a
// tween runs (the list is compacted only after the frame's pass), so no call here pins itself.

namespace {
// Passes crossed in one step beyond this are skipped (a tiny duration with a huge jump).
constexpr int kMaxPassesPerStep = 10000;
}  // namespace

TweenCore::TweenCore(TweenManager& m) : manager(&m) {}

bool TweenCore::Alive() const {
  return active && (!parent || static_cast<const TweenCore*>(parent)->Alive());
}

double TweenCore::Position() const {
  if (duration <= 0) return 0;
  if (!Infinite() && completedLoops >= loops) return duration;
  return time - completedLoops * duration;
}

void TweenCore::Goto(double t, bool callbacks) {
  if (!active) return;
  t = std::max(0.0, t);
  if (!Infinite()) t = std::min(t, FullDuration());
  if (!startedUp) {
    startedUp = true;
    invDuration = duration > 0 ? 1 / duration : 0;
    Startup();
    if (!active) return;
  }
  if (callbacks && !startFired) {
    startFired = true;
    Fire(&TweenHooks::onStart);
    if (!active) return;
  }

  if (duration <= 0 && t <= 0 && !callbacks) {
    // Rewinding a tween that takes no time: back to its start values.
    completedLoops = 0;
    time = 0;
    complete = false;
    Apply(0, 0, false);
    return;
  }
  int target;
  double p;
  if (duration <= 0) {
    target = Infinite() ? 0 : loops;
    p = 1;
  } else if (!Infinite() && t >= FullDuration() - kTimeEpsilon) {
    target = loops;
    p = 1;
  } else {
    // Frame steps summed in floating point fall a hair short of a pass's end: count it as reached.
    double passStart = completedLoops * duration;
    if (t >= passStart && t + kTimeEpsilon < passStart + duration) {
      target = completedLoops;  // still in the same pass: the usual frame
    } else {
      double passes = std::floor((t + kTimeEpsilon) / duration);
      target = passes > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(passes);
      passStart = target * duration;
    }
    p = std::max(0.0, t - passStart) * invDuration;
  }

  int steps = 0;
  while (completedLoops < target) {
    if (target - completedLoops > kMaxPassesPerStep) {
      completedLoops = target - 1;
      OnPassStart(completedLoops);
    }
    Apply(completedLoops, 1, callbacks);  // the end of the pass in progress
    if (!active) return;
    ++completedLoops;
    ++steps;
    if (Infinite() || completedLoops < loops) OnPassStart(completedLoops);
    if (!active) return;
  }
  if (completedLoops > target) completedLoops = target;  // moved backwards
  time = t;
  bool done = !Infinite() && completedLoops >= loops;
  if (!done) Apply(completedLoops, p, callbacks);
  if (!active) return;
  if (!callbacks) {
    complete = done;
    return;
  }
  Fire(&TweenHooks::onUpdate);
  for (int i = 0; i < steps && active; ++i) Fire(&TweenHooks::onStepComplete);
  if (!active) return;
  if (done && !complete) {
    complete = true;
    Fire(&TweenHooks::onComplete);
  } else if (!done) {
    complete = false;
  }
}

void TweenCore::Step(double dt) {
  if (!active || !playing || complete) return;
  if (TargetDead()) {
    Kill(false);  // quietly: OnKill could reach the object that is gone
    return;
  }
  if (!delayComplete) {
    elapsedDelay += dt;
    if (elapsedDelay < delay - kTimeEpsilon) return;
    dt = std::max(0.0, elapsedDelay - delay);
    elapsedDelay = delay;
    delayComplete = true;
  }
  if (!playedOnce) {
    playedOnce = true;
    if (!startFired) {
      startFired = true;
      Fire(&TweenHooks::onStart);
      if (!active) return;
    }
    Fire(&TweenHooks::onPlay);
    if (!active || !playing) return;
  }
  if (StepInPass(dt)) return;
  Goto(time + dt, true);
  if (active && complete && autoKill) Kill(true);
}

void TweenCore::Complete() {
  if (!active || complete) return;
  delayComplete = true;
  elapsedDelay = delay;
  if (Infinite()) {
    // A tween that loops for ever ends at the end of the pass it is in.
    if (!startedUp) {
      startedUp = true;
      Startup();
    }
    Apply(completedLoops, 1, true);
    if (!active) return;
    complete = true;
    playing = false;
    Fire(&TweenHooks::onUpdate);
    if (active) Fire(&TweenHooks::onComplete);
  } else {
    Goto(FullDuration(), true);
  }
  if (active && complete && autoKill) Kill(true);
}

void TweenCore::Kill(bool callbacks) {
  if (!active) return;
  active = false;
  playing = false;
  manager->MarkDirty();
  if (callbacks) Fire(&TweenHooks::onKill);
}

void TweenCore::Rewind(bool includeDelay) {
  if (!active) return;
  if (startedUp) Goto(0, false);
  OnRewind();
  time = 0;
  completedLoops = 0;
  complete = false;
  if (includeDelay) {
    elapsedDelay = 0;
    delayComplete = false;
  }
}

void TweenCore::Settle() {
  if (row >= 0) manager->Settle(*this);
}

void TweenCore::SyncTime() {
  if (row >= 0) manager->SyncTime(*this);
}

void TweenCore::ResetState() {
  startedUp = false;
  time = 0;
  completedLoops = 0;
  complete = false;
}

SequenceCore::SequenceCore(TweenManager& m) : TweenCore(m) { ease = Ease::Linear; }

bool SequenceCore::Locked() const { return startedUp || !active; }

bool SequenceCore::CanAdopt(const std::shared_ptr<TweenCore>& t) const {
  if (!t || t.get() == this || !t->active || t->parent || t->startedUp || t->playedOnce || Locked())
    return false;
  for (const SequenceCore* p = parent; p; p = p->parent)
    if (p == t.get()) return false;
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& t) {
  if (!CanAdopt(t)) {
    Log::Warning("Sequence: a tween can join one sequence, before either of them has started");
    return false;
  }
  if (t->Infinite()) {
    Log::Warning("Sequence: a nested tween cannot loop for ever; it plays once");
    t->loops = 1;
  }
  at = std::max(0.0, at) + t->delay;  // a nested tween's delay moves it along the time line
  lastInsert = at;
  t->parent = this;
  t->autoKill = false;
  t->delay = 0;
  t->elapsedDelay = 0;
  t->delayComplete = true;
  t->playing = true;
  double end = at + t->FullDuration();
  items.push_back(Item{at, end, t, {}});
  duration = std::max(duration, end);
  manager->MarkDirty();  // it leaves the manager's top-level list
  return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> cb) {
  if (Locked() || !cb) return false;
  at = std::max(0.0, at);
  items.push_back(Item{at, at, nullptr, std::move(cb)});
  duration = std::max(duration, at);
  return true;
}

void SequenceCore::Shift(double by) {
  for (auto& it : items) {
    it.start += by;
    it.end += by;
  }
  lastInsert += by;
  duration += by;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& t) {
  if (!CanAdopt(t)) {
    Log::Warning("Sequence: a tween can join one sequence, before either of them has started");
    return false;
  }
  if (t->Infinite()) t->loops = 1;
  Shift(t->delay + t->FullDuration());
  Insert(0, t);
  // What was there moves on; the new tween comes first on the time line and in order.
  std::rotate(items.begin(), items.end() - 1, items.end());
  return true;
}

bool SequenceCore::PrependInterval(double interval) {
  if (Locked() || interval <= 0) return false;
  Shift(interval);
  return true;
}

bool SequenceCore::AppendInterval(double interval) {
  if (Locked() || interval <= 0) return false;
  duration += interval;
  return true;
}

void SequenceCore::Startup() {}

void SequenceCore::Apply(int loop, double p, bool callbacks) {
  bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  double target;
  if (!HasCustomEase() && (ease == Ease::Linear || ease == Ease::Unset))
    target = duration * (backwards ? 1 - p : p);  // exact for the default ease
  else
    target = duration * EaseAt(static_cast<float>(backwards ? 1 - p : p));
  RunChildren(_seqTime, target, callbacks);
  _seqTime = target;
}

void SequenceCore::RunChildren(double from, double to, bool callbacks) {
  if (to >= from) {
    for (size_t i = 0; i < items.size() && active; ++i) {
      Item& it = items[i];
      if (!it.tween) {
        if (callbacks && from < it.start && it.start <= to) {
          auto cb = it.callback;
          cb();
        }
        continue;
      }
      TweenCore& t = *it.tween;
      if (it.start > to || it.end < from || (it.end == from && t.complete)) continue;
      if (!t.active || t.TargetDead()) continue;  // its object is gone: skip it quietly
      t.Goto(std::clamp(to - it.start, 0.0, it.end - it.start), callbacks);
    }
  } else {
    for (size_t i = items.size(); i-- > 0 && active;) {
      Item& it = items[i];
      if (!it.tween) {
        if (callbacks && to <= it.start && it.start < from) {
          auto cb = it.callback;
          cb();
        }
        continue;
      }
      TweenCore& t = *it.tween;
      if (it.end < to || it.start > from || !t.startedUp) continue;
      if (!t.active || t.TargetDead()) continue;
      t.Goto(std::clamp(to - it.start, 0.0, it.end - it.start), callbacks);
    }
  }
}

void SequenceCore::OnPassStart(int loop) {
  if (loopType == LoopType::Restart) {
    // Children go back to their start values, the last one first.
    for (size_t i = items.size(); i-- > 0;) {
      auto& t = items[i].tween;
      if (t && t->startedUp && !t->TargetDead()) {
        t->Goto(0, false);
        t->OnRewind();
      }
    }
    _seqTime = -1;
  } else if (loopType == LoopType::Incremental) {
    for (auto& it : items)
      if (it.tween) it.tween->ResetState();  // each child starts again from where it stands
    _seqTime = -1;
  }
}

void SequenceCore::OnRewind() {
  _seqTime = -1;
  for (auto& it : items)
    if (it.tween) it.tween->OnRewind();
}

void SequenceCore::ResetState() {
  TweenCore::ResetState();
  _seqTime = -1;
  for (auto& it : items)
    if (it.tween) it.tween->ResetState();
}

}  // namespace engine::detail
