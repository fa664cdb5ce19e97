#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Routines : ::testing::Test {
  Driver driver;
  World& world = driver.AddWorld("routines");
  World::Scope scope{world};
  int64_t Frame() const { return world.time().frameCount; }
};

Routine WaitThenSet(double seconds, bool* done) {
  co_await WaitSeconds{seconds};
  *done = true;
}

TEST_F(Routines, ASixtySecondWaitPassesOnTheManualClock) {
  bool done = false;
  RoutineHandle h = world.StartRoutine(WaitThenSet(60, &done));
  driver.Advance(59.9);
  EXPECT_FALSE(done);
  EXPECT_FALSE(h.IsDone());
  driver.Advance(0.1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(driver.FramesRun(), 1800);
}

Routine RecordFrames(std::vector<int64_t>* frames) {
  frames->push_back(Time::frameCount());
  co_await NextFrame{};
  frames->push_back(Time::frameCount());
  co_await NextFrame{};
  frames->push_back(Time::frameCount());
}

TEST_F(Routines, StartRunsToTheFirstWaitAndNextFrameResumesOnTheFollowingFrame) {
  std::vector<int64_t> frames;
  driver.Step(3);
  world.StartRoutine(RecordFrames(&frames));
  EXPECT_EQ(frames, (std::vector<int64_t>{3}));
  driver.Step();
  driver.Step();
  driver.Step();
  EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
}

Routine UntilFlag(const bool* flag, int* checks, bool* done) {
  co_await WaitUntil{[=] {
    ++*checks;
    return *flag;
  }};
  *done = true;
}

TEST_F(Routines, WaitUntilChecksOncePerFrameAndDoesNotWaitWhenItHoldsAlready) {
  bool flag = false, done = false;
  int checks = 0;
  world.StartRoutine(UntilFlag(&flag, &checks, &done));
  driver.Step(3);
  EXPECT_FALSE(done);
  EXPECT_EQ(checks, 4);  // once on start, then once a frame
  flag = true;
  driver.Step();
  EXPECT_TRUE(done);

  bool done2 = false;
  world.StartRoutine(UntilFlag(&flag, &checks, &done2));
  EXPECT_TRUE(done2);
}

Routine ScaledAndReal(bool* scaledDone, bool* realDone, bool scaled) {
  if (scaled) {
    co_await WaitSeconds{1};
    *scaledDone = true;
  } else {
    co_await WaitSecondsRealtime{1};
    *realDone = true;
  }
}

TEST_F(Routines, ScaledWaitsStopWithTheTimeScaleAndRealTimeWaitsDoNot) {
  bool scaled = false, real = false;
  world.StartRoutine(ScaledAndReal(&scaled, &real, true));
  world.StartRoutine(ScaledAndReal(&scaled, &real, false));
  world.time().timeScale = 0;
  driver.Advance(2);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  world.time().timeScale = 2;
  driver.Advance(0.5);
  EXPECT_TRUE(scaled);
}

Routine Child(int* local, std::vector<std::string>* log) {
  log->push_back("child start");
  co_await WaitSeconds{0.5};
  *local += 1;  // the caller's local: valid only while the caller lives
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log, int64_t* resumedOn) {
  int local = 0;
  co_await Child(&local, log);
  *resumedOn = Time::frameCount();
  log->push_back("parent resumed " + std::to_string(local));
}

TEST_F(Routines, ANestedRoutineResumesItsCallerInTheFrameItFinishes) {
  std::vector<std::string> log;
  int64_t resumedOn = -1;
  world.StartRoutine(Parent(&log, &resumedOn));
  EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
  int64_t childEnd = -1;
  ASSERT_TRUE(driver.RunUntil(
      [&] {
        if (childEnd < 0 && log.size() >= 2) childEnd = Frame();
        return log.size() == 3;
      },
      100));
  EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent resumed 1"}));
  EXPECT_EQ(resumedOn, childEnd);
}

Routine Waiter(RoutineHandle other, bool* done) {
  co_await other;
  *done = true;
}

TEST_F(Routines, ARoutineCanWaitForAnotherOne) {
  bool first = false, second = false;
  RoutineHandle h = world.StartRoutine(WaitThenSet(1, &first));
  world.StartRoutine(Waiter(h, &second));
  driver.Advance(0.9);
  EXPECT_FALSE(second);
  driver.Advance(0.2);
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);

  bool third = false;
  world.StartRoutine(Waiter(RoutineHandle{}, &third));
  EXPECT_TRUE(third) << "an empty handle counts as finished";
}

