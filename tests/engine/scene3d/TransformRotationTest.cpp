/*
 * Checks that rotations agree across their forms and survive changes of hierarchy and animation.
 * Euler angles, quaternions and matrices are compared with each other first, and the later tests
 * build on that with nodes: world rotation is composed from parent to child, a node moves to
 * another parent without moving in the world, and a tween turns a node across the 360 degree wrap.
 * Angles worked out from a quaternion read back from 0 up to 360, while angles set on a node are
 * kept as given.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Rotations : ::testing::Test {
  ManualClock clock;
  World world{clock, "rotations"};
  World::Scope scope{world};
  void Step(double seconds) {
    clock.Advance(seconds);
    world.Frame();
  }
};

::testing::AssertionResult NearVec(Vec3 a, Vec3 b, float tol = 1e-3f) {
  // Measures the length of the difference, so the tolerance covers the whole vector and not each
  // axis.
  if ((a - b).Length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

TEST(Quat, EulerMatchesTheMatrixOrderAndReadsBackInZeroTo360) {
  const Vec3 cases[] = {{15, 0, 0}, {0, 90, 0}, {30, 45, 60}, {-20, 200, 10}, {0, 0, -90}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    // One matrix is built straight from the angles and one through the quaternion, so a different
    // axis order in either would show.
    Mat4 byEuler = Mat4::TRS({}, e, Vec3::One()), byQuat = Mat4::TRS({}, q, Vec3::One());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(byEuler.m[i], byQuat.m[i], 1e-5f);
    Vec3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0);
      EXPECT_LT(a, 360);
    }
    // Compares the rotations, not the angles: -20 reads back as 340, and different triples can
    // describe the same turn.
    EXPECT_LT(Quat::Angle(Quat::Euler(back), q), 1e-2f);
  }
  // The frame: +90 about y turns forward (+z) to the right (+x); +15 about x tips it down.
  EXPECT_TRUE(NearVec(Quat::Euler({0, 90, 0}) * Vec3{0, 0, 1}, {1, 0, 0}));
  EXPECT_LT((Quat::Euler({15, 0, 0}) * Vec3{0, 0, 1}).y, 0);
  EXPECT_TRUE(NearVec(Quat::LookRotation({1, 0, 0}) * Vec3{0, 0, 1}, {1, 0, 0}));
}

TEST_F(Rotations, WorldRotationComposesUpTheHierarchyAndItsSetterKeepsTheParent) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  child->transform().SetLocalEulerAngles({30, 0, 0});
  EXPECT_LT(
      Quat::Angle(child->transform().Rotation(), Quat::Euler({0, 90, 0}) * Quat::Euler({30, 0, 0})),
      1e-2f);
  // Sets a world rotation under a parent turned by 90, so the local yaw becomes 45 - 90 = -45,
  // which reads back as 315.
  child->transform().SetRotation(Quat::Euler({0, 45, 0}));
  EXPECT_TRUE(NearVec(child->transform().LocalEulerAngles(), {0, 315, 0}));
  EXPECT_TRUE(NearVec(child->transform().Forward(), Quat::Euler({0, 45, 0}) * Vec3{0, 0, 1}));
  // 2D users keep the angles they set, as they set them.
  child->transform().SetLocalEulerAngles({0, 0, 450});
  // Not wrapped to 90: setting angles stores them as they are, without a trip through the
  // quaternion.
  EXPECT_EQ(child->transform().LocalEulerAngles(), (Vec3{0, 0, 450}));
}

TEST_F(Rotations, ReparentingUnderRotatedScaledParentsKeepsTheWorldPose) {
  struct Case {
    Vec3 fromEuler, fromScale, toEuler, toScale, childEuler;
  };
  // In the last row the child's x axis lies along the new parent's z, scaled by 4, and its z along
  // x, scaled by 2. To keep its world scale of (1, 2, 1) its local scale has to become (0.25, 2,
  // 0.5).
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, {0, 90, 0}, {2, 2, 2}, {5, 15, 25}},
      {{10, 20, 30}, {0.5f, 0.5f, 0.5f}, {-40, 75, 5}, {3, 3, 3}, {5, 15, 25}},
      // Non-uniform scales keep the pose where the axes stay aligned.
      {{0, 180, 0}, {1, 2, 1}, {0, 0, 0}, {2, 1, 4}, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    GameObject* from = GameObject::Create("from");
    from->transform().SetPosition({1, 2, 3});
    from->transform().SetLocalEulerAngles(c.fromEuler);
    from->transform().SetLocalScale(c.fromScale);
    GameObject* to = GameObject::Create("to");
    to->transform().SetPosition({-2, 0, 5});
    to->transform().SetLocalEulerAngles(c.toEuler);
    to->transform().SetLocalScale(c.toScale);
    GameObject* g = GameObject::Create("g", from);
    // In the first row this puts g at (1.5, 1, 5) in the world. Under the new parent, turned by 90
    // and scaled by 2, the same place is (0, 0.5, 1.75) locally.
    g->transform().SetLocalPosition({0.5f, -1, 2});
    g->transform().SetLocalEulerAngles(c.childEuler);
    const Mat4 before = g->transform().LocalToWorld();
    g->SetParent(to, true);
    ASSERT_EQ(g->Parent(), to);
    const Mat4 after = g->transform().LocalToWorld();
    // Comparing whole matrices covers position, rotation and scale at once.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(before.m[i], after.m[i], 2e-3f) << i;
    Destroy(from);
    Destroy(to);
    Step(0.01);
  }
  // The plain form keeps the local values, as before.
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({5, 0, 0});
  GameObject* b = GameObject::Create("b");
  b->transform().SetLocalPosition({1, 0, 0});
  // The world position does change here, from (1, 0, 0) to (6, 0, 0).
  b->SetParent(a);
  EXPECT_EQ(b->transform().LocalPosition(), (Vec3{1, 0, 0}));
}

TEST_F(Rotations, AYawTweenFrom350To10TurnsTwentyDegreesTheShortWay) {
  GameObject* g = GameObject::Create("barrel");
  g->transform().SetLocalEulerAngles({0, 350, 0});
  Tween::LocalRotateShortest(g, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Step(0.01);  // the tween starts on the next frame
  float previous = 350;
  float turned = 0;
  // Forty frames last 1.33 s, longer than the 1 s tween, so the end is reached and the last frames
  // must add nothing.
  for (int i = 0; i < 40; ++i) {
    Step(1.0 / 30);
    float yaw = g->transform().LocalEulerAngles().y;
    // Takes the step across the wrap: from 359.8 to 0.4 is +0.6, not -359.4. At 20 degrees a
    // second a frame turns about 0.67.
    float d = DeltaAngle(previous, yaw);
    EXPECT_GE(d, -1e-3f);
    EXPECT_LE(d, 1.5f);  // never the long way round
    turned += d;
    previous = yaw;
  }
  // The sum tells the direction, which the final angle cannot: the long way round would also end
  // at 10, but after -340.
  EXPECT_NEAR(turned, 20, 0.05f);
  EXPECT_NEAR(g->transform().LocalEulerAngles().y, 10, 0.05f);
}
