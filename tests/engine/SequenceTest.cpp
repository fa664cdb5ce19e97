/*
 * Checks how sequences place tweens, intervals and callbacks on one time line, and how loops,
 * easing, nesting, killing and lost targets affect it. A test builds a sequence first, then moves
 * the driver's manual clock and compares the fixture's floats with the values expected at that
 * moment. Callbacks append their name and the world time to a shared list, which shows both their
 * order and their frame. Building has to come before the clock moves, since a started sequence
 * accepts no more tweens.
 */
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Sequences : ::testing::Test {
  Driver driver;
  World& world = driver.AddWorld("sequences");
  World::Scope scope{world};
  float x = 0, y = 0, z = 0;
  std::vector<std::string> calls;
  Sequences() {
    // Twenty frames a second: the times used below are multiples of 0.05 s, so each advance ends
    // on a frame boundary.
    driver.SetFrameInterval(0.05);
    Log::SetConsole(false);  // refusals below log warnings
  }
  // The console setting is shared by the whole program, so it is put back for the tests that
  // follow.
  ~Sequences() override { Log::SetConsole(true); }
  // Linear easing makes the expected values plain fractions: 10 over 1 s is 5 after 0.5 s. The
  // tween keeps the pointer, so the float has to outlive it.
  static Tween Lin(float* v, float end, float duration) {
    return Tween::To([v] { return *v; }, [v](float n) { *v = n; }, end, duration)
        .SetEase(Ease::Linear);
  }
  void Seconds(double s) { driver.Advance(s); }
  std::function<void()> Note(std::string what) {
    return [this, what] {
      // Time is noted in hundredths of a second. Adding 0.5 rounds to the nearest, so a sum just
      // below 0.75 still gives 75 and not 74.
      calls.push_back(what + "@" + std::to_string(int(world.time().time * 100 + 0.5)));
    };
  }
};

TEST_F(Sequences, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeLine) {
  Sequence s = Sequence::Create();
  s.Append(Lin(&x, 10, 1))             // 0 .. 1
      .Join(Lin(&y, 5, 0.5))           // 0 .. 0.5
      .AppendInterval(0.5)             // .. 1.5
      .Append(Lin(&x, 0, 1))           // 1.5 .. 2.5, from where the first one left x
      .Insert(0.25, Lin(&z, 1, 0.5));  // 0.25 .. 0.75
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Seconds(0.5);
  EXPECT_NEAR(x, 5, 1e-4);
  EXPECT_NEAR(y, 5, 1e-4);
  EXPECT_NEAR(z, 0.5f, 1e-4);
  // Now at 1.25 s, inside the interval: x rests at 10 until its second tween starts at 1.5 s and
  // takes it halfway back by 2 s.
  Seconds(0.75);
  EXPECT_NEAR(x, 10, 1e-4);
  EXPECT_NEAR(z, 1, 1e-4);
  Seconds(0.75);
  EXPECT_NEAR(x, 5, 1e-4);
  Seconds(0.5);
  EXPECT_NEAR(x, 0, 1e-4);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, CallbacksRunAtTheirPlacesAndPrependIntervalMovesEverything) {
  Sequence s = Sequence::Create();
  s.AppendCallback(Note("begin"))
      .Append(Lin(&x, 1, 0.5))
      .AppendCallback(Note("after move"))
      .InsertCallback(0.25, Note("inside"))
      .PrependInterval(0.5)
      .OnComplete(Note("complete"));
  Seconds(2);
  // The leading interval moves the places 0, 0.25 and 0.5 to 0.5, 0.75 and 1 s. "begin" is noted
  // one frame after its place, the others on theirs. At 1 s the appended callback runs before
  // OnComplete.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"begin@55", "inside@75", "after move@100", "complete@100"}));
}

