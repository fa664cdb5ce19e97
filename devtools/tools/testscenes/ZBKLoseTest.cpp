/*
 * Loads the losing banner's template at start and plays a new copy of it on each click. The
 * template and the banner on show are kept in the component, so a click replaces the previous
 * banner.
 */
#include "devtools/tools/testscenes/ZBKLoseTest.h"

#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Log.h"
#include "frame/content/ResourceLoader.h"
#include "games/zorbek/barrel/ZBKVfxLose.h"

namespace devtools {

namespace {

void BuildScene(engine::Scene& scene) {
  using namespace testscenes;
  engine::GameObject* canvas = Stage(scene, "ZBKLoseTest", "Losing banner");
  // Comes before the banner can be created, since texts built from keys need a translation
  // manager.
  EnsureTranslations(canvas);
  auto* test = canvas->AddComponent<ZBKLoseTest>();
  engine::GameObject* root = engine::GameObject::Create("CanvasRoot", canvas);
  ui::Stretch(root);
  test->_canvasRoot = root;
  Button(canvas, "Play", {0, -700}, test, [](ZBKLoseTest& t) { t.OnClick(); });
}

}  // namespace

void ZBKLoseTest::Register() {
  ZBKVfxLose::Register();
  engine::SceneRegistry::Register(std::string(kZBKLoseTestSceneName), BuildScene);
}

void ZBKLoseTest::Start() {
  engine::Ref<ZBKLoseTest> self(this);
  ResourceLoader::LoadAssetAsync<Template>(
      ZBKVfxLose::TemplatePath,
      [self](TemplatePtr prefab) {
        // The load may finish after the scene has closed; the Ref is then empty and the template
        // is dropped.
        if (auto* me = self.Get()) me->_prefab = std::move(prefab);
      },
      [] {
        engine::Log::Error(std::string("ZBKLoseTest: cannot load ") + ZBKVfxLose::TemplatePath);
      });
}

void ZBKLoseTest::OnClick() {
  // A click does nothing until the template has arrived, and also after a failed load.
  if (!_prefab) return;
  // Removing the last banner first keeps repeated clicks from stacking them.
  if (auto* previous = _loseVfx.Get()) engine::Destroy(previous);
  engine::GameObject* go = _prefab->Instantiate(_canvasRoot.Get());
  _loseVfx = go;
  // Play is skipped if the copy could not be made or lacks the component.
  if (auto* vfx = go ? go->GetComponent<ZBKVfxLose>() : nullptr) vfx->Play({});
}

}  // namespace devtools
