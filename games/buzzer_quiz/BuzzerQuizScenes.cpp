#include "games/buzzer_quiz/BuzzerQuizScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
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
#include "games/buzzer_quiz/views/BQViewAnimation.h"
#include "games/buzzer_quiz/views/BQViewBuilder.h"

namespace buzzer_quiz {

namespace {

constexpr engine::Vec2 ReferenceResolution{1080, 1920};

// A state's object (off until the state machine enters it) with its own full-screen canvas as
// its one UI root.
template <class State>
State* AddState(const std::string& name, engine::GameObject* stateRoot, int sortingOrder) {
  auto* go = engine::GameObject::Create(name, stateRoot);
  go->SetActive(false);
  auto* ui = engine::GameObject::Create("UI", go);
  engine::ui::RectTransform::Ensure(ui);
  auto* canvas = ui->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = ui->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = ReferenceResolution;
  ui->AddComponent<engine::ui::CanvasGroup>();
  auto* state = go->AddComponent<State>();
  state->SetUIRoots({ui});
  return state;
}

void AddTitleLoading(engine::GameObject* stateRoot) {
  using namespace views;
  auto* state = AddState<BQStateTitleLoading>("BQStateTitleLoading", stateRoot, 10);
  engine::GameObject* ui = state->UIRoots().front();
  auto* frame = Rect("LoadingBar", ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -380}, {760, 44});
  Picture(frame, palette::Panel);
  auto* fill = Rect("Fill", frame, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
  auto* bar = Picture(fill, palette::Accent);
  bar->SetType(engine::ui::Image::Type::Filled);
  bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0);
  state->SetLoadingBar(frame, bar);
}

void AddRuleSetting(engine::GameObject* stateRoot) {
  using namespace views;
  auto* state = AddState<BQStateRuleSetting>("BQStateRuleSetting", stateRoot, 10);
  engine::GameObject* ui = state->UIRoots().front();
  // The busy indicator: three dots on a dark pill, shown while the first question is prepared.
  auto* indicator = Rect("Indicator", ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 100});
  Picture(indicator, palette::Backdrop);
  for (int i = 0; i < 3; ++i) {
    auto* dot = Rect("Dot" + std::to_string(i), indicator, {0.5f, 0.5f}, {0.5f, 0.5f},
                     {-70.f + 70.f * static_cast<float>(i), 0}, {36, 36});
    Picture(dot, i == 1 ? palette::Accent : palette::White);
  }
  indicator->SetActive(false);
  state->SetIndicator(indicator);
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
