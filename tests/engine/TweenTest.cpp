/*
 * Checks tweens by running them on a 0.05 s frame and reading the tweened values at known times.
 * Most tests tween the fixture's x through ToX, change the handle's settings, let Seconds pass and
 * compare x, the handle's state and the recorded callbacks. A new tween first moves on a later
 * frame, so its settings can be chained after creation. By default a tween dies when it completes,
 * and its handle then reads as inactive. The remaining tests cover targets, transform shortcuts,
 * delayed calls and waiting routines.
 */
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Frames of 1/20 s, so that sample times fall on frames.
struct Tweens : ::testing::Test {
  Driver driver;
  World& world = driver.AddWorld("tweens");
  World::Scope scope{world};
  float x = 0;
  // At 0.05 s a frame, a time such as 0.35 s is 7 whole frames, so a sample needs no allowance for
  // a partly elapsed frame.
  Tweens() { driver.SetFrameInterval(0.05); }
  // Reads and writes the fixture's x through this, so tweens made in one test share that value: a
  // test that starts over sets x back first.
  Tween ToX(float end, float duration) {
    return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
  }
  void Seconds(double s) { driver.Advance(s); }
};

struct FamilyCase {
  Ease ease;
  float at[3];  // eased progress at 0.2, 0.5, 0.7 s of a 1 s tween
};

// Progress may leave the range 0 to 1. OutElastic at 0.2 s gives 1.125, which puts x at 11.25 on
// its way to 10, and InBack first goes below the start. A plain one to check by hand: OutQuad at
// 0.2 is 1 - 0.8 * 0.8 = 0.36.
const FamilyCase kFamilies[] = {
    {Ease::Linear, {0.2f, 0.5f, 0.7f}},
    {Ease::InSine, {0.048943f, 0.292893f, 0.546010f}},
    {Ease::OutQuad, {0.36f, 0.75f, 0.91f}},
    {Ease::InOutCubic, {0.032f, 0.5f, 0.892f}},
    {Ease::OutQuart, {0.5904f, 0.9375f, 0.9919f}},
    {Ease::InQuint, {0.00032f, 0.03125f, 0.16807f}},
    {Ease::OutExpo, {0.75f, 0.96875f, 0.992188f}},
    {Ease::InOutCirc, {0.041742f, 0.5f, 0.9f}},
    {Ease::OutElastic, {1.125f, 1.015625f, 1.003906f}},
    {Ease::InBack, {-0.046451f, -0.087698f, 0.092868f}},
    {Ease::OutBounce, {0.3025f, 0.765625f, 0.930625f}},
};

TEST_F(Tweens, ValuesFollowTheirEaseAtChosenTimes) {
  for (const FamilyCase& c : kFamilies) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The previous case ended at 10 and its tween is dead, so resetting x is enough to start
    // afresh.
    x = 0;
    Tween t = ToX(10, 1).SetEase(c.ease);
    EXPECT_FLOAT_EQ(x, 0) << "nothing moves before the next frame";
    Seconds(0.2);
    EXPECT_NEAR(x, 10 * c.at[0], 1e-3);
    Seconds(0.3);
    EXPECT_NEAR(x, 10 * c.at[1], 1e-3);
    EXPECT_NEAR(t.Elapsed(), 0.5, 1e-5);
    Seconds(0.2);
    EXPECT_NEAR(x, 10 * c.at[2], 1e-3);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FALSE(t.IsActive()) << "auto-killed on completion";
  }
}

TEST_F(Tweens, TheDefaultEaseIsOutQuadAndACustomCurveWorks) {
  ToX(1, 1);
  Seconds(0.5);
  // OutQuad halfway is 1 - 0.5 * 0.5 = 0.75; the cubic curve below gives 0.125 at the same point.
  EXPECT_NEAR(x, 0.75f, 1e-4);
  Seconds(0.5);
  x = 0;
  ToX(1, 1).SetEase([](float p) { return p * p * p; });
  Seconds(0.5);
  EXPECT_NEAR(x, 0.125f, 1e-4);
}