struct Owner : Behaviour {
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  Routine SwitchOffFirst() {
    gameObject()->SetActive(false);
    co_await NextFrame{};
    ticks = 1000;
  }
};

TEST_F(Routines, AComponentsRoutinesStopWhenItIsDisabledDeactivatedOrDestroyed) {
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  RoutineHandle h = owner->StartRoutine(owner->Tick());
  driver.Step(3);
  EXPECT_EQ(owner->ticks, 3);
  owner->SetEnabled(false);
  EXPECT_TRUE(h.IsDone());
  driver.Step(2);
  EXPECT_EQ(owner->ticks, 3);

  owner->SetEnabled(true);
  h = owner->StartRoutine(owner->Tick());
  owner->gameObject()->SetActive(false);
  EXPECT_TRUE(h.IsDone());
  owner->gameObject()->SetActive(true);

  h = owner->StartRoutine(owner->Tick());
  driver.Step();
  EXPECT_EQ(owner->ticks, 4);
  Destroy(owner->gameObject());
  driver.Step();
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(world.Routines().Count(), 0u);
}

Routine NestedForever(std::vector<std::string>* log, int* callerLocal) {
  for (;;) {
    co_await NextFrame{};
    ++*callerLocal;
  }
}

struct NestingOwner : Behaviour {
  std::vector<std::string> log;
  int touched = 0;
  Routine Outer() {
    int local = 0;
    co_await NestedForever(&log, &local);
  }
};

TEST_F(Routines, ANestedRoutineEndsWithItsCallerAndItsOwner) {
  auto* owner = GameObject::Create("owner")->AddComponent<NestingOwner>();
  RoutineHandle h = owner->StartRoutine(owner->Outer());
  driver.Step(2);
  EXPECT_EQ(world.Routines().Count(), 2u);
  h.Stop();
  driver.Step(2);  // the child would write to the caller's freed local
  EXPECT_EQ(world.Routines().Count(), 0u);

  owner->StartRoutine(owner->Outer());
  owner->SetEnabled(false);
  driver.Step();
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, AComponentThatIsOffCannotStartARoutine) {
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  owner->gameObject()->SetActive(false);
  Log::SetConsole(false);
  RoutineHandle h = owner->StartRoutine(owner->Tick());
  Log::SetConsole(true);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, ARoutineThatSwitchesItsOwnerOffInItsFirstStepEndsThere) {
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  RoutineHandle h = owner->StartRoutine(owner->SwitchOffFirst());
  EXPECT_TRUE(h.IsDone());
  driver.Step(2);
  EXPECT_EQ(owner->ticks, 0);
}

TEST_F(Routines, StopRoutineEndsOneRoutineWhereItWaits) {
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  RoutineHandle a = owner->StartRoutine(owner->Tick());
  RoutineHandle b = owner->StartRoutine(owner->Tick());
  owner->StopRoutine(a);
  driver.Step();
  EXPECT_TRUE(a.IsDone());
  EXPECT_FALSE(b.IsDone());
  EXPECT_EQ(owner->ticks, 1);
}

Routine Count(int* n) {
  for (;;) {
    co_await NextFrame{};
    ++*n;
  }
}

// Stops `*victim` when its frame goes, as a routine's locals may.
struct StopOnDestroy {
  RoutineHandle* victim;
  ~StopOnDestroy() { victim->Stop(); }
};

Routine EndAfterOneFrame(RoutineHandle* victim) {
  StopOnDestroy guard{victim};
  co_await NextFrame{};
}

// Finished routines leave the scheduler's table at the end of a frame and the rest move up:
// each handle must still reach its own routine and no other, also from a routine that ends in
// the middle of a frame's walk.
TEST_F(Routines, HandlesReachTheirOwnRoutineAfterOthersLeave) {
  constexpr int kCount = 6;
  std::vector<int> ticks(kCount);
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < kCount; ++i) handles.push_back(world.StartRoutine(Count(&ticks[i])));
  driver.Step();
  handles[0].Stop();
  handles[2].Stop();
  driver.Step();  // 1, 3, 4 and 5 move up
  handles[5].Stop();
  driver.Step();
  EXPECT_EQ(ticks, (std::vector<int>{1, 3, 1, 3, 3, 2}));
  EXPECT_EQ(world.Routines().Count(), 3u);

  // In one frame: routine 4 resumes, then one routine ending stops it, and another stops a
  // routine that comes after it in the walk, before its turn.
  RoutineHandle last;
  int lastTicks = 0;
  world.StartRoutine(EndAfterOneFrame(&handles[4]));
  world.StartRoutine(EndAfterOneFrame(&last));
  last = world.StartRoutine(Count(&lastTicks));
  handles[3].Stop();
  driver.Step();
  EXPECT_EQ(ticks, (std::vector<int>{1, 4, 1, 3, 4, 2}));
  EXPECT_EQ(lastTicks, 0);
  EXPECT_TRUE(handles[4].IsDone());
  EXPECT_TRUE(last.IsDone());
  EXPECT_EQ(world.Routines().Count(), 1u);

  driver.Step();
  EXPECT_EQ(ticks[1], 5);
  handles[1].Stop();
  int fresh = 0;
  RoutineHandle h = world.StartRoutine(Count(&fresh));
  driver.Step(2);
  EXPECT_EQ(fresh, 2);
  EXPECT_EQ(ticks[1], 5);
  h.Stop();
  EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace

