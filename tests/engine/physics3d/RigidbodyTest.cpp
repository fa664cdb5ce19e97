/*
 * Runs rigid bodies through whole simulated frames and compares their motion with values worked
 * out from mechanics. A test builds static boxes and bodies, sets flags or impulses, advances the
 * world with Step and then reads pose and velocity back from the node and the body. Thirty default
 * steps make one second. Impulses show in the velocity at once, without a step, while contacts
 * reach the handlers through stepping. Flags such as gravity, kinematic or trigger are set before
 * the step that should obey them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics3d/ICollisionHandler.h"
#include "engine/physics3d/PhysicsTestWorld.h"

using namespace engine;
using namespace engine::physics3d;

namespace {

struct Bodies : ::testing::Test, PhysicsTestWorld {};

// Records the other collider of each contact in order of arrival, with solid contacts and triggers
// kept apart so that a sensor cannot pass for a collision.
struct ContactLog : Behaviour, ICollisionHandler {
  std::vector<Collider*> began;
  std::vector<Collider*> triggers;
  void OnCollisionEnter(const Collision& c) override { began.push_back(c.collider); }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

}  // namespace

TEST_F(Bodies, ImpulsesChangeVelocityByJOverMAndSpinByTheInverseInertia) {
  auto* body = Body("crate", {0, 0, 0}, 2, {1, 2, 3});
  body->useGravity = false;
  // Velocity changes by impulse over mass: (4, 0, -2) / 2 gives (2, 0, -1), read back before any
  // step.
  body->AddForce({4, 0, -2}, ForceMode::Impulse);
  Vec3 v = body->velocity();
  EXPECT_NEAR(v.x, 2, 1e-4f);
  EXPECT_NEAR(v.z, -1, 1e-4f);
  // A box's moments: m / 12 (b^2 + c^2) and so on (Bullet adds a small margin).
  Vec3 inertia = body->inertiaTensor();
  // For mass 2 and sides 1, 2, 3 this is 2 / 12 * 13, about 2.17, about x, and 2 / 12 * 10, about
  // 1.67, about y.
  EXPECT_NEAR(inertia.x, 2.0f / 12 * (4 + 9), 0.1f);
  EXPECT_NEAR(inertia.y, 2.0f / 12 * (1 + 9), 0.1f);
  body->AddTorque({0, 3, 0}, ForceMode::Impulse);
  // Divides by the inertia the body reports rather than the ideal one, so the margin does not
  // matter and the tolerance can be tight.
  EXPECT_NEAR(body->angularVelocity().y, 3 / inertia.y, 1e-4f);
  EXPECT_NEAR(body->angularVelocity().x, 0, 1e-5f);
  // No gravity, no drag: it keeps going.
  Step(30);
  EXPECT_NEAR(body->transform().Position().x, 2, 0.01f);
}

TEST_F(Bodies, OneSecondOfFreeFallDropsAboutFourPointNineMetres) {
  auto* body = Body("stone", {0, 100, 0});
  Step(30);
  // Half of 9.81 after one second is 4.905. The tolerance leaves room for integrating in steps:
  // fifty steps of 0.02 s that update the speed first would give about 5.003.
  EXPECT_NEAR(100 - body->transform().Position().y, 4.905f, 0.1f);
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.05f);
  body->useGravity = false;
  float y = body->transform().Position().y;
  // Turning gravity off does not stop the body. Without this it would go on falling at 9.81.
  body->SetVelocity({});
  Step(10);
  EXPECT_NEAR(body->transform().Position().y, y, 1e-4f);
}

TEST_F(Bodies, ABoxComesToRestOnAStaticBox) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* crate = Body("crate", {0, 3, 0});
  Step(150);
  // The floor's top is at -0.5 + 0.5 = 0, so a crate of side 1 rests with its centre at 0.5.
  EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
  EXPECT_LT(crate->velocity().Length(), 0.05f);
}

TEST_F(Bodies, AKinematicBodyFollowsItsNodeIgnoresImpulsesAndStartsAtRestWhenReleased) {
  auto* body = Body("figure", {0, 2, 0});
  body->isKinematic = true;
  Step(10);
  EXPECT_NEAR(body->transform().Position().y, 2, 1e-5f);  // no fall
  // A kinematic body drops the impulse instead of saving it up: the speed checked after the
  // release shows no trace of it.
  body->AddForce({0, 10, 0}, ForceMode::Impulse);
  Step(5);
  EXPECT_NEAR(body->transform().Position().y, 2, 1e-5f);
  body->transform().SetPosition({3, 4, 0});
  Step(1);
  body->transform().SetPosition({3, 6, 0});  // carried fast: it must not keep that speed
  Step(1);
  // The last carry was 2 units in one thirtieth of a second, or 60 a second. That speed must not
  // survive the release.
  body->isKinematic = false;
  Step(1);
  Vec3 v = body->velocity();
  EXPECT_NEAR(v.x, 0, 1e-4f);
  EXPECT_LE(v.y, 0);  // one or two fixed steps of fall from rest
  // Two fixed steps of 0.02 s add about 0.39 of downward speed, which fits within this bound.
  EXPECT_GT(v.y, -0.5f);
  EXPECT_NEAR(body->transform().Position().x, 3, 1e-4f);
  body->AddForce({0, 10, 0}, ForceMode::Impulse);
  EXPECT_GT(body->velocity().y, 9);
}

TEST_F(Bodies, ABodyThatStartsKinematicMovesOnceReleased) {
  auto* body = Body("figure", {0, 2, 0});
  body->isKinematic = true;
  Step(3);
  body->isKinematic = false;
  // No step runs between the release and the impulse, so the body has to be dynamic as soon as the
  // flag is cleared, not from the next step on.
  body->AddForce({0, 10, 0}, ForceMode::Impulse);
  Step(3);
  EXPECT_GT(body->transform().Position().y, 2.5f);
  EXPECT_LT(body->velocity().y, 10);  // falling back under gravity
}

TEST_F(Bodies, ADisabledColliderLetsABodyThrough) {
  auto* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* crate = Body("crate", {0, 1, 0});
  floor->SetEnabled(false);
  Step(60);
  // Two seconds of free fall cover nearly 20 metres, so the crate is far below where the floor
  // would have held it.
  EXPECT_LT(crate->transform().Position().y, -5);
  floor->SetEnabled(true);  // a body stuck inside again is the game's business: no crash
  Step(2);
}

TEST_F(Bodies, OneSecondAtThirtyOrSixtyFramesASecondEndsInTheSamePose) {
  Vec3 ends[2];
  Quat turns[2];
  for (int run = 0; run < 2; ++run) {
    // Each run gets a world of its own, so nothing carries over. The body dies with that world,
    // which is why its pose is copied out at the end of the loop.
    PhysicsTestWorld w;
    w.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* body = w.Body("crate", {0, 2, 0});
    // The tilt and the spin make the crate land on a corner and tumble, where a small difference
    // in stepping would grow into a different pose.
    body->transform().SetLocalEulerAngles({20, 30, 10});
    body->AddForce({1, 3, 0.5f}, ForceMode::Impulse);
    body->AddTorque({0.5f, 1, 0}, ForceMode::Impulse);
    if (run == 0)
      w.Step(30, 1.0 / 30);
    else
      w.Step(60, 1.0 / 60);
    ends[run] = body->transform().Position();
    turns[run] = body->transform().Rotation();
  }
  EXPECT_LT((ends[0] - ends[1]).Length(), 1e-4f);
  EXPECT_LT(Quat::Angle(turns[0], turns[1]), 1e-2f);
}

TEST_F(Bodies, ContactsThatBeginAreDeliveredAfterTheStepOnce) {
  auto* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->gameObject()->AddComponent<ContactLog>();
  auto* crate = Body("crate", {0, 1, 0});
  auto* crateLog = crate->gameObject()->AddComponent<ContactLog>();
  // The sensor spans x from 2.5 to 3.5 and the crate ends at 0.5, so they cannot touch until the
  // crate is pushed.
  auto* sensor = Box("sensor", {3, 0.5f, 0}, {1, 1, 1});
  sensor->isTrigger = true;
  Step(40);
  // One entry after forty steps, though the contact lasts: a begin is reported when touching
  // starts, not for each step it goes on.
  ASSERT_EQ(crateLog->began.size(), 1u);
  EXPECT_EQ(crateLog->began[0], floor);
  ASSERT_EQ(floorLog->began.size(), 1u);
  EXPECT_EQ(floorLog->began[0], crate->GetComponent<Collider>());
  crate->SetVelocity({6, 0, 0});
  Step(20);
  ASSERT_EQ(crateLog->triggers.size(), 1u);
  EXPECT_EQ(crateLog->triggers[0], sensor);
  EXPECT_EQ(crateLog->began.size(), 1u);  // still on the floor: no second begin
}

TEST_F(Bodies, AxisLocksKeepAFrozenCoordinateAndDragSlowsABody) {
  auto* tank = Body("tank", {0, 1, 0});
  tank->constraints = FreezePositionY | FreezeRotationX | FreezeRotationZ;
  tank->AddForce({2, 5, 0}, ForceMode::Impulse);
  // Turns it about all three axes, so the two locked ones are really tested and y shows that the
  // free one still moves.
  tank->AddTorque({3, 1, 3}, ForceMode::Impulse);
  Step(30);
  EXPECT_NEAR(tank->transform().Position().y, 1, 1e-4f);
  EXPECT_GT(tank->transform().Position().x, 1.5f);
  Vec3 e = tank->transform().EulerAngles();
  // Angles can read back just below 360 for a tiny negative turn. DeltaAngle makes 359.999 count
  // as -0.001.
  EXPECT_NEAR(DeltaAngle(0, e.x), 0, 0.01f);
  EXPECT_NEAR(DeltaAngle(0, e.z), 0, 0.01f);
  EXPECT_GT(std::fabs(DeltaAngle(0, e.y)), 1);

  auto* slow = Body("slow", {0, 50, 0});
  slow->useGravity = false;
  // With 50 steps a second the factor is 1.02^50, about 2.69, so some 3.7 of the 10 is left.
  slow->drag = 1;
  slow->SetVelocity({10, 0, 0});
  Step(30);
  // About 1 / (1 + 0.02)^50 of the speed is left after a second.
  EXPECT_NEAR(slow->velocity().x, 10 / std::pow(1.02f, 50), 0.2f);
}
