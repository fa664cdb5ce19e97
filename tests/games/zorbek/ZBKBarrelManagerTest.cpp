/*
 * Steps the barrel stage frame by frame and checks when turns, stabs, cancels, vibrations and
 * swing sounds happen and what they leave behind. Each test begins with a six-hole barrel that has
 * had one frame to settle. Completion callbacks set flags or note the time, and the test runs
 * frames until they fire. A stab turns the hole to the front, then drives the sword in while the
 * camera zooms; a fix or a cancel afterwards lets go of the sword and zooms back out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ZBKStageFixture.h"
#include "engine/Time.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"

namespace zorbek {
namespace {

using engine::GameObject;

struct ZBKBarrelManagerTimeline : testing::ZBKStageWorld {
  void SetUp() override {
    manager->Init(6, 977, nullptr);  // vibrations [0, 0, 2, 0, 1, 0]
    Step();
  }
  float Yaw() const { return Barrel().RootObject()->transform().LocalEulerAngles().y; }
  GameObject* Sword(int32_t id) const {
    return Barrel().gameObject()->FindDeep(ZBKBarrelManager::SwordName(id));
  }
  float Distance(GameObject* a, GameObject* b) const {
    const engine::Vec3 d = a->transform().Position() - b->transform().Position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
  // A game hole whose model hole lies at `yaw` degrees round the barrel.
  int32_t HoleAtYaw(float yaw) const {
    for (int32_t k = 1; k <= 6; ++k)
      if (std::fabs(ZBKPrefabs::HoleYaw(Barrel().getInternalID(k)) - yaw) < 0.01f) return k;
    return 0;
  }
};

TEST_F(ZBKBarrelManagerTimeline, TheTurnToTheFrontTakesLongerTheFurtherRoundTheHoleIs) {
  // The first set-up turned the barrel half round, silently.
  EXPECT_NEAR(Yaw(), 180, 0.01);
  EXPECT_FALSE(Logged("PlaySfx swing3"));
  const int32_t far = HoleAtYaw(0);  // model hole 1, now at the back
  ASSERT_NE(far, 0);
  EXPECT_NEAR(manager->TurnToFrontSeconds(far), 0.3, 1e-4);
  bool done = false;
  manager->TurnBarrelToFront(far, [&] { done = true; });
  StepUntil([&] { return done; });
  // The turn leaves the barrel at 15 degrees rather than 0. The same hole now counts as near, and
  // its time falls from 0.3 s to 0.1 s.
  EXPECT_NEAR(Yaw(), 15, 0.01);
  // Near the front now: the minimum.
  EXPECT_NEAR(manager->TurnToFrontSeconds(far), 0.1, 1e-4);
}

TEST_F(ZBKBarrelManagerTimeline, AStabCompletesAtTheTurnsEndPlusOneAndAHalfSecondsZoomedIn) {
  const int32_t hole = HoleAtYaw(0);
  const double start = engine::Time::time();
  // A negative time marks a callback that has not fired yet, since the clock itself gives no
  // negative values.
  double completed = -1;
  manager->StartStabbingSword(true, hole, 2, [&] { completed = engine::Time::time(); });
  EXPECT_TRUE(manager->IsStabbing());
  StepUntil([&] { return completed >= 0; }, 200);
  // A tween starts a frame after it is made: one frame for the turn, one for the stab.
  EXPECT_NEAR(completed - start, 0.3 + 1.5, 3 * kFrame);
  EXPECT_NEAR(Camera().fieldOfView, 30, 0.01);
  ASSERT_NE(manager->CurrentSword(), nullptr);
  EXPECT_EQ(manager->CurrentSword()->Name(), "ZBKSword_2");
  EXPECT_LT(Distance(manager->CurrentSword(), Barrel().GetSwordEndPositionObject(hole)), 1e-3);
  EXPECT_TRUE(Logged("PlaySfx button_sword_longtap"));

  bool fixed = false;
  manager->FixStabbingSword(hole, 2, [&] { fixed = true; });
  // The manager gives up the sword at once, while the callback waits for the zoom back. The sword
  // object stays in the scene for UpdateSwords to find.
  EXPECT_EQ(manager->CurrentSword(), nullptr);
  Run(0.1 + 2 * kFrame);
  EXPECT_TRUE(fixed);
  EXPECT_NEAR(Camera().fieldOfView, 60, 0.01);
  // The record's holes then arrive: the stabbed sword moves in, none is added.
  ZBKGameHoleDataArray holes;
  // The second entry is a hole other than the stabbed one, with sword 0 for empty. The same data
  // is applied twice, and the count of one move shows that the repeat does nothing.
  holes.hole_data_list = {{hole, 2, false}, {hole == 1 ? 2 : 1, 0, false}};
  manager->UpdateSwords(holes);
  manager->UpdateSwords(holes);
  EXPECT_EQ(LoggedCount("SetSword move sword"), 1u);
  EXPECT_EQ(LoggedCount("SetSword create sword"), 0u);
  EXPECT_EQ(Sword(2)->Parent(), Barrel().GetSwordEndPositionObject(hole));
  EXPECT_EQ(Barrel().GetHole(hole)->SwordID(), 2);
}

TEST_F(ZBKBarrelManagerTimeline, ACancelPullsTheSwordOutAndANewStabMakesANewSword) {
  const int32_t hole = HoleAtYaw(0);
  manager->StartStabbingSword(true, hole, 3, nullptr);
  Run(0.3 + 0.75);  // halfway in
  // The Ref is held because it turns false once the object is destroyed, which the test checks
  // further down. A plain pointer would dangle there.
  engine::Ref<GameObject> first = manager->CurrentSword();
  ASSERT_TRUE(first);
  GameObject* start = Barrel().GetSwordStartPositionObject(hole);
  EXPECT_GT(Distance(first.Get(), start), 0.5f);
  bool cancelled = false;
  const double at = engine::Time::time();
  double when = 0;
  manager->CancelStabbingSword([&] {
    cancelled = true;
    when = engine::Time::time();
  });
  StepUntil([&] { return cancelled; }, 100);
  EXPECT_NEAR(when - at, 0.2, 2 * kFrame);
  EXPECT_EQ(manager->CurrentSword(), nullptr);
  EXPECT_NEAR(Camera().fieldOfView, 60, 0.01);
  Step();
  EXPECT_EQ(Sword(3), nullptr);
  EXPECT_FALSE(first);
  EXPECT_EQ(Barrel().GetHole(hole)->SwordID(), 0);

  // The same hole and sword id are used again, so anything left over from the cancelled stab would
  // get in the way.
  manager->StartStabbingSword(true, hole, 3, nullptr);
  Run(0.2);
  ASSERT_NE(manager->CurrentSword(), nullptr);
  EXPECT_EQ(manager->CurrentSword()->Parent(), start);
  manager->CancelStabbingSwordImmediately();
  EXPECT_EQ(manager->CurrentSword(), nullptr);
  EXPECT_FALSE(manager->IsStabbing());
  // Nothing to fix or cancel: both complete at once.
  int calls = 0;
  manager->FixStabbingSword(hole, 3, [&] { ++calls; });
  manager->CancelStabbingSword([&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(ZBKBarrelManagerTimeline, AMissingAnchorEndsTheStabWithAnErrorInsteadOfHanging) {
  int calls = 0;
  // A used hole whose inner anchor is gone.
  const int32_t hole = HoleAtYaw(0);
  engine::DestroyImmediate(Barrel().GetSwordEndPositionObject(hole));
  manager->StartStabbingSword(true, hole, 1, [&] { ++calls; });
  // Half a second is well short of the 1.8 s a far hole's stab takes, so a callback by now means
  // that the stab was given up, not completed.
  Run(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager->CurrentSword(), nullptr);
}

TEST_F(ZBKBarrelManagerTimeline, ApproachVibrationsComeOnlyOnTheStabbingDeviceNearTheEnd) {
  // Game hole 3 has 2 vibrations, hole 5 one, hole 1 none.
  struct Case {
    int32_t hole;
    bool mine;
    int nopes;
  };
  for (const Case& c : {Case{3, true, 2}, Case{3, false, 0}, Case{5, true, 1}, Case{1, true, 0}}) {
    // A new fake for each case starts the count at zero, so the vibrations of one case cannot leak
    // into the next.
    vibration = std::make_shared<platform::FakeVibration>();
    platform::DeviceServices::Of(world).SetVibration(vibration);
    bool done = false;
    manager->StartStabbingSword(c.mine, c.hole, 1, [&] { done = true; });
    StepUntil([&] { return done; }, 200);
    EXPECT_EQ(Nopes(), c.nopes) << c.hole << " " << c.mine;
    manager->CancelStabbingSwordImmediately();
  }
}

TEST_F(ZBKBarrelManagerTimeline, TurningByHandPlaysTheSwingAtMostEveryHalfSecond) {
  Run(1);                         // past the first half second of the clock
  for (int i = 0; i < 30; ++i) {  // a one-second swipe
    manager->RotateBarrel(-12);
    Step();
  }
  // One sound comes with the first move and one half a second later.
  EXPECT_EQ(LoggedCount("PlaySfx swing3"), 2u);
  Run(1);
  // One degree a frame is slow enough to play no swing at all, even though a second has passed
  // since the swipe.
  for (int i = 0; i < 30; ++i) {
    manager->RotateBarrel(1);
    Step();
  }
  EXPECT_EQ(LoggedCount("PlaySfx swing3"), 2u);
  // The swipe adds 30 * -12 = -360 degrees and the slow turn 30, so 180 - 360 + 30 = -150. Adding
  // 720 keeps the argument of fmod positive, as it keeps the sign, and gives 570, or 210 degrees.
  EXPECT_NEAR(Yaw(), std::fmod(180 - 360 + 30 + 720, 360), 0.05);
}

}  // namespace
}  // namespace zorbek