// Holds `Size` bytes of locals across its waits, filled with its own mark, and counts the waits
// after which they are still its own.
template <size_t Size>
Routine KeepLocals(unsigned char mark, int waits, int* intact) {
  unsigned char locals[Size];
  for (auto& c : locals) c = mark;
  for (int i = 0; i < waits; ++i) {
    co_await NextFrame{};
    bool same = true;
    for (auto c : locals) same = same && c == mark;
    *intact += same ? 1 : 0;
    for (auto& c : locals) c = mark;
  }
}

// Frames of every size go to and come back from where routines keep them: small ones, ones at
// the edges of a size class, and ones too big to be kept apart. Routines end and are stopped
// out of order while new ones take their places; no two frames may share memory.
TEST_F(Routines, FramesOfEverySizeKeepTheirOwnLocalsWhileOthersComeAndGo) {
  using Make = Routine (*)(unsigned char, int, int*);
  const Make makes[] = {&KeepLocals<1>,   &KeepLocals<24>,  &KeepLocals<40>,  &KeepLocals<64>,
                        &KeepLocals<65>,  &KeepLocals<200>, &KeepLocals<960>, &KeepLocals<1024>,
                        &KeepLocals<1100>, &KeepLocals<5000>};
  constexpr int kEach = 12;
  constexpr int kWaits = 4;
  struct Run {
    RoutineHandle handle;
    int intact = 0;
    bool stopped = false;
  };
  std::vector<std::unique_ptr<Run>> runs;
  unsigned char mark = 1;
  auto startSome = [&] {
    for (Make make : makes)
      for (int i = 0; i < kEach; ++i) {
        auto run = std::make_unique<Run>();
        run->handle = world.StartRoutine(make(mark++, kWaits, &run->intact));
        if (mark == 0) mark = 1;
        runs.push_back(std::move(run));
      }
  };
  startSome();
  driver.Step();
  for (size_t i = 0; i < runs.size(); i += 3) {
    runs[i]->handle.Stop();
    runs[i]->stopped = true;
  }
  startSome();  // into the frames just given back
  for (int f = 0; f < kWaits + 1; ++f) driver.Step();
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_TRUE(runs[i]->handle.IsDone()) << i;
    if (!runs[i]->stopped) {
      EXPECT_EQ(runs[i]->intact, kWaits) << "routine " << i;
    }
  }
  EXPECT_EQ(world.Routines().Count(), 0u);
}

// The waits that the scheduler turns into a clock reading count from the frame a routine
// suspends in, also when it is started outside the scheduler's pass (from an update).
TEST_F(Routines, WaitsCountFromTheFrameTheRoutineSuspendsIn) {
  std::vector<int64_t> resumed;
  auto waitThenNote = [&](int kind) -> Routine {
    if (kind == 0) co_await NextFrame{};
    if (kind == 1) co_await WaitSeconds{0.1};
    if (kind == 2) co_await WaitSecondsRealtime{0.1};
    resumed.push_back(Time::frameCount());
  };
  struct Starter : Behaviour {
    std::function<void()> once;
    void Update() override {
      if (auto f = std::exchange(once, nullptr)) f();
    }
  };
  auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
  for (int i = 0; i < 10; ++i) driver.Step();  // the clock well past its start
  const int64_t from = Frame() + 1;
  starter->once = [&] {
    for (int kind = 0; kind < 3; ++kind) starter->StartRoutine(waitThenNote(kind));
  };
  for (int i = 0; i < 6; ++i) driver.Step();
  // At 30 frames a second 0.1 s is three frames.
  EXPECT_EQ(resumed, (std::vector<int64_t>{from + 1, from + 3, from + 3}));
}
