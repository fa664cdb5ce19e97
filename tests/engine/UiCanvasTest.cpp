/*
 * Builds small canvases in a fresh world and checks what they draw and what the pointer hits on
 * them. Canvas::BuildDrawList turns the world into batches, which the tests read as colours in
 * draw order or as raw vertices and clip rectangles. Clicks and raycasts then go through the
 * world's EventSystem, so drawing order and pointer order are checked against the same scene.
 * Expected pixels follow from the 1080 x 1920 screen set before each test, whose centre is (540,
 * 960).
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct UiCanvas : ::testing::Test {
  // Members are constructed in this order and destroyed in reverse: the world needs the clock, and
  // the scope needs the world.
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};

  void SetUp() override { Screen::SetSize(1080, 1920); }
  Canvas* NewCanvas(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go);
    return go->AddComponent<Canvas>();
  }
  Image* NewImage(GameObject* parent, Vec2 size, Color c) {
    GameObject* go = GameObject::Create("image", parent);
    RectTransform::Ensure(go)->SetSizeDelta(size);
    auto* img = go->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }
  // Returns one colour per quad in draw order. Without a camera it lists what goes straight to the
  // screen; with one, what that camera draws.
  std::vector<Color> FirstVertexColours(const render::Camera* camera = nullptr,
                                        Vec2 size = {1080, 1920}) {
    render::DrawList list;
    Canvas::BuildDrawList(world, size, list, camera);
    std::vector<Color> out;
    // An image is taken to be four vertices, so stepping by four gives one entry per image even
    // when several share a batch. An image with another vertex count would break this.
    for (const auto& b : list.Batches())
      for (size_t i = 0; i < b.vertices.size(); i += 4) out.push_back(b.vertices[i].color);
    return out;
  }
  render::Camera* NewCamera(const char* name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<render::Camera>();
  }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

}  // namespace

TEST_F(UiCanvas, NestedCanvasesDrawWithTheirParentUnlessTheyOverrideSorting) {
  Canvas* a = NewCanvas("A");
  a->sortingOrder = 1;
  NewImage(a->gameObject(), {10, 10}, kRed);
  Canvas* nested = NewCanvas("nested", a->gameObject());
  nested->sortingOrder = 5;  // ignored without overrideSorting
  NewImage(nested->gameObject(), {10, 10}, kGreen);
  Canvas* b = NewCanvas("B");
  b->sortingOrder = 2;
  NewImage(b->gameObject(), {10, 10}, kBlue);
  EXPECT_EQ(FirstVertexColours(), (std::vector<Color>{kRed, kGreen, kBlue}));
  EXPECT_EQ(nested->rootCanvas(), a);
  EXPECT_FALSE(nested->isRootCanvas());

  // Now 5 is compared with the root orders 1 and 2, so green moves from between red and blue to
  // the end.
  nested->overrideSorting = true;
  EXPECT_EQ(FirstVertexColours(), (std::vector<Color>{kRed, kBlue, kGreen}));
  // A click goes to what is drawn on top.
  int clicks = 0;
  auto* button = nested->gameObject()->Child(0)->AddComponent<Button>();
  button->onClick.Connect([&] { ++clicks; }).Release();
  // All three images are centred on this point, so only the sorting decides which one is hit.
  EventSystem::Of(world).SimulateClick({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiCanvas, CameraCanvasesDrawOnlyThroughTheirCameraAndInItsPixels) {
  NewImage(NewCanvas("overlay")->gameObject(), {10, 10}, kRed);
  render::Camera* cam = NewCamera("share camera");
  cam->targetTexture = std::make_shared<render::Texture>(500, 400);
  Canvas* c = NewCanvas("camera canvas");
  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The target is half the reference on both axes (500/1000 and 400/800), so the scale is 0.5
  // however width and height are weighted.
  scaler->referenceResolution = {1000, 800};
  Image* img = NewImage(c->gameObject(), {100, 100}, kGreen);

  EXPECT_EQ(FirstVertexColours(), (std::vector<Color>{kRed}));
  EXPECT_EQ(FirstVertexColours(cam, {500, 400}), (std::vector<Color>{kGreen}));
  EXPECT_EQ(c->PixelSize(), (Vec2{500, 400}));
  EXPECT_NEAR(c->scaleFactor(), 0.5f, 1e-6f);
  Vec3 corners[4];
  img->rectTransform()->GetWorldCorners(corners);
  // 100 units at scale 0.5 are 50 pixels, so the image reaches 25 to each side of the target's
  // centre (250, 200). Corner 0 is lower left and corner 2 upper right.
  EXPECT_NEAR(corners[0].x, 250 - 25, 1e-3f);
  EXPECT_NEAR(corners[2].y, 200 + 25, 1e-3f);
  // A canvas whose camera draws into a texture takes no pointers from the screen.
  std::vector<RaycastResult> hits;
  // The overlay's small image sits at the screen centre, away from this point, so a hit could come
  // only from the camera canvas.
  EventSystem::Of(world).RaycastAll({250, 200}, hits);
  EXPECT_TRUE(hits.empty());

  // Without its camera it is an overlay again.
  c->worldCamera.Reset();
  EXPECT_EQ(FirstVertexColours().size(), 2u);
}

TEST_F(UiCanvas, WorldSpaceCanvasesProjectThroughTheCameraAndTakePointers) {
  render::Camera* cam = NewCamera("main");
  // The orthographic size is half the visible height: 10 units fill 1920 pixels.
  cam->orthographicSize = 5;  // 192 screen pixels per unit at 1920 high
  Canvas* c = NewCanvas("world");
  c->renderMode = RenderMode::WorldSpace;
  c->worldCamera = cam;
  c->rectTransform()->SetSizeDelta({4, 2});
  c->transform().SetLocalPosition({1, 0, 0});
  Image* img = NewImage(c->gameObject(), {1, 1}, kBlue);
  int clicks = 0;
  img->gameObject()->AddComponent<Button>()->onClick.Connect([&] { ++clicks; }).Release();

  // With no camera passed, a world-space canvas adds nothing to the list.
  EXPECT_TRUE(FirstVertexColours().empty());
  render::DrawList list;
  Canvas::BuildDrawList(world, {1080, 1920}, list, cam);
  ASSERT_EQ(list.Batches().size(), 1u);
  const auto& v = list.Batches()[0].vertices;
  // The canvas lies one unit right of the centre, at x = 732, and half of the one-unit image is 96
  // pixels, so it spans 636 to 828.
  EXPECT_NEAR(v[0].pos.x, 540 + 192 - 96, 1e-2f);
  EXPECT_NEAR(v[0].pos.y, 960 - 96, 1e-2f);
  EXPECT_NEAR(v[2].pos.x, 540 + 192 + 96, 1e-2f);

  EventSystem::Of(world).SimulateClick({540 + 192, 960});
  EXPECT_EQ(clicks, 1);
  // The screen centre is left of the image's edge at 636, so the count stays at 1.
  EventSystem::Of(world).SimulateClick({540, 960});
  EXPECT_EQ(clicks, 1);
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *img->rectTransform(), {540 + 192 + 48, 960}, nullptr, local));
  // 48 pixels right of the image's centre, at 192 pixels per unit, is 0.25 units.
  EXPECT_NEAR(local.x, 0.25f, 1e-3f);
}

TEST_F(UiCanvas, AMaskClipsItsChildrenAndMayHideItsOwnGraphic) {
  Canvas* c = NewCanvas("c");
  Image* frame = NewImage(c->gameObject(), {100, 100}, kRed);
  auto* mask = frame->gameObject()->AddComponent<Mask>();
  NewImage(frame->gameObject(), {300, 300}, kGreen);
  render::DrawList list;
  Canvas::BuildDrawList(world, {1080, 1920}, list);
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_FALSE(list.Batches()[0].clipped);
  ASSERT_TRUE(list.Batches()[1].clipped);
  // The clip is the 100 x 100 frame around (540, 960), not the larger child. The frame's own batch
  // stays unclipped.
  EXPECT_EQ(list.Batches()[1].clip, (Rect{490, 910, 100, 100}));

  mask->showMaskGraphic = false;
  EXPECT_EQ(FirstVertexColours(), (std::vector<Color>{kGreen}));
  // The hidden mask graphic still takes the pointer; the child outside it does not.
  std::vector<RaycastResult> hits;
  EventSystem::Of(world).RaycastAll({540, 960}, hits);
  ASSERT_EQ(hits.size(), 2u);
  // Hits run from front to back, so the child comes first and the frame behind it second.
  EXPECT_EQ(hits[1].gameObject.Get(), frame->gameObject());
  // The child reaches x = 690 but the mask ends at 590. The vector is reused, so the check also
  // needs RaycastAll to drop the earlier hits.
  EventSystem::Of(world).RaycastAll({640, 960}, hits);
  EXPECT_TRUE(hits.empty());
  // A scaled-down target gets the clip in its own pixels.
  list.Clear();
  Canvas::BuildDrawList(world, {540, 960}, list);
  // The frame is still hidden, so batch 0 is the child. Half the screen size halves each number of
  // the clip.
  EXPECT_EQ(list.Batches()[0].clip, (Rect{245, 455, 50, 50}));
}
