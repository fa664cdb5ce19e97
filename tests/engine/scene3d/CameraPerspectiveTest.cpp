/*
 * Checks the camera's mapping between world points and screen pixels in both directions. A fixture
 * sets up a tilted perspective camera on a 1080 by 1920 screen; tests project points to pixels,
 * send pixels back as rays, and compare with an orthographic camera. The last test covers a
 * component that works out a field of view from the screen's aspect. The screen size is shared
 * state that the results depend on, so it is set before they are read.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "frame/scenes/CameraFixFOV.h"

using namespace engine;
using engine::render::Camera;

namespace {

struct PerspectiveCamera : ::testing::Test {
  ManualClock clock;
  World world{clock, "camera3d"};
  World::Scope scope{world};
  Camera* camera = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    GameObject* g = GameObject::Create("Camera");
    camera = g->AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;
    g->transform().SetPosition({0, 1, -4});
    g->transform().SetLocalEulerAngles({15, 0, 0});
  }
};

}  // namespace

TEST_F(PerspectiveCamera, WorldPointsLandOnTheirPixelsAtTenEightyByNineteenTwenty) {
  // Pixels worked out by hand: the camera looks along (0, -sin 15, cos 15).
  struct Case {
    Vec3 world;
    Vec2 pixel;
    float depth;
  };
  // First row: from the camera at (0, 1, -4) the origin is cos 15 * 4 + sin 15 = 4.1225 ahead and
  // 0.0694 up. The 60 degrees are vertical, so the focal length is 960 / tan 30 = 1662.8 pixels,
  // and y is 960 + 1662.8 * 0.0694 / 4.1225 = 987.97.
  const Case cases[] = {{{0, 0, 0}, {540, 987.97f}, 4.1225f},
                        {{1, 0, 0}, {943.34f, 987.97f}, 4.1225f},
                        {{0, 1, 0}, {540, 1405.54f}, 3.8637f},
                        {{-1, -1, 1}, {229.04f, 761.69f}, 5.3473f},
                        {{0.5f, 2, 3}, {667.85f, 1670.26f}, 6.5027f}};
  for (const Case& c : cases) {
    Vec2 p = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.pixel.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(p.y, c.pixel.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(camera->ViewDepth(c.world), c.depth, 1e-3f);
  }
}

TEST_F(PerspectiveCamera, TheRayThroughAProjectedPixelMeetsItsPoint) {
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-2, 3, 10}, {0.1f, 0.9f, -3}};
  for (Vec3 p : points) {
    Ray r = camera->ScreenPointToRay(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(r.direction.Length(), 1, 1e-5f);
    // The nearest point on the ray's line to p. Measuring along the ray with a dot product needs
    // the unit length checked just above.
    Vec3 along = r.origin + r.direction * Vec3::Dot(p - r.origin, r.direction);
    EXPECT_LT((along - p).Length(), 1e-3f) << p.x << "," << p.y << "," << p.z;
  }
  // The centre of the screen looks straight ahead.
  Ray centre = camera->ScreenPointToRay({540, 960});
  EXPECT_LT((centre.direction - camera->transform().Forward()).Length(), 1e-5f);
}

TEST_F(PerspectiveCamera, OrthographicStaysTheDefaultAndIgnoresTheNewFields) {
  GameObject* g = GameObject::Create("Ortho");
  auto* ortho = g->AddComponent<Camera>();
  EXPECT_TRUE(ortho->orthographic);
  // The size is half the screen's height in units: 1920 / 2 = 960.
  ortho->orthographicSize = 960;  // one unit a pixel
  // Offsets from the screen centre (540, 960) carry over directly, and the depth of 5 plays no
  // part.
  EXPECT_EQ(ortho->WorldToScreenPoint({10, 20, 5}), (Vec2{550, 980}));
  Ray r = ortho->ScreenPointToRay({550, 980});
  // The ray starts at the camera's own z, not at the depth of the point that was projected.
  EXPECT_EQ(r.origin, (Vec3{10, 20, 0}));
  EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST_F(PerspectiveCamera, CameraFixFovDividesByTheAspectAndScalesByTheRatio) {
  auto* fix = camera->gameObject()->AddComponent<CameraFixFOV>();
  fix->_fieldOfView = 60;
  fix->_ratio = 0.5f;
  clock.Advance(1.0 / 30);
  world.Frame();  // Start binds the camera
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1080, 1920}, Case{1080, 2340}, Case{1536, 2048}}) {
    // No frame runs between this and the calls, so the calculation has to read the current size.
    // For 1080 by 1920 the aspect is 0.5625, and 60 / 0.5625 * 0.5 gives 53.33.
    Screen::SetSize(c.w, c.h);
    float aspect = static_cast<float>(c.w) / c.h;
    EXPECT_NEAR(fix->CalcFieldOfView(60), 60 / aspect * 0.5f, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(fix->CalcFieldOfView(90), 90 / aspect * 0.5f, 1e-3f);
  }
}
