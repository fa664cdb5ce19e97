/*
 * Drives the timers of one world through a driver that steps its frames, and checks when callbacks
 * run and when handles read as disposed. A test makes timers through the rx calls, moves time with
 * Advance or frames with Step, then compares what the callbacks recorded. Nothing fires at the
 * moment a timer is made, so expectations on ticks come after a step. The later tests tie timers
 * to objects, components and groups, and check that ending the owner ends the timer.
 */
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Timers : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the world comes from the driver, and
  // the scope, which needs the world, goes first.
  Driver driver;
  World& world = driver.AddWorld("timers");
  World::Scope scope{world};
  double Now() const { return world.time().time; }
};

TEST_F(Timers, ATimerFiresOnceWhenItsTimeHasCome) {
  std::vector<double> fired;
  rx::Disposable d = rx::Timer(60, [&] { fired.push_back(Now()); });
  driver.Advance(59.9);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(d.IsDisposed());
  driver.Advance(0.2);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 60, 1e-6);
  EXPECT_TRUE(d.IsDisposed()) << "a one-shot timer reads as disposed once it has fired";
  driver.Advance(5);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(world.Timers().Count(), 0u);
}

TEST_F(Timers, AnIntervalTicksAfterEachPeriodWithoutDrifting) {
  std::vector<int64_t> ticks;
  std::vector<double> at;
  rx::Interval(1, [&](int64_t n) {
    ticks.push_back(n);
    at.push_back(Now());
  });
  // The two advances add up to 10 s, so ticks numbered 0 to 9 fall at 1 to 10 s and the last one
  // lands on the final frame.
  driver.Advance(0.99);
  EXPECT_TRUE(ticks.empty()) << "the first tick comes after one period";
  driver.Advance(9.01);
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NEAR(at.back(), 10, 1e-6);
}

TEST_F(Timers, ATimerWithADueTimeAndAPeriodTicksFirstAtTheDueTime) {
  std::vector<double> at;
  rx::Timer(0.5, 2, [&](int64_t) { at.push_back(Now()); });
  // Due times are 0.5, 2.5 and 4.5 s; the next would be 6.5 s, beyond the 5 s run. A tick waits
  // for a frame, hence the wide tolerance.
  driver.Advance(5);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.5, 0.04);
  EXPECT_NEAR(at[1], 2.5, 0.04);
  EXPECT_NEAR(at[2], 4.5, 0.04);
}

TEST_F(Timers, NextFrameAndEveryUpdateCountFrames) {
  // Two frames pass first to tell the counters apart: NextFrame then sees world frame 3, while
  // EveryUpdate numbers its own ticks from 0.
  driver.Step(2);
  std::vector<int64_t> next, every;
  rx::NextFrame([&] { next.push_back(world.time().frameCount); });
  rx::Disposable d = rx::EveryUpdate([&](int64_t n) { every.push_back(n); });
  driver.Step(3);
  EXPECT_EQ(next, (std::vector<int64_t>{3}));
  EXPECT_EQ(every, (std::vector<int64_t>{0, 1, 2}));
  d.Dispose();
  driver.Step();
  EXPECT_EQ(every.size(), 3u);
}

