/*
 * Runs a ParticleSystem in frames of 0.1 seconds through a Driver and checks how a burst moves,
 * fades and ends, and how looping is stopped. The fixture fixes the speed, lifetime and direction
 * so that positions can be predicted. The first Step starts the system, so a test can still change
 * its settings before that.
 */
#include <gtest/gtest.h>

#include "UiTestCanvas.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct UiParticles : ::testing::Test {
  Driver driver;
  // The world belongs to the driver, so the driver has to be declared first and outlive this
  // reference and the scope.
  World& world = driver.AddWorld("particles");
  World::Scope scope{world};
  ParticleSystem* ps = nullptr;

  void SetUp() override {
    driver.SetFrameInterval(0.1);
    GameObject* canvas = MakeTestCanvas();
    GameObject* go = GameObject::Create("burst", canvas);
    RectTransform::Ensure(go);
    World::BuildScope build(world);
    ps = go->AddComponent<ParticleSystem>();
    ps->count = 12;
    // Equal minimum and maximum leave no random range, and with no spread all the particles go
    // straight up.
    ps->startLifetimeMin = ps->startLifetimeMax = 1;
    ps->startSpeedMin = ps->startSpeedMax = 100;
    ps->direction = 90;
    ps->spread = 0;
    ps->gravity = {0, -100};
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {1, 0, 0, 0};
  }
};

}  // namespace

TEST_F(UiParticles, ABurstFliesFallsFadesAndEnds) {
  driver.Step();  // starts: plays on awake
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  driver.Advance(0.4);
  const auto& v = ps->Mesh().vertices();
  ASSERT_EQ(v.size(), 12u * 4);
  // Straight up at 100 with gravity 100: the centre is near 100 t - 50 t^2 after t seconds.
  float centreY = (v[0].position.y + v[1].position.y) / 2;
  EXPECT_GT(centreY, 20);
  EXPECT_LT(centreY, 45);
  EXPECT_LT(v[0].color.a, 1);
  EXPECT_LT(v[0].color.g, 1);
  // 0.4 + 0.7 seconds is past the lifetime of 1, so a system that does not loop has to end by
  // itself.
  driver.Advance(0.7);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  render::DrawList list;
  Canvas::BuildDrawList(world, {1080, 1920}, list);
  EXPECT_EQ(list.TriangleCount(), 0u);
}

TEST_F(UiParticles, LoopingBurstsRepeatUntilStopped) {
  ps->playOnAwake = false;
  ps->loop = true;
  ps->duration = 0.5f;
  // Particles die 0.2 seconds before the next burst is due. The system has to count as playing
  // through such gaps too.
  ps->startLifetimeMin = ps->startLifetimeMax = 0.3f;
  driver.Step();
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  driver.Advance(2);
  EXPECT_TRUE(ps->IsPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  // A plain Stop ends playing at once, and half a second outlasts any particle still alive.
  driver.Advance(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  // Passing true must leave no particles immediately, without a step in which they could run out.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}
