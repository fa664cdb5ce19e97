/*
 * Hooks the martial scene into the engine's scene registry and builds it when the registry calls
 * for it. RegisterScenes registers the flow's templates and then hands over BuildScene under the
 * scene's name. BuildScene creates a root with the shared components and a child object that
 * carries the two states.
 */
#include "games/martial/flow/MartialScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MARMainScene.h"
#include "games/martial/flow/MARStateGameMain.h"
#include "games/martial/flow/MARStateTitleLoading.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "games/martial/screens/MAR_UILoading.h"

namespace martial {

namespace {

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("MartialScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<MAR_Util>();
  root->AddComponent<MAR_DummyPlayerManager>();
  root->AddComponent<MAR_ReceiverHandler>();
  auto* main = root->AddComponent<MARMainScene>();
  main->SetStateRoot(stateRoot);
  auto* title = MARMainScene::RegisterState<MARStateTitleLoading>(stateRoot, "MARStateTitleLoading");
  // The bar is built under the title state's first UI root, so that state must be registered, with
  // at least one root, before this step.
  engine::GameObject* bar = MAR_UILoadingBar::Build(title->UIRoots().front());
  title->_uiLoadingbar = bar->GetComponent<MAR_UILoadingBar>();
  MARMainScene::RegisterState<MARStateGameMain>(stateRoot, "MARStateGameMain");
}

}  // namespace

void RegisterScenes() {
  MAR_FlowContent::Register();
  engine::SceneRegistry::Register("MartialScene", BuildScene);
}

}  // namespace martial
