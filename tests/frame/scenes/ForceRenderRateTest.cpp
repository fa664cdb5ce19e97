#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/scenes/ForceRenderRate.h"

namespace {
// Sleeps and spins on the manual clock, recording what the pacer asked for.
struct ManualWaiter : ForceRenderRate::Waiter {
  engine::ManualClock& clock;
  std::vector<int> sleeps;
  int spins = 0;
  explicit ManualWaiter(engine::ManualClock& c) : clock(c) {}
  void Sleep(int ms) override {
    sleeps.push_back(ms);
    clock.Advance(ms / 1000.0);
  }
  bool Spin() override {
    ++spins;
    clock.Advance(0.0005);
    return true;
  }
};

struct PacedWorld {
  engine::ManualClock clock;
  engine::World world{clock};
  engine::World::Scope scope{world};
  std::shared_ptr<ManualWaiter> waiter = std::make_shared<ManualWaiter>(clock);
  ForceRenderRate* pacer = nullptr;
  PacedWorld() {
    ForceRenderRate::SetWaiter(waiter);
    pacer = engine::GameObject::Create("Pacer")->AddComponent<ForceRenderRate>();
  }
};
}  // namespace

TEST(ForceRenderRate, SleepsAllButTheLastTenMillisecondsOfEachFrame) {
  struct Case {
    int fps;
    int sleep;
  } cases[] = {{30, 23}, {60, 6}};
  for (const auto& c : cases) {
    PacedWorld p;
    ForceRenderRate::SetFrameRate(c.fps);
    p.world.Frame();  // starts the pacer and paces the end of this frame
    ASSERT_EQ(p.waiter->sleeps.size(), 1u);
    EXPECT_EQ(p.waiter->sleeps[0], c.sleep) << c.fps;
    EXPECT_GT(p.waiter->spins, 0);
    // The frame ends on its due time, not before.
    EXPECT_GE(p.world.RealtimeSinceStartup(), 1.0 / c.fps);
    EXPECT_EQ(p.world.TargetFrameRate(), 9999);
  }
}

TEST(ForceRenderRate, AFrameRateOfZeroOrLessHoldsTheDefaultRate) {
  for (int bad : {0, -5}) {
    PacedWorld p;
    ForceRenderRate::SetFrameRate(bad);
    EXPECT_EQ(ForceRenderRate::Rate(), 30.0f);
    p.world.Frame();
    ASSERT_EQ(p.waiter->sleeps.size(), 1u);
    EXPECT_EQ(p.waiter->sleeps[0], 23);
  }
}

TEST(ForceRenderRate, AFrameLateByLessThanAFrameIsMadeUpByTheNext) {
  PacedWorld p;
  ForceRenderRate::SetFrameRate(30);
  p.world.Frame();
  double due = p.pacer->CurrentFrameTime();
  p.clock.Advance(1.5 / 30);  // one and a half frames of work
  p.waiter->sleeps.clear();
  p.world.Frame();
  EXPECT_TRUE(p.waiter->sleeps.empty());
  EXPECT_NEAR(p.pacer->CurrentFrameTime(), due + 1.0 / 30, 1e-9);
  p.world.Frame();  // back on the old beat
  EXPECT_FALSE(p.waiter->sleeps.empty());
  EXPECT_NEAR(p.pacer->CurrentFrameTime(), due + 2.0 / 30, 1e-9);
}

TEST(ForceRenderRate, AfterALongPauseTheDueTimeStartsAgainFromNow) {
  for (double pause : {4.0 / 30, 60.0}) {
    SCOPED_TRACE(pause);
    PacedWorld p;
    ForceRenderRate::SetFrameRate(30);
    p.world.Frame();
    p.clock.Advance(pause);  // a slow frame, or a minute in the background
    p.waiter->sleeps.clear();
    p.waiter->spins = 0;
    p.world.Frame();
    double now = p.world.RealtimeSinceStartup();
    EXPECT_NEAR(p.pacer->CurrentFrameTime(), now, 1e-9);
    EXPECT_TRUE(p.waiter->sleeps.empty());
    // No burst: the very next frame is paced again.
    p.world.Frame();
    ASSERT_EQ(p.waiter->sleeps.size(), 1u);
    EXPECT_EQ(p.waiter->sleeps[0], 23);
    EXPECT_GE(p.world.RealtimeSinceStartup(), now + 1.0 / 30);
  }
}

TEST(ForceRenderRate, WaitsNotAtAllOnAManualClockByDefault) {
  engine::ManualClock clock;
  engine::World world(clock);
  engine::World::Scope scope(world);
  engine::GameObject::Create("Pacer")->AddComponent<ForceRenderRate>();
  for (int i = 0; i < 3; ++i) world.Frame();  // must return
  EXPECT_EQ(world.RealtimeSinceStartup(), 0);
}