TEST_F(Tweens, VectorsAndColoursTweenThroughGenericGettersAndSetters) {
  Vec2 v2{0, 0};
  Vec3 v3{1, 1, 1};
  Color c = Color::Black();
  Tween::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{10, -10}, 1).SetEase(Ease::Linear);
  Tween::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 5, 1}, 1).SetEase(Ease::Linear);
  Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear);
  Seconds(0.5);
  // Every component moves on its own from its own start: v3.y is halfway from 1 to 5, and alpha
  // halfway from opaque 1 to 0.
  EXPECT_NEAR(v2.x, 5, 1e-4);
  EXPECT_NEAR(v2.y, -5, 1e-4);
  EXPECT_NEAR(v3.y, 3, 1e-4);
  EXPECT_NEAR(c.r, 0.5f, 1e-4);
  EXPECT_NEAR(c.g, 0.25f, 1e-4);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(Tweens, ADelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
  bool started = false;
  Tween t = ToX(10, 1).SetEase(Ease::Linear).SetDelay(0.5).OnStart([&] { started = true; });
  Seconds(0.4);
  EXPECT_FALSE(started);
  x = 4;  // changed during the delay: the tween starts from here
  // That makes 0.75 s in all, of which 0.5 s is delay, so the tween is a quarter through its way
  // from 4 to 10: x is 5.5. Elapsed leaves the delay out.
  Seconds(0.35);
  EXPECT_TRUE(started);
  EXPECT_NEAR(x, 4 + 6 * 0.25f, 1e-4);
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5);
  EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
}

// A sample on the boundary between passes belongs to the next pass: Restart shows 0 at 1.0 s.
// After the last pass the end is held, so Restart shows 10 at 2.0 s.
struct LoopCase {
  LoopType type;
  float at[6];  // x at 0.5, 1.0, 1.5, 2.0 (end), then 2.5 and 3 s (held at the end)
};