TEST_F(Timers, ScaledTimersStopWithTheTimeScaleAndUnscaledOnesDoNot) {
  int scaled = 0, unscaled = 0;
  rx::Interval(1, [&] { ++scaled; });
  rx::IntervalUnscaled(1, [&] { ++unscaled; });
  bool once = false;
  rx::TimerUnscaled(2, [&] { once = true; });
  world.time().timeScale = 0;
  driver.Advance(3);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 3);
  EXPECT_TRUE(once);
  world.time().timeScale = 1;
  // The scaled interval gained nothing during the 3 stopped seconds, so it needs this whole second
  // for its first tick.
  driver.Advance(1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(Timers, DisposingCancelsAndASecondDisposeDoesNothing) {
  int calls = 0, disposeActions = 0;
  rx::Disposable d = rx::Timer(1, [&] { ++calls; });
  // Copies share one timer: disposing the copy cancels it for d too.
  rx::Disposable copy = d;
  copy.Dispose();
  EXPECT_TRUE(d.IsDisposed());
  d.Dispose();
  driver.Advance(2);
  EXPECT_EQ(calls, 0);

  rx::Disposable action = rx::Disposable::Create([&] { ++disposeActions; });
  action.Dispose();
  action.Dispose();
  EXPECT_EQ(disposeActions, 1);
  EXPECT_TRUE(rx::Disposable{}.IsDisposed());
}

TEST_F(Timers, AnIntervalMayDisposeItselfFromItsOwnTick) {
  int ticks = 0;
  // Declared before the assignment because the lambda captures it by reference. The first tick
  // comes only in a later frame, when d already holds the interval; n == 2 is the third tick.
  rx::Disposable d;
  d = rx::Interval(0.1, [&](int64_t n) {
    ++ticks;
    if (n == 2) d.Dispose();
  });
  driver.Advance(2);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Timers, ATimerTiedToAnObjectEndsWhenTheObjectIsDestroyed) {
  GameObject* g = GameObject::Create("owner");
  struct Plain : Behaviour {};
  auto* c = GameObject::Create("component owner")->AddComponent<Plain>();
  int objectTicks = 0, componentTicks = 0;
  rx::Disposable a = rx::EveryUpdate([&] { ++objectTicks; }).AddTo(g);
  rx::Disposable b = rx::EveryUpdate([&] { ++componentTicks; }).AddTo(c);
  driver.Step(2);
  Destroy(g);
  Destroy(c);
  EXPECT_FALSE(a.IsDisposed()) << "destruction waits for the end of the frame";
  // The timers still tick in the frame that destroys their owners, which makes the totals below 2
  // + 1 = 3.
  driver.Step();
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_TRUE(b.IsDisposed());
  driver.Step(3);
  EXPECT_EQ(objectTicks, 3);
  EXPECT_EQ(componentTicks, 3);

  // A timer tied to a component from its own OnDestroy still ends with it.
  struct TiesLate : Behaviour {
    rx::Disposable timer;
    void OnDestroy() override {
      timer = rx::Interval(1, [] {}).AddTo(this);
    }
  };
  auto* late = GameObject::Create("late")->AddComponent<TiesLate>();
  Destroy(late->gameObject());
  driver.Step();
  EXPECT_EQ(world.Timers().Count(), 0u);
}

TEST_F(Timers, ATimerTiedToAnActiveStateEndsWhenTheObjectIsSwitchedOff) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  struct Plain : Behaviour {};
  auto* c = child->AddComponent<Plain>();
  rx::Disposable onObject = rx::Interval(1, [] {}).AddToDisable(child);
  rx::Disposable onComponent = rx::Interval(1, [] {}).AddToDisable(c);
  // AddTo follows the object's life, not its active state, so this one outlasts the switch-off
  // that ends the other two.
  rx::Disposable onLife = rx::Interval(1, [] {}).AddTo(child);
  parent->SetActive(false);  // the child goes inactive in the hierarchy
  EXPECT_TRUE(onObject.IsDisposed());
  EXPECT_TRUE(onComponent.IsDisposed());
  EXPECT_FALSE(onLife.IsDisposed());

  rx::Disposable whileOff = rx::Interval(1, [] {}).AddToDisable(child);
  EXPECT_TRUE(whileOff.IsDisposed()) << "tied to an object that is off: disposed at once";
  parent->SetActive(true);
  rx::Disposable byComponent = rx::Interval(1, [] {}).AddToDisable(c);
  // The object is active again here, so it is the component's own enabled flag that ends this
  // timer.
  c->SetEnabled(false);
  EXPECT_TRUE(byComponent.IsDisposed());
}

TEST_F(Timers, ACompositeDisposesItsMembersWhenItGoes) {
  int ticks = 0;
  rx::Disposable kept;
  {
    rx::CompositeDisposable group;
    // AddTo returns a handle to the same timer, so kept can show after the block that the group's
    // destructor disposed it.
    kept = rx::EveryUpdate([&] { ++ticks; }).AddTo(group);
    rx::EveryUpdate([&] { ++ticks; }).AddTo(group);
    driver.Step();
    EXPECT_EQ(ticks, 2);
  }
  EXPECT_TRUE(kept.IsDisposed());
  driver.Step();
  EXPECT_EQ(ticks, 2);

  rx::CompositeDisposable group;
  // A disposed group stays disposed: whatever is added later is disposed on the spot instead of
  // being held.
  group.Dispose();
  rx::Disposable after = rx::Interval(1, [] {}).AddTo(group);
  EXPECT_TRUE(after.IsDisposed());
}

TEST_F(Timers, TimersMadeInATickWaitForTheNextFrame) {
  std::vector<int64_t> frames;
  rx::NextFrame([&] {
    frames.push_back(world.time().frameCount);
    // Even with no delay the inner timer does not run within frame 1, where it is made, but in
    // frame 2.
    rx::Timer(0, [&] { frames.push_back(world.time().frameCount); });
  });
  driver.Step(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

}  // namespace
