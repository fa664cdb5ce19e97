/*
 * Plays particle bursts frame by frame and looks at them both as quads and as drawn pixels. The
 * fields are set before the first frame, and that frame emits the particles. One test follows a
 * burst through its life under a parent that moves; the other compares two bursts with the same
 * seed and then renders them. World time comes from a manual clock, so the ages are exact.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene3d/ParticleBurst.h"
#include "engine/scene3d/ScenePass.h"

using namespace engine;
using namespace engine::scene3d;

namespace {
struct Bursts : ::testing::Test {
  ManualClock clock;
  World world{clock, "bursts"};
  World::Scope scope{world};
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame, so the frame sees the new time.
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
};
}  // namespace

TEST_F(Bursts, ABurstUnderAMovingParentFollowsItAndFreesItself) {
  GameObject* figure = GameObject::Create("figure");
  GameObject* fx = GameObject::Create("ZBKExplosion", figure);
  auto* burst = fx->AddComponent<ParticleBurst>();
  burst->count = 12;
  // Equal limits leave nothing to chance, so the life and height of the particles can be
  // predicted.
  burst->lifetimeMin = burst->lifetimeMax = 0.5f;
  burst->gravity = 0;
  burst->speedMin = burst->speedMax = 1;
  burst->coneAngle = 0;  // straight up
  burst->seed = 7;
  Step();
  ASSERT_EQ(burst->ParticleCount(), 12);
  Step(5);
  // No frame runs between the move and the reading, so the quads must be placed from the parent's
  // current position. After five more frames at speed 1 they are at least 5 / 30, about 0.17, up.
  figure->transform().SetPosition({10, 0, 0});
  for (const auto& q : burst->Quads()) {
    EXPECT_NEAR(q.position.x, 10, 1e-4f);  // carried along with the parent
    EXPECT_GT(q.position.y, 0.1f);
    EXPECT_LT(q.color.a, 1);  // fading out over its life
  }
  // A raw pointer could not tell that the node is gone; this reference tests false once it is.
  Ref<GameObject> alive(fx);
  // That makes 21 frames, or 0.7 s, past the life of 0.5 s.
  Step(15);
  EXPECT_FALSE(alive);  // its node went after the last particle
  EXPECT_TRUE(figure->ActiveInHierarchy());
}

TEST_F(Bursts, TheSameSeedScattersTheSameWayAndParticlesDrawInThe3DPass) {
  Screen::SetSize(200, 200);
  GameObject* cam = GameObject::Create("camera");
  auto* camera = cam->AddComponent<render::Camera>();
  camera->orthographic = false;
  camera->backgroundColor = Color::Black();
  cam->transform().SetPosition({0, 0, -5});
  ParticleBurst* bursts[2];
  for (auto*& b : bursts) {
    b = GameObject::Create("burst")->AddComponent<ParticleBurst>();
    b->seed = 42;
    b->size = 0.5f;
    b->startColor = b->endColor = Color(1, 1, 0, 1);
  }
  Step(3);
  ASSERT_EQ(bursts[0]->Quads().size(), bursts[1]->Quads().size());
  auto a = bursts[0]->Quads();
  auto b = bursts[1]->Quads();
  // Compared for equality without a tolerance: the same seed must give the same numbers, not just
  // similar ones.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  render::HeadlessRenderer r(200, 200);
  auto pic = r.Render(world);
  int yellow = 0;
  // Red is high and blue low only where a particle covers the black background.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (pic->GetPixel(x, y).r > 0.9f && pic->GetPixel(x, y).b < 0.1f) ++yellow;
  EXPECT_GT(yellow, 100);
  // Two triangles a quad and two bursts: 10 quads each would make 40. The bursts overlap
  // completely, yet both are counted. The count belongs to the last render, so it is read after
  // it.
  EXPECT_EQ(ScenePass::Of(world).LastTriangleCount(), a.size() * 2 * 2);
}
