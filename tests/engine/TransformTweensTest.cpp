/*
 * Plays transform shortcut tweens beside equivalent getter and setter tweens and demands exactly
 * equal results. The first test crosses every setting with every script: it makes a pair, applies
 * the script's acts to both sides before each frame, compares the two, then steps the world. One
 * side writes to the object's transform and the other to a plain vector, so neither can disturb
 * the other's values. All cases share one world, so each must leave it without tweens and reset
 * the time scale. The second test checks the order in which tweens of both kinds run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Transform shortcuts are stepped apart from other tweens in their usual frames. Each case here
// plays a shortcut beside the same tween written through a getter and a setter, on the same
// target, and holds them to each other frame by frame, bit for bit: values, time, state and
// callbacks, whatever is done to them from outside.
enum class Channel { LocalMove, LocalMoveY, Scale, ScaleX, LocalRotate };

// The trailing defaults let a row stop after the loop type; a row that needs a later field must
// spell out those before it.
struct Settings {
  const char* name;
  Channel channel;
  Ease ease;
  float duration;
  int loops;
  LoopType loopType;
  bool relative = false;
  float delay = 0;
  bool unscaled = false;
};

// The rows vary ease, loop type, delay and clock together. In the relative row the end is an
// offset of (7, 5, -4) added on each pass, so from (1, -2, 3) three passes lead to (22, 13, -9).
// Four yoyo passes end back at the start.
const Settings kSettings[] = {
    {"yoyo sine for ever", Channel::LocalMove, Ease::InOutSine, 2, -1, LoopType::Yoyo},
    {"out quad restarts after a delay", Channel::LocalMoveY, Ease::OutQuad, 0.7f, 3,
     LoopType::Restart, false, 0.3f},
    {"linear increments, relative", Channel::Scale, Ease::Linear, 0.5f, 3, LoopType::Incremental,
     true},
    {"elastic once on real time", Channel::ScaleX, Ease::OutElastic, 1, 1, LoopType::Restart, false,
     0, true},
    {"back yoyo four passes", Channel::LocalRotate, Ease::InOutBack, 0.4f, 4, LoopType::Yoyo},
};

// What is done to both tweens, and on which frame.
enum class Act {
  Pause,
  Play,
  GotoAndPlay,
  ChangeEase,
  Restart,
  RewindAndPlay,
  Complete,
  Kill,
  KillCompleting,
  SlowTime,
  StopTime,
  NormalTime,
  // Adds a callback to tweens that are already running, rather than at creation like those set in
  // Make.
  AddUpdateCallback,
  // This act and the next address the object, not the handles, so one call must reach both tweens
  // of the pair.
  KillByTarget,
  PauseByTarget,
  DestroyTarget,
};
struct Step {
  // Counted from 0. The act is applied before that frame's comparison and step, so its immediate
  // effect is compared too.
  int frame;
  Act act;
};
struct Script {
  const char* name;
  std::vector<Step> steps;
};

const Script kScripts[] = {
    {"left alone", {}},
    {"paused, played, moved and re-eased",
     {{8, Act::Pause},
      {14, Act::Play},
      {20, Act::GotoAndPlay},
      {26, Act::ChangeEase},
      {40, Act::RewindAndPlay},
      {52, Act::Restart},
      {90, Act::Complete}}},
    {"killed", {{17, Act::Kill}}},
    {"killed completing", {{23, Act::KillCompleting}}},
    {"time scaled and stopped",
     {{5, Act::SlowTime}, {21, Act::StopTime}, {30, Act::NormalTime}, {44, Act::SlowTime}}},
    {"a per-frame callback joins", {{12, Act::AddUpdateCallback}}},
    {"by target", {{9, Act::PauseByTarget}, {15, Act::Play}, {33, Act::KillByTarget}}},
    {"target destroyed", {{19, Act::DestroyTarget}}},
};

constexpr int kFrames = 130;
const Vec3 kStart{1, -2, 3};
const Vec3 kEnd{7, 5, -4};

// The tweens' lambdas hold pointers and references into this struct, so it must stay at one
// address for as long as they can run.
struct Pair {
  GameObject* object;
  Vec3 value = kStart;  // the reference tween's
  Tween shortcut;
  Tween reference;
  std::vector<std::string> calls;
};

// Returns the whole vector even for a single-axis channel, so the comparison also catches a
// shortcut that disturbs the axes it should leave alone.
Vec3 Shown(GameObject* g, Channel c) {
  switch (c) {
    case Channel::LocalMove:
    case Channel::LocalMoveY:
      return g->transform().LocalPosition();
    case Channel::Scale:
    case Channel::ScaleX:
      return g->transform().LocalScale();
    case Channel::LocalRotate:
      return g->transform().LocalEulerAngles();
  }
  return {};
}

// Gives the object the same start as Pair::value. Tweens read their start values from their
// targets, so a difference here would last through the whole case.
void Place(GameObject* g, Channel c, Vec3 v) {
  switch (c) {
    case Channel::LocalMove:
    case Channel::LocalMoveY:
      g->transform().SetLocalPosition(v);
      break;
    case Channel::Scale:
    case Channel::ScaleX:
      g->transform().SetLocalScale(v);
      break;
    case Channel::LocalRotate:
      g->transform().SetLocalEulerAngles(v);
      break;
  }
}

// The shortcut, and the same tween through a getter and setter of `value` bound to the object.
void Make(Pair& p, const Settings& s) {
  GameObject* g = p.object;
  // Binding the reference tween to the object makes calls by target find it and makes the object's
  // destruction end it, as for the shortcut.
  Ref<Object> target(g);
  Vec3* v = &p.value;
  // The shortcut is the argument, so it exists before the body makes the reference: every pair is
  // created in the same order. The inner lambdas outlive this function and therefore capture the
  // pointer v by value.
  auto vector = [&](Tween shortcut) {
    p.shortcut = shortcut;
    p.reference = Tween::To(
        target, [v] { return *v; }, [v](Vec3 n) { *v = n; }, kEnd, s.duration);
  };
  // The axis counts from x, so 1 picks y: for LocalMoveY the reference runs from -2 to 5 while x
  // and z keep 1 and 3.
  auto scalar = [&](Tween shortcut, int axis) {
    p.shortcut = shortcut;
    p.reference = Tween::To(
        target, [v, axis] { return (&v->x)[axis]; }, [v, axis](float n) { (&v->x)[axis] = n; },
        (&kEnd.x)[axis], s.duration);
  };
  switch (s.channel) {
    case Channel::LocalMove:
      vector(Tween::LocalMove(g, kEnd, s.duration));
      break;
    case Channel::LocalMoveY:
      scalar(Tween::LocalMoveY(g, kEnd.y, s.duration), 1);
      break;
    case Channel::Scale:
      vector(Tween::Scale(g, kEnd, s.duration));
      break;
    case Channel::ScaleX:
      scalar(Tween::ScaleX(g, kEnd.x, s.duration), 0);
      break;
    case Channel::LocalRotate:
      vector(Tween::LocalRotate(g, kEnd, s.duration));
      break;
  }
  // Both tweens get their settings from one loop, so they cannot drift apart. The tag, with its
  // trailing space, marks whose callback was recorded.
  const std::pair<Tween*, std::string> tagged[] = {{&p.shortcut, "shortcut "},
                                                   {&p.reference, "reference "}};
  for (const auto& entry : tagged) {
    const std::string tag = entry.second;
    entry.first->SetEase(s.ease)
        .SetLoops(s.loops, s.loopType)
        .SetRelative(s.relative)
        .SetDelay(s.delay)
        .SetUpdate(s.unscaled)
        .OnStepComplete([&p, tag] { p.calls.push_back(tag + "step"); })
        .OnComplete([&p, tag] { p.calls.push_back(tag + "complete"); })
        .OnKill([&p, tag] { p.calls.push_back(tag + "kill"); });
  }
}

struct ShortcutsBesideTheirGeneralForm : ::testing::Test {
  Driver driver;
  World& world = driver.AddWorld("tweens");
  World::Scope scope{world};
};

TEST_F(ShortcutsBesideTheirGeneralForm, MatchFrameByFrameWhateverIsDoneToThem) {
  for (const Settings& s : kSettings)
    for (const Script& script : kScripts) {
      SCOPED_TRACE(std::string(s.name) + ", " + script.name);
      // The world outlives a case, and a script may have left time slowed, so each case starts by
      // restoring it.
      world.time().timeScale = 1;
      Pair p;
      p.object = GameObject::Create("o");
      Place(p.object, s.channel, kStart);
      Make(p, s);
      bool gone = false;
      // HasFailure covers the whole test, so after one mismatch the remaining cases play no frames
      // and the first report stays readable.
      for (int frame = 0; frame < kFrames && !HasFailure(); ++frame) {
        for (const Step& step : script.steps) {
          if (step.frame != frame) continue;
          // Acts on single tweens go to both handles in turn; those that concern the world or the
          // object fall to the default here and run once in the switch below.
          for (Tween* t : {&p.shortcut, &p.reference}) {
            switch (step.act) {
              case Act::Pause:
                t->Pause();
                break;
              case Act::Play:
                t->Play();
                break;
              case Act::GotoAndPlay:
                // The target time follows the setting's own length: 1.2 s for the 2 s tween, 0.24
                // s for the 0.4 s one.
                t->Goto(s.duration * 0.6f, true);
                break;
              case Act::ChangeEase:
                t->SetEase(Ease::OutBounce);
                break;
              case Act::Restart:
                t->Restart();
                break;
              case Act::RewindAndPlay:
                t->Rewind();
                t->Play();
                break;
              case Act::Complete:
                t->Complete();
                break;
              case Act::Kill:
                t->Kill();
                break;
              case Act::KillCompleting:
                t->Kill(true);
                break;
              case Act::AddUpdateCallback:
                t->OnUpdate([&p] { p.calls.push_back("update"); });
                break;
              default:
                break;
            }
          }
          switch (step.act) {
            case Act::SlowTime:
              world.time().timeScale = 0.3f;
              break;
            case Act::StopTime:
              world.time().timeScale = 0;
              break;
            case Act::NormalTime:
              world.time().timeScale = 1;
              break;
            case Act::KillByTarget:
              // The count of 2 also proves that the shortcut and the reference are both found
              // through the object.
              EXPECT_EQ(Tween::KillTweensOf(p.object), 2);
              break;
            case Act::PauseByTarget:
              EXPECT_EQ(world.Tweens().PauseTweensOf(p.object), 2);
              break;
            case Act::DestroyTarget:
              // Destruction waits for the end of the frame, so the object can still be read in the
              // comparison below.
              Destroy(p.object);
              gone = true;
              break;
            default:
              break;
          }
        }
        // Compared before the step, so frame 0 checks the untouched start and every later frame
        // checks the result of the step before it.
        Vec3 shown = Shown(p.object, s.channel);
        ASSERT_EQ(shown.x, p.value.x) << "frame " << frame;
        ASSERT_EQ(shown.y, p.value.y) << "frame " << frame;
        ASSERT_EQ(shown.z, p.value.z) << "frame " << frame;
        ASSERT_EQ(p.shortcut.Elapsed(), p.reference.Elapsed()) << "frame " << frame;
        ASSERT_EQ(p.shortcut.ElapsedPercentage(false), p.reference.ElapsedPercentage(false));
        ASSERT_EQ(p.shortcut.IsActive(), p.reference.IsActive()) << "frame " << frame;
        ASSERT_EQ(p.shortcut.IsPlaying(), p.reference.IsPlaying()) << "frame " << frame;
        ASSERT_EQ(p.shortcut.IsComplete(), p.reference.IsComplete()) << "frame " << frame;
        ASSERT_EQ(p.shortcut.CompletedLoops(), p.reference.CompletedLoops()) << "frame " << frame;
        driver.Step();
        // The pointer must not be read again after this step, so the loop ends before the next
        // comparison.
        if (gone) break;  // the object has gone at the end of that frame
      }
      // Each callback came once from each, in the same order.
      std::vector<std::string> fromShortcut, fromReference;
      for (const std::string& c : p.calls) {
        // rfind with position 0 is a prefix test, and 9 and 10 are the tag lengths. Entries from
        // the added update callback carry no tag and go into neither list.
        if (c.rfind("shortcut ", 0) == 0) fromShortcut.push_back(c.substr(9));
        if (c.rfind("reference ", 0) == 0) fromReference.push_back(c.substr(10));
      }
      EXPECT_EQ(fromShortcut, fromReference);
      if (gone) {
        driver.Step();
        EXPECT_FALSE(p.shortcut.IsActive());
        EXPECT_FALSE(p.reference.IsActive());
      } else {
        // The endless yoyo is still running in most scripts, so both are killed by hand; for
        // tweens that have already ended this does nothing.
        p.shortcut.Kill();
        p.reference.Kill();
        Destroy(p.object);
      }
      driver.Step();
      // An empty count here means the next case starts without tweens left over from this one.
      EXPECT_EQ(world.Tweens().Count(), 0u);
    }
}

// Tweens run in the order they were made, whichever way each is stepped: a later tween of the
// same value wins, and a callback sees the values of tweens made before its own this frame and
// of those made after it as they were the frame before.
TEST_F(ShortcutsBesideTheirGeneralForm, RunInTheOrderTheyWereMade) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // Object a gets the single-axis tween first and b gets it second. With equal lengths and ends of
  // 10 and -10, the winners give a negative x and b its exact opposite.
  Tween::LocalMoveX(a, 10, 1).SetEase(Ease::Linear);
  Tween::LocalMove(a, {-10, 0, 0}, 1).SetEase(Ease::Linear);  // wins over the one before
  Tween::LocalMove(b, {-10, 0, 0}, 1).SetEase(Ease::Linear);
  Tween::LocalMoveX(b, 10, 1).SetEase(Ease::Linear);  // wins over the one before
  GameObject* before = GameObject::Create("before");
  GameObject* after = GameObject::Create("after");
  Tween::LocalMoveX(before, 30, 1).SetEase(Ease::Linear);
  float seenBefore = 0, seenAfter = 0;
  // A probe that moves nothing: it sits between two shortcuts in creation order, and its callback
  // records what each of them shows at that point of the frame.
  Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1).OnUpdate([&] {
    seenBefore = before->transform().LocalPosition().x;
    seenAfter = after->transform().LocalPosition().x;
  });
  Tween::LocalMoveX(after, 30, 1).SetEase(Ease::Linear);
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    // Taken before the step, because the probe runs ahead of the tween on after and must still see
    // this value.
    float previousAfter = after->transform().LocalPosition().x;
    driver.Step();
    EXPECT_LT(a->transform().LocalPosition().x, 0);
    EXPECT_EQ(a->transform().LocalPosition().x, -b->transform().LocalPosition().x);
    EXPECT_EQ(seenBefore, before->transform().LocalPosition().x);
    EXPECT_EQ(seenAfter, previousAfter);
  }
}

}  // namespace
