#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait{RoutineWait::Kind::NextFrame, p.world->time().frameCount, 0, {}, nullptr};
}

void WaitSeconds::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait{RoutineWait::Kind::Seconds, 0, p.world->time().time + seconds, {}, nullptr};
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = RoutineWait{RoutineWait::Kind::RealSeconds, 0, p.world->time().unscaledTime + seconds, {}, nullptr};
}

bool Routine::NestedAwaiter::await_ready() {
  if (!routine.Valid()) return true;
  return false;
}

bool Routine::NestedAwaiter::await_suspend(Handle h) {
  auto& p = h.promise();
  RoutineHandle child = p.world->Routines().Start(std::move(routine), nullptr);
  if (child.IsDone()) return false;  // finished without waiting: carry on in this frame
  p.wait = RoutineWait{RoutineWait::Kind::Routine, 0, 0, {}, child.State()};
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
  _running.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

bool RoutineScheduler::Ready(RoutineState& s) const {
  auto& w = s.handle.promise().wait;
  const TimeState& t = _world.time();
  switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::NextFrame: return t.frameCount > w.frame;
    case RoutineWait::Kind::Seconds: return t.time >= w.until;
    case RoutineWait::Kind::RealSeconds: return t.unscaledTime >= w.until;
    case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
    case RoutineWait::Kind::Routine: return !w.other || w.other->done;
  }
  return true;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->done || !s->handle) return;
  s->handle.promise().wait = RoutineWait{};
  s->resuming = true;
  s->handle.resume();
  s->resuming = false;
  if (s->done || s->handle.done()) s->Finish();
}

void RoutineScheduler::Update() {
  size_t n = _running.size();
  for (size_t i = 0; i < n && i < _running.size(); ++i) {
    auto s = _running[i];
    if (s->done) continue;
    if (Ready(*s)) Resume(s);
  }
  std::erase_if(_running, [](const auto& s) { return s->done; });
}

void RoutineScheduler::StopOwnedBy(Behaviour* owner) {
  for (auto& s : _running)
    if (s->owner == owner) s->Finish();
}

}  // namespace engine
