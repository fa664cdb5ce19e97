#include "games/buzzer_quiz/BuzzerQuizScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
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
#include "ui/widgets/ShapeUi.h"
#include "ui/widgets/UIIndicator.h"
#include "ui/widgets/WidgetTemplates.h"

namespace buzzer_quiz {

namespace {

// A state's object (off until the state machine enters it) with its own full-screen canvas as
// its one UI root.
template <class State>
State* AddState(const std::string& name, engine::GameObject* stateRoot, int sortingOrder) {
  auto* go = engine::GameObject::Create(name, stateRoot);
  go->SetActive(false);
  auto* ui = common::shapes::MakeCanvas(go, "UI", sortingOrder);
  ui->AddComponent<engine::ui::CanvasGroup>();
  auto* state = go->AddComponent<State>();
  state->SetUIRoots({ui});
  return state;
}

void AddTitleLoading(engine::GameObject* stateRoot) {
  auto* state = AddState<BQStateTitleLoading>("BQStateTitleLoading", stateRoot, 10);
  engine::GameObject* ui = state->UIRoots().front();
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(ui);
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -380});
  state->SetLoadingBar(bar->GetComponent<UILoadingBar>());
}

void AddRuleSetting(engine::GameObject* stateRoot) {
  auto* state = AddState<BQStateRuleSetting>("BQStateRuleSetting", stateRoot, 10);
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
  main->SetStateRoot(stateRoot);
  AddTitleLoading(stateRoot);
  engine::GameObject::Create("BQStateGameSync", stateRoot)->SetActive(false);
  stateRoot->Find("BQStateGameSync")->AddComponent<BQStateGameSync>();
  AddRuleSetting(stateRoot);
  AddPlayStates(stateRoot);
  main->FindStateGameMain();
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("BuzzerQuizScene", BuildScene);
  RegisterDataTemplates();
  RegisterFlowTemplates();
  RegisterPlayTemplates();
}

}  // namespace buzzer_quiz
