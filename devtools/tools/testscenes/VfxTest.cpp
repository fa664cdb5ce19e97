/*
 * Shows two effects from two buttons: a particle burst loaded as a template and placed in the
 * world, and the finish banner played by the shared effect manager. Register has to run first, as
 * it supplies the effect templates and the burst's builder as well as the scene. Start then makes
 * sure that a manager exists before a click asks for the banner.
 */
#include "devtools/tools/testscenes/VfxTest.h"

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene3d/ParticleBurst.h"
#include "frame/content/ResourceLoader.h"
#include "frame/scenes/Template.h"
#include "ui/vfx/VfxManager.h"
#include "ui/vfx/VfxTemplates.h"

namespace devtools {

namespace {

// A scatter of yellow stars that flies out in every direction and fades.
engine::GameObject* BuildStarScatter(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(VfxTest::kParticleBuilder, parent);
  auto* burst = root->AddComponent<engine::scene3d::ParticleBurst>();
  burst->count = 48;
  burst->coneAngle = 180;
  burst->speedMin = 8;
  burst->speedMax = 16;
  burst->lifetimeMin = 1.0f;
  burst->lifetimeMax = 1.6f;
  burst->gravity = 0.4f;
  burst->size = 1.2f;
  burst->startColor = engine::Color::FromRGBA8(0xFF, 0xD6, 0x3A);
  // The end colour has alpha 0, which is what makes the stars fade out.
  burst->endColor = engine::Color(1, 0.6f, 0.1f, 0);
  return root;
}

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  // The page goes without its background panel, which would hide the camera's picture and the
  // stars in it. The camera clears to the same colour instead, so the page looks like the others.
  engine::GameObject* canvas = Stage(scene, "VfxTest", "Effects", false);
  auto* cameraObject = engine::GameObject::Create("Main Camera", scene);
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  // A perspective view, so the burst's depth of 50 affects how large it looks.
  camera->orthographic = false;
  camera->backgroundColor = kBackground;
  auto* test = cameraObject->AddComponent<VfxTest>();
  Line(canvas, "Hint", {0, 700}, {900, 80}, 40)->SetText("Stars at (0, 0, 50); the finish banner");
  Button(canvas, "Start", {-240, -700}, test, [](VfxTest& t) { t.OnClickStart(); });
  Button(canvas, "Finish", {240, -700}, test, [](VfxTest& t) { t.OnClickFinish(); });
}

}  // namespace

void VfxTest::Register() {
  common::RegisterVfxTemplates();
  // A builder already registered under this name is kept, and calling Register again does not add
  // a second one.
  if (!TemplateRegistry::Has(kParticleBuilder))
    TemplateRegistry::Register(kParticleBuilder, BuildStarScatter);
  engine::SceneRegistry::Register(std::string(kVfxTestSceneName), BuildScene);
}

void VfxTest::Start() {
  // A scene opened on its own has no resident effect manager.
  if (!common::VfxManager::Instance()) common::VfxManager::Create(gameObject());
}

// Each click loads the template and places one more burst; no reference to earlier ones is kept.
// The callbacks capture nothing from the component, so they can run after it has gone.
void VfxTest::OnClickStart() {
  ResourceLoader::LoadAssetAsync<Template>(
      kParticleAddress,
      [](TemplatePtr prefab) {
        // With no parent the burst stands in the world by itself and not under the canvas. A
        // missing template and a failed instantiation both end at the check below.
        engine::GameObject* go = prefab ? prefab->Instantiate(nullptr) : nullptr;
        if (!go) return;
        go->transform().SetPosition(kPosition);
        go->transform().SetRotation(engine::Quat::Identity());
      },
      [] { engine::Log::Error(std::string("VfxTest: cannot load ") + kParticleAddress); });
}

void VfxTest::OnClickFinish() {
  if (auto* vfx = common::VfxManager::Instance()) vfx->PlayFinishVfx();
}

}  // namespace devtools
