/*
 * Builds a fixed stage from generated meshes and a generated texture, so that tests know what lies
 * at a given spot. The background camera comes first, the perspective camera draws over its
 * picture without clearing the colour, and the button sits on a canvas with no camera. Parts of
 * the barrel are placed in its local space, and the points offered to tests are then converted to
 * world space through its transform. Build needs a current world and fills the pointers, which are
 * null until then.
 */
#include "Barrel3DScene.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshBuilder.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::scene3d;

namespace {
// Without a camera the canvas keeps its default render mode, which the overlay relies on.
ui::RectTransform* FullScreenCanvas(const char* name, render::Camera* camera) {
  GameObject* c = GameObject::Create(name);
  auto* rt = ui::RectTransform::Ensure(c);
  auto* canvas = c->AddComponent<ui::Canvas>();
  if (camera) {
    canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
  }
  return rt;
}
}  // namespace

void Barrel3DScene::Build() {
  Screen::SetSize(kWidth, kHeight);

  GameObject* bg = GameObject::Create("BackgroundCamera");
  background = bg->AddComponent<render::Camera>();
  background->depth = -1;
  // This mask is 2 and the 3D camera's is 1; they share no bit, so no layer is drawn by both
  // cameras.
  background->cullingMask = 1 << 1;
  auto picture = std::make_shared<render::Texture>(64, 64);
  // Makes a checkerboard of 8-pixel squares: pixel (0, 0) gives 0 and the lighter green, pixel (8,
  // 0) gives 1 and kBackground.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      picture->SetPixel(x, y, (x / 8 + y / 8) % 2 ? kBackground : Color(0.15f, 0.65f, 0.3f, 1));
  // Point filtering keeps the squares' edges hard when the picture is stretched, so no blended
  // colours appear.
  picture->SetFilter(render::FilterMode::Point);
  ui::RectTransform* bgCanvas = FullScreenCanvas("BackgroundCanvas", background);
  GameObject* pic = GameObject::Create("Picture", bgCanvas->gameObject());
  auto* picRect = ui::RectTransform::Ensure(pic);
  // Anchors in opposite corners and a size delta of 0 make the picture fill its canvas at whatever
  // size that has.
  picRect->SetAnchors({0, 0}, {1, 1});
  picRect->SetSizeDelta({0, 0});
  pic->AddComponent<ui::RawImage>()->SetTexture(picture);

  GameObject* cam = GameObject::Create("Camera3D");
  camera = cam->AddComponent<render::Camera>();
  camera->orthographic = false;
  camera->clearColor = false;
  camera->fieldOfView = 60;
  camera->cullingMask = 1 << 0;
  cam->transform().SetPosition({0, 1, -4});
  cam->transform().SetLocalEulerAngles({15, 0, 0});
  cam->AddComponent<physics3d::PhysicsRaycaster>();

  GameObject* light = GameObject::Create("Light");
  light->transform().SetLocalEulerAngles({50, -30, 0});
  light->AddComponent<Light>();

  barrel = GameObject::Create("Barrel");
  barrel->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  auto wood = Material::Lit(kBarrel);
  // The profile lists radius and height from the bottom up. It starts and ends at radius 0, which
  // closes both ends.
  MeshRenderer::CreatePart(
      barrel, "barrel_body",
      MeshBuilder::Lathe(
          {{0, -1}, {0.8f, -1}, {0.95f, -0.5f}, {1, 0}, {0.95f, 0.5f}, {0.8f, 1}, {0, 1}}, 24),
      wood);
  // The collider is a straight cylinder as wide as the belly, so at the lids, where the mesh has
  // radius 0.8, it stands out by 0.2. Its sizes are in barrel units: the scale makes the radius
  // 0.6 in the world.
  auto* body = barrel->AddComponent<physics3d::CylinderCollider>();
  body->radius = 1;
  body->height = 2;

  // A hole in the wall 40 degrees right of the front, and the sword through it.
  const float a = 40 * kDeg2Rad;
  // The front faces -z, towards the camera: an angle of 0 would give (0, 0, -1), and 40 degrees
  // gives about (0.64, 0, -0.77).
  const Vec3 normal{std::sin(a), 0, -std::cos(a)};
  // At height 0.2 the profile's radius is 0.98, so a disc 0.04 thick centred at 0.99 shows just
  // outside the wall.
  const Vec3 hole = normal * 0.99f + Vec3{0, 0.2f, 0};
  MeshRenderer::CreatePart(barrel, "hole_1", MeshBuilder::Cylinder(0.12f, 0.04f, 12),
                           Material::Unlit(Color::Black()), hole, {0, 40, -90});
  sword = GameObject::Create("Sword", barrel);
  sword->transform().SetLocalPosition(hole);
  sword->transform().SetLocalEulerAngles({0, 40, 0});
  auto steel = Material::Lit(kSword);
  // The blade is centred on the hole, so 0.8 of its 1.6 lies on either side. The guard sits at
  // that outer end, and the grip, 0.3 long around 0.95, begins there too.
  MeshRenderer::CreatePart(sword, "blade", MeshBuilder::Box({1.6f, 0.06f, 0.16f}), steel);
  MeshRenderer::CreatePart(sword, "guard", MeshBuilder::Box({0.05f, 0.1f, 0.4f}),
                           Material::Lit(Color(0.3f, 0.2f, 0.1f, 1)), {0.8f, 0, 0});
  MeshRenderer::CreatePart(sword, "grip", MeshBuilder::Cylinder(0.04f, 0.3f, 8),
                           Material::Lit(Color(0.3f, 0.2f, 0.1f, 1)), {0.95f, 0, 0}, {0, 0, 90});
  // These conversions need the barrel's final scale. The figure's body centre, 0.35 above the lid
  // at 1, goes from (0, 1.35, 0) to (0, 0.81, 0).
  const Transform& t = barrel->transform();
  holeCentre = t.TransformPoint(hole);
  swordOutside = t.TransformPoint(hole + normal * 0.5f);
  swordInside = t.TransformPoint(hole - normal * 0.5f);

  figure = GameObject::Create("Figure", barrel);
  figure->transform().SetLocalPosition({0, 1, 0});
  auto red = Material::Lit(kFigure);
  MeshRenderer::CreatePart(figure, "figure_body", MeshBuilder::Capsule(0.22f, 0.7f, 16), red,
                           {0, 0.35f, 0});
  MeshRenderer::CreatePart(figure, "figure_head", MeshBuilder::Sphere(0.18f, 16, 8), red,
                           {0, 0.85f, 0});
  figureBody = t.TransformPoint({0, 1.35f, 0});
  barrelBelly = t.TransformPoint({-0.5f, 0, -0.85f});

  ui::RectTransform* overlay = FullScreenCanvas("Overlay", nullptr);
  GameObject* b = GameObject::Create("Button", overlay->gameObject());
  auto* br = ui::RectTransform::Ensure(b);
  br->SetAnchors({0.5f, 0}, {0.5f, 0});
  br->SetAnchoredPosition({0, 700});
  br->SetSizeDelta({300, 120});
  auto* image = b->AddComponent<ui::Image>();
  image->SetColor(kButton);
  button = b->AddComponent<ui::Button>();
  button->targetGraphic = image;
  // The handler holds `this`, so the scene must stay at its address for as long as the button can
  // be clicked.
  auto clicks = button->onClick.Connect([this] { ++buttonClicks; });
  clicks.Release();
}