TEST_F(Tweens, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {LoopType::Restart, {5, 0, 5, 10, 10, 10}},
      {LoopType::Yoyo, {5, 10, 5, 0, 0, 0}},
      {LoopType::Incremental, {5, 10, 15, 20, 20, 20}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    x = 0;
    int steps = 0;
    Tween t = ToX(10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    for (int i = 0; i < 6; ++i) {
      Seconds(0.5);
      EXPECT_NEAR(x, c.at[i], 1e-4) << "sample " << i;
    }
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(Tweens, InfiniteLoopsRunUntilKilled) {
  Tween t = ToX(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // Ten whole passes bring x back to 0, and the eleventh runs forward again for 0.25 s, hence 2.5.
  Seconds(10.25);
  EXPECT_NEAR(x, 2.5f, 1e-3);
  EXPECT_EQ(t.CompletedLoops(), 10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(std::isinf(t.Duration()));
  t.Kill();
  Seconds(0.5);
  EXPECT_NEAR(x, 2.5f, 1e-3);
}

TEST_F(Tweens, KillStopsWithoutCompletingUnlessAskedTo) {
  std::vector<std::string> calls;
  Tween t =
      ToX(10, 1).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
        calls.push_back("kill");
      });
  Seconds(0.5);
  t.Kill();
  // A plain kill reports only itself and leaves x where the last frame put it.
  EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
  EXPECT_NEAR(x, 5, 1e-4);
  EXPECT_FALSE(t.IsActive());
  t.Kill();  // a handle to a dead tween is harmless
  t.Complete();
  EXPECT_EQ(calls.size(), 1u);

  calls.clear();
  Tween u = ToX(20, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
    calls.push_back("kill");
  });
  Seconds(0.1);
  // Killing with completion first jumps to the end value, then reports completion, then the kill.
  u.Kill(true);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(Tweens, CompleteJumpsToTheEndAndAutoKillDecidesWhatStays) {
  int completes = 0;
  Tween t = ToX(10, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // No frame has run yet: Complete has to read the start value and pass over all three loops by
  // itself, yet it reports completion once.
  t.Complete();
  EXPECT_FLOAT_EQ(x, 10) << "three yoyo passes end at the far end";
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());

  // Without auto-kill the finished tween stays in the world and its handle keeps working, which is
  // what allows the restart below. It must be killed by hand in the end.
  Tween kept = ToX(0, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
  Seconds(1.2);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_FALSE(kept.IsPlaying());
  x = 3;
  kept.Restart();  // the start value it read stays: back to 10
  EXPECT_FLOAT_EQ(x, 10);
  Seconds(0.5);
  EXPECT_NEAR(x, 5, 1e-4);
  Seconds(0.6);
  // One completion from t and one from each of the two runs of kept.
  EXPECT_EQ(completes, 3);
  kept.Kill();
}

TEST_F(Tweens, CallbacksComeInOrder) {
  std::vector<std::string> calls;
  int updates = 0;
  ToX(1, 0.1)
      .SetLoops(2)
      .OnStart([&] { calls.push_back("start"); })
      .OnPlay([&] { calls.push_back("play"); })
      .OnUpdate([&] { ++updates; })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  Seconds(0.5);
  // Each pass reports a step, the last one included, and that comes before complete; the kill
  // follows from auto-kill.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "step", "step", "complete", "kill"}));
  // Two passes of 0.1 s at 0.05 s a frame make four updates.
  EXPECT_EQ(updates, 4);
}

TEST_F(Tweens, UnscaledTweensIgnoreTheTimeScale) {
  float y = 0;
  ToX(10, 1).SetEase(Ease::Linear);
  Tween::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  world.time().timeScale = 0;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_NEAR(y, 5, 1e-4);
  world.time().timeScale = 0.5;
  Seconds(0.5);
  // Half a second at half speed gives x 0.25 s of progress, while y has had the full second of
  // real time.
  EXPECT_NEAR(x, 2.5f, 1e-4);
  EXPECT_NEAR(y, 10, 1e-4);
}

TEST_F(Tweens, PausePlayAndGoto) {
  std::vector<std::string> calls;
  Tween t = ToX(10, 1).SetEase(Ease::Linear).OnPause([&] { calls.push_back("pause"); }).OnPlay([&] {
    calls.push_back("play");
  });
  Seconds(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Seconds(1);
  EXPECT_NEAR(x, 2.5f, 1e-4);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Seconds(0.25);
  EXPECT_NEAR(x, 5, 1e-4);
  // Goto applies the value at once and leaves the tween paused unless told to play. It adds no
  // "pause" to the list, so the last "play" below comes from TogglePause.
  t.Goto(0.9f);
  EXPECT_NEAR(x, 9, 1e-4);
  EXPECT_FALSE(t.IsPlaying());
  t.TogglePause();
  Seconds(0.1);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"play", "pause", "play", "play"}));
}

TEST_F(Tweens, ATweenMadeDuringAFrameStartsOnTheNext) {
  struct Starter : Behaviour {
    float* x;
    bool made = false;
    void Update() override {
      // Update runs every frame; without the flag each one would add another tween of the same
      // value.
      if (made) return;
      made = true;
      Tween::To([this] { return *x; }, [this](float v) { *x = v; }, 1.0f, 1).SetEase(Ease::Linear);
    }
  };
  // The pointer is set before the first step, so it is valid when Update first runs.
  GameObject::Create("starter")->AddComponent<Starter>()->x = &x;
  driver.Step();  // Start and Update: the tween is made
  EXPECT_FLOAT_EQ(x, 0);
  driver.Step();
  // One frame of 0.05 s out of 1 s: the frame that made the tween did not count towards it.
  EXPECT_NEAR(x, 0.05f, 1e-5);
}

TEST_F(Tweens, RelativeTweensAddToTheStartValue) {
  x = 3;
  ToX(2, 1).SetRelative().SetEase(Ease::Linear);
  Seconds(1);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(Tweens, ATweenWhoseTargetIsDestroyedStopsQuietly) {
  GameObject* g = GameObject::Create("target");
  int callbacks = 0;
  Tween t = Tween::Move(g, {10, 0, 0}, 1)
                .SetEase(Ease::Linear)
                .OnComplete([&] { ++callbacks; })
                .OnKill([&] { ++callbacks; });
  // This tween moves x, which has nothing to do with the object; only the Ref given as its target
  // ties its life to g.
  Tween custom = Tween::To(
      Ref<Object>(g), [&] { return x; }, [&](float v) { x = v; }, 10.0f, 1);
  Seconds(0.5);
  EXPECT_NEAR(g->transform().Position().x, 5, 1e-4);
  EXPECT_TRUE(Tween::IsTweening(g));
  Destroy(g);
  Seconds(0.05);  // the object lives to the end of this frame, and its tweens with it
  // Read after the frame in which the object died, since the tween may still write x during that
  // frame.
  float xAtDeath = x;
  Seconds(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(custom.IsActive());
  EXPECT_EQ(callbacks, 0) << "no OnComplete nor OnKill: they could reach the object that is gone";
  EXPECT_FLOAT_EQ(x, xAtDeath) << "the setter is not called once the target is gone";
  EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(Tweens, KillTweensOfATargetLeavesOthers) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween ta = Tween::Scale(a, 2.0f, 1);
  Tween ta2 = Tween::LocalMove(a, {1, 1, 0}, 1);
  Tween tb = Tween::Scale(b, 2.0f, 1);
  EXPECT_EQ(Tween::KillTweensOf(a), 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(ta2.IsActive());
  EXPECT_TRUE(tb.IsActive());
  // Completing by target also ends the tween through auto-kill, so b no longer counts as tweening.
  EXPECT_EQ(Tween::CompleteTweensOf(b), 1);
  EXPECT_FLOAT_EQ(b->transform().LocalScale().x, 2);
  EXPECT_FALSE(Tween::IsTweening(b));
}

TEST_F(Tweens, TransformShortcutsMoveScaleAndRotate) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 30});
  GameObject* g = GameObject::Create("g", parent);
  Tween::LocalMove(g, {10, 20, 0}, 1).SetEase(Ease::Linear);
  Tween::Scale(g, Vec3{3, 3, 1}, 1).SetEase(Ease::Linear);
  // Rotate aims at a world angle, the others at local values. Under a parent turned by 30 degrees
  // it goes from 30 to 90 in the world, so it passes 60 halfway and ends at 90 - 30 = 60 locally.
  Tween::Rotate(g, {0, 0, 90}, 1).SetEase(Ease::Linear);
  Seconds(0.5);
  EXPECT_NEAR(g->transform().LocalPosition().y, 10, 1e-4);
  EXPECT_NEAR(g->transform().LocalScale().x, 2, 1e-4);
  EXPECT_NEAR(g->transform().WorldRotationZ(), 60, 1e-3);
  Seconds(0.5);
  EXPECT_NEAR(g->transform().LocalEulerAngles().z, 60, 1e-3);

  GameObject* root = GameObject::Create("root");
  Tween::Move(root, {0, 8, 0}, 1).SetEase(Ease::Linear);
  // Made after Move, so it writes x later in each frame and its 4 wins over Move's 0, while y is
  // left to Move.
  Tween::LocalMoveX(root, 4, 1).SetEase(Ease::Linear);
  Seconds(1);
  EXPECT_NEAR(root->transform().Position().y, 8, 1e-4);
  EXPECT_NEAR(root->transform().Position().x, 4, 1e-4);
}

TEST_F(Tweens, APunchSwingsOutAndComesBackToRest) {
  GameObject* g = GameObject::Create("g");
  Tween::PunchScale(g, {0.2f, 0.2f, 0}, 1, 1, 1);
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    Seconds(0.05);
    peak = std::max(peak, g->transform().LocalScale().x);
  }
  // At full swing the curve is 1, so the scale peaks at 1 + 0.2. The z punch is 0, so that axis
  // must stay at 1.
  EXPECT_NEAR(peak, 1.2f, 0.01f);
  EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(g->transform().LocalScale().z, 1);
  EXPECT_FLOAT_EQ(Tween::PunchCurve(0.25f, 1, 1), 1);
  // The last argument scales the backswing: -0.5, faded by the time left over the time from the
  // first peak to the end, 0.25 / 0.75, gives about -0.167.
  EXPECT_NEAR(Tween::PunchCurve(0.75f, 1, 0.5f), -0.5f * 0.25f / 0.75f, 1e-5);
}

TEST_F(Tweens, ADelayedCallRunsOnceAfterItsDelayAndKillCancelsIt) {
  int calls = 0;
  Tween::DelayedCall(1, [&] { ++calls; });
  // Each call adds a different power of ten, so the sum tells which ones ran: 10 is the real-time
  // call alone, 11 adds the scaled one, and 100 would betray the cancelled one.
  Tween cancelled = Tween::DelayedCall(1, [&] { calls += 100; });
  Tween::DelayedCall(
      1, [&] { calls += 10; }, true);
  cancelled.Kill();
  world.time().timeScale = 0;
  Seconds(1.5);
  EXPECT_EQ(calls, 10) << "only the one on real time ran";
  world.time().timeScale = 1;
  Seconds(1);
  EXPECT_EQ(calls, 11);
}

// The handle is taken by value so that the coroutine keeps its own copy while suspended; done is a
// plain pointer and must outlive the routine.
Routine WaitForTween(Tween t, bool* done) {
  co_await t.WaitForCompletion();
  *done = true;
}

TEST_F(Tweens, ARoutineCanWaitForATween) {
  bool done = false;
  Tween t = ToX(1, 1);
  world.StartRoutine(WaitForTween(t, &done));
  Seconds(0.9);
  EXPECT_FALSE(done);
  Seconds(0.2);
  EXPECT_TRUE(done);
}

TEST_F(Tweens, HandlesOfEndedTweensStaySafe) {
  Tween t = ToX(1, 0.1);
  Tween copy = t;
  EXPECT_TRUE(t == copy);
  Seconds(0.5);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // Any of these calls would show if it still reached the tween: Restart would put x back to 0,
  // and Goto would move it to an earlier value.
  t.Pause();
  t.Play();
  t.Restart();
  t.Goto(0.5f);
  t.SetEase(Ease::InQuad).OnComplete([] {});
  EXPECT_FLOAT_EQ(x, 1);
  // A handle that never had a tween behaves like one whose tween has ended.
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();
}

}  // namespace
