#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene3d/MeshBuilder.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ScenePass.h"

using namespace engine;
using namespace engine::scene3d;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

struct Pass3D : ::testing::Test {
  ManualClock clock;
  World world{clock, "pass3d"};
  World::Scope scope{world};
  render::HeadlessRenderer renderer{100, 100};
  render::Camera* camera = nullptr;

  void SetUp() override {
    Screen::SetSize(100, 100);
    GameObject* g = GameObject::Create("camera");
    camera = g->AddComponent<render::Camera>();
    camera->orthographic = false;
    camera->backgroundColor = kBlue;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 50;
  }
  MeshRenderer* Box(Vec3 at, Vec3 size, Color c) {
    return MeshRenderer::CreatePart(nullptr, "box", MeshBuilder::Box(size), Material::Unlit(c), at);
  }
  Color Centre() { return renderer.Render(world)->GetPixel(50, 50); }
};

}  // namespace

TEST_F(Pass3D, RenderersShowOnlyWhenEnabledOnTheCamerasLayersAndBetweenItsPlanes) {
  MeshRenderer* box = Box({0, 0, 5}, {1, 1, 1}, kRed);
  EXPECT_EQ(Centre(), kRed);
  box->SetEnabled(false);
  EXPECT_EQ(Centre(), kBlue);
  box->SetEnabled(true);
  box->gameObject()->Layer = 6;
  camera->cullingMask = ~(1 << 6);
  EXPECT_EQ(Centre(), kBlue);
  camera->cullingMask = ~0;
  box->transform().SetPosition({0, 0, 60});  // beyond the far plane
  EXPECT_EQ(Centre(), kBlue);
  box->transform().SetPosition({0, 0, -5});  // behind the camera
  EXPECT_EQ(Centre(), kBlue);
}

TEST_F(Pass3D, BackFacesAreCulledAndFacesCrossingTheNearPlaneAreCut) {
  // From inside a box every face is seen from its back.
  Box({0, 0, 0}, {4, 4, 4}, kRed);
  EXPECT_EQ(Centre(), kBlue);
  EXPECT_EQ(ScenePass::Of(world).LastTriangleCount(), 0u);
  // A floor under the camera running from behind it to far ahead: its near end is cut.
  Box({0, -1.5f, 0}, {40, 1, 40}, kRed)->SetMaterial(Material::Unlit(Color(0, 1, 0, 1)));
  auto pic = renderer.Render(world);
  EXPECT_EQ(pic->GetPixel(50, 95), Color(0, 1, 0, 1));  // the bottom row: the floor
  EXPECT_EQ(pic->GetPixel(50, 5), kBlue);               // the top: the sky
}

TEST_F(Pass3D, APerspectiveCameraDrawsIntoItsTargetTexture) {
  Box({0, 0, 5}, {1, 1, 1}, kRed);
  camera->targetTexture = std::make_shared<render::Texture>(32, 64);
  EXPECT_EQ(Centre(), Color::Black());  // no camera left on the screen
  ASSERT_TRUE(renderer.RenderCamera(world, *camera));
  EXPECT_EQ(camera->targetTexture->GetPixel(16, 32), kRed);
  EXPECT_EQ(camera->targetTexture->GetPixel(1, 1), kBlue);
}
