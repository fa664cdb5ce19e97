/*
 * Registers the scene builder and the builders of the game's templates. When the scene builder
 * runs, it creates a root object carrying the receiver handler, the toast manager and the scene
 * root component, with a child object that holds the states. The states are registered under that
 * child one after another, and the scene root then looks up the question state among them.
 */
#include "games/buzzer_quiz/BuzzerQuizScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/BQReceiverHandler.h"
#include "games/buzzer_quiz/BQToastManager.h"
#include "games/buzzer_quiz/data/BQDataTemplates.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/flow/BQStateRuleSetting.h"
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "games/buzzer_quiz/play/PlayStates.h"
#include "games/buzzer_quiz/views/BQFlowTemplates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/widgets/UIIndicator.h"
#include "ui/widgets/WidgetTemplates.h"

namespace buzzer_quiz {

namespace {

// The state is registered first because the bar is built under the state's own first UI root,
// which therefore has to exist.
void AddTitleLoading(engine::GameObject* stateRoot) {
  auto* state = BQMainScene::RegisterState<BQStateTitleLoading>(stateRoot, "BQStateTitleLoading");
  engine::GameObject* ui = state->UIRoots().front();
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(ui);
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -380});
  state->SetLoadingBar(bar->GetComponent<UILoadingBar>());
}

void AddRuleSetting(engine::GameObject* stateRoot) {
  auto* state = BQMainScene::RegisterState<BQStateRuleSetting>(stateRoot, "BQStateRuleSetting");
  engine::GameObject* ui = state->UIRoots().front();
  engine::GameObject* indicator = common::WidgetTemplates::BuildUIIndicator(ui);
  state->SetIndicator(indicator->GetComponent<common::UIIndicator>());
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("BuzzerQuizScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<BQReceiverHandler>();
  root->AddComponent<BQToastManager>();
  auto* main = root->AddComponent<BQMainScene>();
  // The scene root needs its state root before FindStateGameMain below can search it.
  main->SetStateRoot(stateRoot);
  AddTitleLoading(stateRoot);
  BQMainScene::RegisterState<BQStateGameSync>(stateRoot, "BQStateGameSync", NoStateUi);
  AddRuleSetting(stateRoot);
  AddPlayStates(stateRoot);
  // Stays last: the question state has to be under the state root before it can be found.
  main->FindStateGameMain();
}

}  // namespace

void RegisterScenes() {
  // Hands over the function itself; no scene object is created by this call.
  engine::SceneRegistry::Register("BuzzerQuizScene", BuildScene);
  RegisterDataTemplates();
  RegisterFlowTemplates();
  RegisterPlayTemplates();
}

}  // namespace buzzer_quiz
