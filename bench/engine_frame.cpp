// One engine frame under load: many updating objects, running tweens, waiting routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr int kCount = 10000;

struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += 1; }
};

// The baseline of every frame benchmark here: one virtual call on each of kCount objects of a
// component's size, each allocated after an object's worth of memory, as components are.
struct BareHook {
  virtual ~BareHook() = default;
  virtual void Update() = 0;
};
struct BareSpinner : BareHook {
  float angle = 0;
  char rest[sizeof(Spinner) - sizeof(void*) - sizeof(float)];
  void Update() override { angle += 1; }
};

void BareLoopOfVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<BareHook>> hooks;
  std::vector<std::unique_ptr<char[]>> owners;
  for (int i = 0; i < kCount; ++i) {
    owners.push_back(std::make_unique<char[]>(sizeof(GameObject)));
    hooks.push_back(std::make_unique<BareSpinner>());
  }
  for (auto _ : state) {
    for (auto& h : hooks) h->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareLoopOfVirtualCalls)->Unit(benchmark::kMillisecond);

// The loop above compiles to no calls at all: the compiler sees the one type that implements
// its hook and inlines it. For reference, the same loop through calls it cannot see through (a
// hierarchy of its own, so that the one above stays as it is): one object of a second type makes
// each call a real indirect call.
struct CalledHook {
  virtual ~CalledHook() = default;
  virtual void Update() = 0;
};
template <int Step>
struct CalledSpinner : CalledHook {
  float angle = 0;
  char rest[sizeof(BareSpinner) - sizeof(void*) - sizeof(float)];
  void Update() override { angle += Step; }
};

void BareLoopOfIndirectCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<CalledHook>> hooks;
  std::vector<std::unique_ptr<char[]>> owners;
  for (int i = 0; i < kCount; ++i) {
    owners.push_back(std::make_unique<char[]>(sizeof(GameObject)));
    if (i == kCount / 2)
      hooks.push_back(std::make_unique<CalledSpinner<-1>>());
    else
      hooks.push_back(std::make_unique<CalledSpinner<1>>());
  }
  for (auto _ : state) {
    for (auto& h : hooks) h->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareLoopOfIndirectCalls)->Unit(benchmark::kMillisecond);

// What a frame costs with nothing in it: the share of every figure below that is not per object.
void EmptyFrame(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  driver.Step();
  for (auto _ : state) driver.Step();
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);

void FrameWithUpdatingObjects(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  for (int i = 0; i < kCount; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  driver.Step();  // their Start
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameWithUpdatingObjects)->Unit(benchmark::kMillisecond);

void FrameWithRunningTweens(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  std::vector<GameObject*> objects;
  for (int i = 0; i < kCount; ++i) {
    GameObject* g = GameObject::Create("o");
    Tween::LocalMove(g, {100, 50, 0}, 2).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  driver.Step();
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["tweens"] = static_cast<double>(world.Tweens().Count());
}
BENCHMARK(FrameWithRunningTweens)->Unit(benchmark::kMillisecond);

void FrameWithRunningValueTweens(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  std::vector<float> values(kCount);
  for (int i = 0; i < kCount; ++i) {
    float* v = &values[i];
    Tween::To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f, 3)
        .SetLoops(-1, LoopType::Restart);
  }
  driver.Step();
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameWithRunningValueTweens)->Unit(benchmark::kMillisecond);

Routine WaitLong() { co_await WaitSeconds{1e9}; }

void FrameWithWaitingRoutines(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  for (int i = 0; i < kCount; ++i) world.StartRoutine(WaitLong());
  driver.Step();
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(FrameWithWaitingRoutines)->Unit(benchmark::kMillisecond);

Routine EveryFrame(int* n) {
  for (;;) {
    co_await NextFrame{};
    ++*n;
  }
}

void FrameWithRoutinesResumingEachFrame(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  int n = 0;
  for (int i = 0; i < kCount; ++i) world.StartRoutine(EveryFrame(&n));
  driver.Step();
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameWithRoutinesResumingEachFrame)->Unit(benchmark::kMillisecond);

void FrameWithWaitingTimers(benchmark::State& state) {
  Driver driver;
  World& world = driver.AddWorld("bench");
  World::Scope scope(world);
  for (int i = 0; i < kCount; ++i) rx::Interval(1e9, [] {});
  driver.Step();
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameWithWaitingTimers)->Unit(benchmark::kMillisecond);

}  // namespace
