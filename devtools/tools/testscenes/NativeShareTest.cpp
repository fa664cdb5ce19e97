/*
 * Builds a scene with a camera that sees a few shapes and a page whose button photographs that
 * camera. The button calls TakeScreenShot, which starts a routine that waits a frame, renders the
 * camera into a temporary texture and puts the result into the page's picture. The camera and the
 * image are held as references and looked up when needed, so the routine stops quietly if either
 * is gone.
 */
#include "devtools/tools/testscenes/NativeShareTest.h"

#include <memory>

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "ui/kit/UiKit.h"
#include "ui/share/CameraRender.h"

namespace devtools {

namespace {

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  // What the camera sees: a canvas of its own with a few shapes.
  auto* cameraObject = engine::GameObject::Create("ShotCamera", scene);
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->backgroundColor = engine::Color::FromRGBA8(0x1E, 0x3A, 0x5F);
  auto* seen = ui::MakeCanvas(cameraObject, "CameraCanvas", 0);
  auto* canvasComponent = seen->GetComponent<engine::ui::Canvas>();
  // Ties this canvas to the camera, so that its shapes are part of what the camera renders and end
  // up in the picture.
  canvasComponent->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  canvasComponent->worldCamera = camera;
  common::kit::Box(seen, "Red", {-250, 500}, {300, 300},
                   engine::Color::FromRGBA8(0xE2, 0x4C, 0x4A));
  common::kit::Box(seen, "Yellow", {250, 500}, {300, 300},
                   engine::Color::FromRGBA8(0xF8, 0xD3, 0x4F));
  common::kit::LabelAt(seen, "Caption", "What the camera sees", 56, engine::Color::White(),
                       {0, 200}, {900, 100});

  // The page over it: the button and the picture, shown at a third of its size.
  engine::GameObject* root = engine::GameObject::Create("NativeShareTest", scene);
  engine::GameObject* page = ui::MakeCanvas(root, "Canvas", 10);
  auto* frame = common::kit::Box(page, "PictureFrame", {0, -330}, {380, 660}, kInk);
  // Ten units smaller than the frame on each side, which leaves the frame visible as a border.
  auto* picture = common::kit::Node(frame->gameObject(), "Picture", {0, 0}, {360, 640});
  auto* test = root->AddComponent<NativeShareTest>();
  test->camera = camera;
  test->image = picture->AddComponent<engine::ui::Image>();
  Button(page, "TakeScreenShot", {0, -800}, test, [](NativeShareTest& t) { t.TakeScreenShot(); },
         {560, 120});
}

}  // namespace

void NativeShareTest::Register() {
  engine::SceneRegistry::Register(std::string(kNativeShareTestSceneName), BuildScene);
}

void NativeShareTest::TakeScreenShot() { StartRoutine(takeScreenShotRoutine()); }

engine::Routine NativeShareTest::takeScreenShotRoutine() {
  // The picture is taken once the frame is done, as the screen shows it.
  co_await engine::NextFrame{};
  // Looked up after the wait, since the camera may have been destroyed in the meantime.
  auto* cam = camera.Get();
  if (!cam) co_return;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // The camera's own target is kept and put back before the checks below, so that an early return
  // doesn't leave the camera drawing into the temporary texture.
  engine::render::TexturePtr own = cam->targetTexture;
  cam->targetTexture = std::make_shared<engine::render::Texture>(width, height);
  engine::render::TexturePtr shot = common::util::CameraRender::TakeScreenShot(
      cam, common::util::TextureFormat::RGBA32, width, height);
  cam->targetTexture = own;
  auto* target = image.Get();
  // Without a shot the image keeps whatever it showed before.
  if (!shot || !target) co_return;
  auto sprite = engine::render::Sprite::FromTexture(shot, "screenshot");
  sprite->pivot = {0, 0};
  target->SetSprite(sprite);
}

}  // namespace devtools