TEST_F(Sequences, ANestedTweensDelayMovesItAlongTheTimeLine) {
  Sequence s = Sequence::Create();
  // The delay puts x at 0.5 .. 1.5, and y joins it there, so both are still 0 at 0.5 s and halfway
  // at 1 s.
  s.Append(Lin(&x, 10, 1).SetDelay(0.5)).Join(Lin(&y, 10, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f) << "Join goes where the delayed tween starts";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  Seconds(0.5);
  EXPECT_NEAR(x, 5, 1e-4);
  EXPECT_NEAR(y, 5, 1e-4);
}

TEST_F(Sequences, RestartLoopsRewindTheChildrenAndRunTheCallbacksAgain) {
  Sequence s = Sequence::Create();
  s.Append(Lin(&x, 10, 1)).AppendCallback(Note("end")).SetLoops(2);
  Seconds(0.5);
  EXPECT_NEAR(x, 5, 1e-4);
  // At 1.5 s the second pass is half done: x went back to 0 at the loop and has climbed to 5
  // again.
  Seconds(1);
  EXPECT_NEAR(x, 5, 1e-4);
  Seconds(0.6);
  EXPECT_NEAR(x, 10, 1e-4);
  EXPECT_EQ(calls, (std::vector<std::string>{"end@100", "end@200"}));
}

TEST_F(Sequences, YoyoLoopsPlayTheTimeLineBackwards) {
  Sequence s = Sequence::Create();
  s.Append(Lin(&x, 10, 1)).Append(Lin(&y, 10, 1)).SetLoops(2, LoopType::Yoyo);
  Seconds(1.5);
  EXPECT_NEAR(x, 10, 1e-4);
  EXPECT_NEAR(y, 5, 1e-4);
  Seconds(1);  // the pass ended at 2 s with y at 10; half a second back
  EXPECT_NEAR(y, 5, 1e-4);
  EXPECT_NEAR(x, 10, 1e-4);
  // At 3 s y is fully undone and x has not moved yet: the backward pass takes the children in
  // reverse order.
  Seconds(0.5);
  EXPECT_NEAR(y, 0, 1e-4);
  EXPECT_NEAR(x, 10, 1e-4);
  Seconds(0.5);
  EXPECT_NEAR(x, 5, 1e-4);
  Seconds(0.5);
  EXPECT_NEAR(x, 0, 1e-4);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, IncrementalLoopsCarryOnFromWhereThePassEnded) {
  Sequence s = Sequence::Create();
  s.Append(Lin(&x, 10, 1).SetRelative()).SetLoops(3, LoopType::Incremental);
  Seconds(2.5);
  // Two full passes add 20 and the half pass adds 5. The third pass ends at 30, where x stays
  // although the clock runs on to 3.5 s.
  EXPECT_NEAR(x, 25, 1e-4);
  Seconds(1);
  EXPECT_NEAR(x, 30, 1e-4);
}

TEST_F(Sequences, TheSequencesEaseShapesItsWholeTimeLine) {
  Sequence s = Sequence::Create();
  s.Append(Lin(&x, 10, 1)).SetEase(Ease::InQuad);
  Seconds(0.5);
  // The child is linear, so the curve comes from the sequence alone: half the time squared is
  // 0.25, and 0.25 of 10 is 2.5.
  EXPECT_NEAR(x, 2.5f, 1e-4);
}

TEST_F(Sequences, KillStopsTheChildrenAndCompleteRunsTheRestAtOnce) {
  Sequence a = Sequence::Create();
  Tween child = Lin(&x, 10, 1).OnComplete(Note("child"));
  a.Append(child).AppendCallback(Note("cb")).OnKill(Note("kill"));
  Seconds(0.5);
  EXPECT_TRUE(child.IsActive());
  a.Kill();
  EXPECT_FALSE(child.IsActive()) << "a child goes with its sequence";
  Seconds(1);
  EXPECT_NEAR(x, 5, 1e-4);
  // Kill leaves x where it was and runs OnKill only; neither the child's OnComplete nor the later
  // callback fires.
  EXPECT_EQ(calls, (std::vector<std::string>{"kill@50"}));

  calls.clear();
  Sequence b = Sequence::Create();
  b.Append(Lin(&y, 10, 1).OnComplete(Note("child")))
      .AppendCallback(Note("cb"))
      .OnComplete(Note("seq"));
  Seconds(0.2);
  b.Complete();
  EXPECT_FLOAT_EQ(y, 10);
  // Complete runs what is left within the call, in time-line order. The clock stands at 1.7 s (0.5
  // + 1 + 0.2), hence 170 for all three.
  EXPECT_EQ(calls, (std::vector<std::string>{"child@170", "cb@170", "seq@170"}));
}

TEST_F(Sequences, AChildWhoseTargetIsGoneIsSkippedAndTheRestPlays) {
  GameObject* g = GameObject::Create("g");
  Sequence s = Sequence::Create();
  s.Append(Tween::LocalMoveX(g, 10, 1).SetEase(Ease::Linear))
      .Join(Lin(&x, 10, 1))
      .OnComplete(Note("done"));
  Seconds(0.5);
  Destroy(g);
  Seconds(1);
  EXPECT_FLOAT_EQ(x, 10);
  // The sequence keeps its full length without the lost child and still completes at 1 s.
  EXPECT_EQ(calls, (std::vector<std::string>{"done@100"}));
}

TEST_F(Sequences, ASequenceBoundToATargetStopsQuietlyWithIt) {
  GameObject* g = GameObject::Create("g");
  Sequence s = Sequence::Create();
  s.Append(Lin(&x, 10, 1)).SetTarget(g).OnComplete(Note("done")).OnKill(Note("kill"));
  Seconds(0.25);
  Destroy(g);
  Seconds(1);
  EXPECT_FALSE(s.IsActive());
  // Losing the target is not a Kill: OnKill stays silent, and so does OnComplete.
  EXPECT_TRUE(calls.empty());
  EXPECT_LT(x, 5);
}

TEST_F(Sequences, SequencesNestAndPrependPushesTheRestOn) {
  Sequence inner = Sequence::Create();
  inner.Append(Lin(&y, 10, 1)).AppendCallback(Note("inner end"));
  Sequence outer = Sequence::Create();
  // Prepend moves the other two on by 0.5 s: z runs 0 .. 0.5, x 0.5 .. 1.5 and inner 1.5 .. 2.5.
  outer.Append(Lin(&x, 10, 1)).Append(inner).Prepend(Lin(&z, 1, 0.5));
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  Seconds(0.5);
  EXPECT_NEAR(z, 1, 1e-4);
  EXPECT_FLOAT_EQ(x, 0);
  Seconds(1);
  EXPECT_NEAR(x, 10, 1e-4);
  Seconds(0.5);
  // y is halfway at 2 s because inner follows outer's time line; on its own clock it would have
  // ended at 1 s.
  EXPECT_NEAR(y, 5, 1e-4);
  Seconds(0.6);
  EXPECT_NEAR(y, 10, 1e-4);
  EXPECT_EQ(calls, (std::vector<std::string>{"inner end@250"}));
}

TEST_F(Sequences, ASequenceIsBuiltBeforeItStartsAndEachTweenJoinsOnlyOne) {
  Tween shared = Lin(&x, 10, 1);
  Tween endless = Lin(&y, 1, 0.5).SetLoops(-1);
  Sequence a = Sequence::Create();
  Sequence b = Sequence::Create();
  a.Append(shared).Append(endless);
  b.Append(shared);
  EXPECT_FLOAT_EQ(b.Duration(), 0) << "already nested in a";
  // shared takes 1 s and one pass of endless 0.5 s; endless repeats would leave the sequence
  // without an end.
  EXPECT_FLOAT_EQ(a.Duration(), 1.5f) << "an endless child plays once";
  Seconds(0.1);
  a.Append(Lin(&z, 1, 1));
  EXPECT_FLOAT_EQ(a.Duration(), 1.5f) << "locked once started";
  // Both calls are refused: shared stays active with one loop and still brings x to 10.
  shared.Kill();
  shared.SetLoops(3);
  EXPECT_TRUE(shared.IsActive()) << "a nested tween is driven by its sequence";
  EXPECT_EQ(shared.Loops(), 1);
  Seconds(2);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 1);
}

}  // namespace
