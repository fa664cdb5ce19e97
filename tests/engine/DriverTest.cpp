/*
 * Steps a Driver's worlds through simulated time and reads the results back from frame counts and
 * clocks. Worlds made by AddWorld or attached from outside share the driver's clock, so one step
 * moves time once and then gives each world a frame. Step counts frames, Advance counts seconds
 * and RunUntil watches a condition.
 */
#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Both fields are filled in after AddComponent returns, which is early enough because Update first
// runs in the next Step.
struct FrameMark : Behaviour {
  std::vector<std::string>* order;
  std::string name;
  void Update() override {
    order->push_back(name + "@" + std::to_string(world().time().frameCount));
  }
};

TEST(Driver, StepMovesTheClockAndRunsOneFrameOfEachWorldInTurn) {
  Driver driver;
  World& a = driver.AddWorld("a");
  World& b = driver.AddWorld("b");
  std::vector<std::string> order;
  for (World* w : {&a, &b}) {
    World::Scope s(*w);
    auto* m = GameObject::Create("mark")->AddComponent<FrameMark>();
    m->order = &order;
    m->name = w->Name();
  }
  driver.Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"a@1", "b@1", "a@2", "b@2"}));
  EXPECT_NEAR(driver.clock().Now(), 2.0 / 30, 1e-12);
  EXPECT_NEAR(a.time().deltaTime, 1.0 / 30, 1e-12);
  EXPECT_EQ(driver.FramesRun(), 2);
  EXPECT_EQ(driver.WorldCount(), 2u);
}

TEST(Driver, AdvanceRunsExactlyTheTimeAsked) {
  Driver driver;
  World& w = driver.AddWorld();
  driver.SetFrameInterval(0.1);
  driver.Advance(0.25);
  EXPECT_EQ(w.time().frameCount, 3) << "two whole frames and a short one";
  EXPECT_NEAR(w.time().time, 0.25, 1e-12);
  EXPECT_NEAR(w.time().deltaTime, 0.05, 1e-12);
  driver.Advance(60);
  EXPECT_NEAR(w.time().time, 60.25, 1e-9);
  // The 3 earlier frames plus 60 / 0.1 = 600; rounding in the running sum must not add a sliver of
  // a frame at the end.
  EXPECT_EQ(w.time().frameCount, 603);
}

TEST(Driver, RunUntilChecksBeforeEachFrameAndGivesUpAfterMaxFrames) {
  Driver driver;
  World& w = driver.AddWorld();
  EXPECT_TRUE(driver.RunUntil([] { return true; }, 10));
  EXPECT_EQ(w.time().frameCount, 0);
  EXPECT_TRUE(driver.RunUntil([&] { return w.time().frameCount == 5; }, 10));
  EXPECT_EQ(w.time().frameCount, 5);
  // The limit counts frames from this call, not from the world's start: 5 + 4 = 9.
  EXPECT_FALSE(driver.RunUntil([] { return false; }, 4));
  EXPECT_EQ(w.time().frameCount, 9);
}

TEST(Driver, AttachedWorldsStepOnTheDriversClockUntilDetached) {
  ManualClock clock;
  Driver driver(clock);
  World own(clock, "own");
  driver.Attach(own);
  driver.Step(3);
  EXPECT_EQ(own.time().frameCount, 3);
  driver.Detach(own);
  driver.Step();
  EXPECT_EQ(own.time().frameCount, 3);
  // Three steps with the world and one without it: the clock moves even with no world attached.
  EXPECT_NEAR(clock.Now(), 4.0 / 30, 1e-12);
}

TEST(Driver, EachFramePollsTheWorldsIoAndAnIoSliceLetsPendingWorkFinish) {
  Driver driver;
  World& w = driver.AddWorld();
  int posted = 0;
  boost::asio::post(w.Io(), [&] { ++posted; });
  driver.Step();
  EXPECT_EQ(posted, 1);

  // With a slice a frame waits (in real time) for the timer; without one it would only poll.
  driver.SetIoSlice(5.0);
  bool fired = false;
  boost::asio::steady_timer timer(w.Io(), std::chrono::milliseconds(2));
  timer.async_wait([&](const boost::system::error_code&) { fired = true; });
  driver.Step();
  EXPECT_TRUE(fired);
}

}  // namespace
