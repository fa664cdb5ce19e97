/*
 * Plays pop-up sequences of the barrel game on a simulated stage and checks their length, what
 * they move, and what they leave behind. A test builds the outcome data by hand or draws it from
 * the manager, hands it to PlayPopupVfx, and then advances time frame by frame while it reads the
 * figure, the camera, the barrel and the log. The data must come first, since it decides the
 * lead-up and whether the figure pops. Sequences run over many frames, so a check placed between
 * two runs looks at one particular moment, and moving it changes its meaning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZBKStageFixture.h"
#include "engine/Time.h"
#include "engine/physics3d/Collider.h"
#include "frame/util/Util.h"

namespace zorbek {
namespace {

using Type = Constants::PiratePopUpType;

struct ZBKPopupVfx : testing::ZBKStageWorld {
  void SetUp() override {
    manager->Init(6, 977, nullptr);
    Step();
  }
  // Sets type and force by hand, so a test does not depend on the random draw. User and torque
  // keep their defaults.
  ZBKGamePopUpData Outcome(Type type, bool popUp, engine::Vec3 force = {}) {
    ZBKGamePopUpData data;
    data.type = type;
    data.isPopUp = popUp;
    data.force = {force.x, force.y, force.z};
    return data;
  }
  // Seconds from the start of the sequence to its completion.
  double Play(const ZBKGamePopUpData& data) {
    const double start = engine::Time::time();
    // A value below zero means not finished. A completion raised inside the call itself gives a
    // length of 0, and one that does not come within the limit gives a negative length, which
    // fails the lower bound in the caller.
    double end = -1;
    manager->PlayPopupVfx(data, [&] { end = engine::Time::time(); });
    StepUntil([&] { return end >= 0; }, 400);
    return end - start;
  }
  engine::GameObject* Figure() const { return manager->Pirate()->gameObject(); }
  engine::physics3d::Collider* BodyCollider() const {
    return Barrel()._barrelModelObject->GetComponent<engine::physics3d::Collider>();
  }
};

TEST_F(ZBKPopupVfx, EachLeadUpTakesItsTime) {
  struct Case {
    Type type;
    bool popUp;
    double seconds;
    int steps;  // waits and tweens in a row
  };
  // Every tween starts a frame after it is made and ends on a frame: at 30 frames a second a
  // step of 0.05 s takes three frames.
  const Case cases[] = {
      {Type::Immediately, false, 0, 1},
      {Type::Wait, false, 2, 1},
      {Type::ShakeBarrel1, false, 0.2 + 2.0 + 1, 6},
      {Type::ShakeBarrel2, false, 0.2 + 0.25 + 1, 7},
      {Type::ShakeBarrel3, false, 0.2 + 0.35 + 1, 9},
      {Type::ShakePirate1, false, 0.2 + 0.5 + 1, 7},
      {Type::Firework2, false, 0.3 + 0.5 + 0.1, 3},
      {Type::Scale, false, 0.8, 1},
      {Type::Wait, true, 2 + 1 + 3, 3},
      {Type::Scale, true, 0.35 + 1 + 3, 3},
  };
  for (const Case& c : cases) {
    // A pop leaves the camera wide and the figure out of the barrel, so the next case must start
    // from a reset stage.
    manager->Reset();
    const double took = Play(Outcome(c.type, c.popUp, {0, 10, 0}));
    EXPECT_GE(took, c.seconds - kFrame) << static_cast<int>(c.type);
    // Two frames of slack for a step: ShakeBarrel3 lasts 0.2 + 0.35 + 1 = 1.55 s in 9 steps, so at
    // 30 frames a second it may take up to 1.55 + 18 / 30 = 2.15 s.
    EXPECT_LE(took, c.seconds + 2 * c.steps * kFrame) << static_cast<int>(c.type) << " " << c.popUp;
    EXPECT_NEAR(Camera().fieldOfView, 60, 0.01) << static_cast<int>(c.type);
  }
}

TEST_F(ZBKPopupVfx, AStabThatDoesNotPopPutsEverythingBack) {
  const engine::Vec3 rest = Figure()->transform().Position();
  double zoomedOut = 0;
  bool detached = false;
  manager->PlayPopupVfx(Outcome(Type::Scale, false), nullptr);
  for (int i = 0; i < 10; ++i) {
    Step();
    // The figure is away from its origin for part of the sequence, so one sighting in ten frames
    // is enough and is remembered.
    detached = detached || Figure()->Parent() != Barrel().GetPirateOriginTransform();
  }
  EXPECT_TRUE(detached);
  Run(1);
  EXPECT_EQ(Figure()->Parent(), Barrel().GetPirateOriginTransform());
  EXPECT_NEAR(Barrel().gameObject()->transform().LocalScale().x, 1, 1e-3);
  // A kinematic body is not moved by gravity or impulses, so the figure stays seated after a
  // failed stab.
  EXPECT_TRUE(manager->Pirate()->Body()->isKinematic);

  manager->PlayPopupVfx(Outcome(Type::Firework1, false), nullptr);
  for (int i = 0; i < 20; ++i) {
    Step();
    // Keeps the widest view seen, because the camera is back at 60 by the end of a sequence
    // without a pop.
    zoomedOut = std::fmax(zoomedOut, Camera().fieldOfView);
  }
  EXPECT_NEAR(zoomedOut, 90, 0.5);
  Run(1);
  EXPECT_NEAR(Camera().fieldOfView, 60, 0.01);
  const engine::Vec3 now = Figure()->transform().Position();
  EXPECT_NEAR(now.y, rest.y, 1e-4);
  EXPECT_FALSE(Logged("PlaySfx rolling_rocket"));  // nothing pops: no sound
  EXPECT_EQ(Vibrations(), 0);
}

TEST_F(ZBKPopupVfx, AnImmediatePopThrowsTheFigureUpAndLetsItLandOnTheBarrel) {
  manager->PlayPopupVfx(Outcome(Type::Immediately, true, {0, 10, 0}), nullptr);
  // Read before a frame has passed, so gravity has not yet acted and the speed is exactly impulse
  // over mass.
  EXPECT_NEAR(manager->Pirate()->Body()->velocity().y, 10 / ZBKPirate::Mass, 1e-3);
  EXPECT_TRUE(Logged("PlaySfx game_explosion2"));
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_NE(Barrel().GetPirateOriginTransform()->FindDeep("ZBKExplosion"), nullptr);
  Run(0.9);
  // The barrel's collider is off while the figure leaves and comes back between 0.9 s and 1.1 s.
  // Without the second half the figure would have nothing to land on.
  EXPECT_FALSE(BodyCollider()->Enabled());
  Run(0.2);
  EXPECT_TRUE(BodyCollider()->Enabled());
  Run(5);
  const engine::Vec3 p = Figure()->transform().Position();
  // At rest on the lid, not fallen through it.
  EXPECT_GT(p.y, 0.6f);
  EXPECT_LT(p.y, 1.2f);
  EXPECT_LT(std::fabs(manager->Pirate()->Body()->velocity().y), 0.05f);
}

TEST_F(ZBKPopupVfx, AFireworkPopsTheCameraFollowsTheFigureForFourSeconds) {
  ZBKGamePopUpData data = manager->CreateGamePopupDataRandom(1, true, Type::Firework3);
  EXPECT_EQ(data.force.y, 5);
  EXPECT_GE(data.torque.x, 50);
  EXPECT_LE(data.torque.x, 150);
  manager->PlayPopupVfx(data, nullptr);
  // The lead-up of 0.3 + 0.5 s plus three frames for the tweens that start late.
  Run(0.3 + 0.5 + 3 * kFrame);
  EXPECT_TRUE(Logged("PlaySfx rolling_rocket"));
  double highest = 0;
  // 90 frames are 3 s, which lies inside the four seconds of following.
  for (int i = 0; i < 90; ++i) {
    Step();
    const float figure = Figure()->transform().Position().y;
    EXPECT_NEAR(Camera().gameObject()->transform().Position().y, figure, 0.35f) << i;
    highest = std::fmax(highest, figure);
  }
  EXPECT_GT(highest, 2);  // an impulse of 15 up
  Run(1.5);
  const float stopped = Camera().gameObject()->transform().Position().y;
  Run(0.5);
  // By now 4.5 s have passed since the loop began, so the camera has stopped and must not move at
  // all, hence the exact comparison.
  EXPECT_EQ(Camera().gameObject()->transform().Position().y, stopped);
  EXPECT_NEAR(Camera().fieldOfView, 90, 0.5);  // a pop keeps the wide view until the reset
}

TEST_F(ZBKPopupVfx, TheOwnersDrawFollowsTheFakeProbabilityOfTheMaster) {
  // A fixed seed makes the draws below the same on each run.
  common::Util::SetRandomSeed(11);
  master->MasterData()->prob_of_effect_if_fake = 0;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(manager->CreateGamePopupDataRandom(2, false, Type::None).type, Type::Wait);
  // At 0 a stab that does not pop gets the plain wait, and at 100 it gets a real effect, so
  // neither Wait nor Immediately may be drawn.
  master->MasterData()->prob_of_effect_if_fake = 100;
  for (int i = 0; i < 20; ++i) {
    const ZBKGamePopUpData data = manager->CreateGamePopupDataRandom(2, false, Type::None);
    EXPECT_NE(data.type, Type::Wait);
    EXPECT_NE(data.type, Type::Immediately);
    EXPECT_EQ(data.user_id, 2);
  }
}

}  // namespace
}  // namespace zorbek
