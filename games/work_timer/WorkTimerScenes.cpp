/*
 * Builds the scene's object tree in code: the receiver handler and scene component on the root,
 * the states under their own root, and the views' controller on a canvas. The title loading state
 * and the main state are then handed to WTMainScene, which enters the first from its Start.
 */
#include "games/work_timer/WorkTimerScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "games/work_timer/WTMainScene.h"
#include "games/work_timer/WTReceiverHandler.h"
#include "games/work_timer/flow/WTStateMain.h"
#include "games/work_timer/flow/WTStateTitleLoading.h"
#include "games/work_timer/views/WTViewTemplates.h"
#include "games/work_timer/views/WT_UIController.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/widgets/WidgetTemplates.h"

namespace work_timer {

namespace {
constexpr int kUISortingOrder = 5;

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("WorkTimerScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<WTReceiverHandler>();
  // The views share this one canvas, which the controller keeps as the parent for them.
  engine::GameObject* uiRoot = MakeStateCanvas(root, kUISortingOrder, "WTUIRoot");
  auto* controller = uiRoot->AddComponent<WT_UIController>();
  controller->_uiRoot = uiRoot;
  auto* main = root->AddComponent<WTMainScene>();
  main->SetStateRoot(stateRoot);

  auto* title = WTMainScene::RegisterState<WTStateTitleLoading>(stateRoot, "WTStateTitleLoading");
  // The bar hangs under the title state's first UI root, so that state must have been registered
  // with at least one.
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(title->UIRoots().front());
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -600});
  title->SetLoadingBar(bar->GetComponent<UILoadingBar>());
  // The main state is registered with NoStateUi because it shows its views through
  // WT_UIController.
  auto* play = WTMainScene::RegisterState<WTStateMain>(stateRoot, "WTStateMain", NoStateUi);
  // Start passes this reference to ChangeState, so it must be set before the scene starts.
  main->_wtStateTitleLoading = title;
  main->_wtStateMain = play;
}
}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("WorkTimerScene", BuildScene);
  WTViewTemplates::Register();
}

}  // namespace work_timer
