/*
 * Casts rays and simulated clicks at colliders and checks which collider answers, and at what
 * distance. The first two tests query the physics world directly and change nodes or colliders
 * between queries without stepping, so a query has to see the current state. The last test goes
 * through the camera's raycaster and the event system: a screen point becomes a hit on a collider,
 * and the click then climbs from the collider's node to a handler on its parent. A UI button over
 * the same point takes the click first.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/physics3d/PhysicsTestWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::physics3d;

namespace {

struct Raycasts : ::testing::Test, PhysicsTestWorld {};

// Counts the clicks that reach its node, and which object was pressed.
struct ClickCounter : Behaviour, ui::IPointerClickHandler {
  int clicks = 0;
  GameObject* rawPressed = nullptr;
  void OnPointerClick(ui::PointerEventData& e) override {
    ++clicks;
    rawPressed = e.rawPointerPress.Get();
  }
};

}  // namespace

TEST_F(Raycasts, TheNearestEnabledColliderOnTheMaskIsHit) {
  auto* near = Box("near", {0, 0, 5}, {1, 1, 1});
  auto* far = Box("far", {0, 0, 10}, {1, 1, 1});
  auto* sphere = GameObject::Create("sphere")->AddComponent<SphereCollider>();
  sphere->transform().SetPosition({0, 0, 20});
  far->gameObject()->Layer = 3;
  const Ray ahead{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  struct Case {
    const char* what;
    std::function<void()> change;
    Collider* want;
    float distance;
  };
  // Rows run in order and their changes add up: near stays disabled from the second row on.
  // Distances are to the front surface, so a unit box centred at z 5 is met at 5 - 0.5 = 4.5.
  const Case cases[] = {
      {"the nearer of two boxes", [] {}, near, 4.5f},
      {"a disabled collider is passed", [&] { near->SetEnabled(false); }, far, 9.5f},
      {"a layer outside the mask is passed", [&] {}, sphere, 19.5f},
      {"an inactive node is passed", [&] { sphere->gameObject()->SetActive(false); }, far, 9.5f},
  };
  // Paired with the rows by index, so a new row needs a mask here too. The third clears bit 3, the
  // layer far was put on, which leaves the sphere of radius 0.5 at 20 - 0.5 = 19.5.
  int masks[] = {Physics::kAllLayers, Physics::kAllLayers, ~(1 << 3), Physics::kAllLayers};
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].change();
    bool got = physics().Raycast(ahead, hit, 100, masks[i]);
    EXPECT_EQ(got, cases[i].want != nullptr) << cases[i].what;
    EXPECT_EQ(hit.collider, cases[i].want) << cases[i].what;
    if (got) {
      EXPECT_NEAR(hit.distance, cases[i].distance, 0.05f) << cases[i].what;
    }
  }
  EXPECT_FALSE(physics().Raycast({{0, 5, 0}, {0, 0, 1}}, hit)) << "a miss";
  // The nearest collider still enabled is met at 9.5, well beyond a reach of 3.
  EXPECT_FALSE(physics().Raycast(ahead, hit, 3)) << "out of reach";
}

TEST_F(Raycasts, ABoxIsOrientedByItsNodeAndFollowsIt) {
  // A long thin box turned 90 degrees about y lies across the ray.
  auto* plank = Box("plank", {0, 0, 5}, {4, 0.2f, 0.2f});
  RaycastHit hit;
  // The plank spans x from -2 to 2, so a ray at x 1.5 meets it until the turn leaves it only 0.1
  // wide on each side.
  EXPECT_TRUE(physics().Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
  plank->transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(physics().Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit));
  ASSERT_TRUE(physics().Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  // After the turn its length runs along z from 5 - 2 = 3 to 7, and once it is moved to z 8 the
  // near end is at 6.
  EXPECT_NEAR(hit.distance, 3, 0.05f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  plank->transform().SetPosition({0, 0, 8});
  ASSERT_TRUE(physics().Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 6, 0.05f);
  // A child collider of a scaled parent grows with it.
  GameObject* parent = GameObject::Create("scaled");
  parent->transform().SetLocalScale({3, 3, 3});
  auto* small = Box("small", {0, 10, 5}, {1, 1, 1}, parent);
  // Scaled by 3 the half width is 1.5, which reaches x 1.2; unscaled it would end at 0.5.
  EXPECT_TRUE(physics().Raycast({{1.2f, 10, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, small);
}

TEST_F(Raycasts, ClicksGoToTheColliderUnlessAButtonIsOverIt) {
  Screen::SetSize(1080, 1920);
  GameObject* camObj = GameObject::Create("camera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->orthographic = false;
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<PhysicsRaycaster>();
  GameObject* model = GameObject::Create("model");
  auto* counter = model->AddComponent<ClickCounter>();
  // The collider sits on a child of the node with the counter, so a click is counted only if it
  // bubbles up.
  auto* hole = Box("hole", {0, 0, 0}, {2, 2, 2}, model);

  auto& events = ui::EventSystem::Of(world);
  const Vec2 centre = cam->WorldToScreenPoint({0, 0, 0});
  events.SimulateClick(centre);
  EXPECT_EQ(counter->clicks, 1);  // bubbled up from the collider's node
  // Bubbling does not change what was pressed: the handler on the parent still sees the child.
  EXPECT_EQ(counter->rawPressed, hole->gameObject());
  events.SimulateClick({50, 50});
  EXPECT_EQ(counter->clicks, 1);  // nothing there

  GameObject* canvas = GameObject::Create("canvas");
  ui::RectTransform::Ensure(canvas);
  canvas->AddComponent<ui::Canvas>();
  GameObject* b = GameObject::Create("button", canvas);
  ui::RectTransform::Ensure(b)->SetSizeDelta({200, 200});
  b->AddComponent<ui::Image>();
  auto* button = b->AddComponent<ui::Button>();
  int buttonClicks = 0;
  auto c = button->onClick.Connect([&] { ++buttonClicks; });
  events.SimulateClick(centre);
  EXPECT_EQ(buttonClicks, 1);
  // The button has taken the click at the same pixel, so the model's count stays where it was.
  EXPECT_EQ(counter->clicks, 1);
  // The button has to go first. While it covers the point, an unchanged count would say nothing
  // about the disabled collider.
  b->SetActive(false);
  hole->SetEnabled(false);
  events.SimulateClick(centre);
  EXPECT_EQ(counter->clicks, 1);  // a disabled collider takes no clicks
}
