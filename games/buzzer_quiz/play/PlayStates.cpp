#include "games/buzzer_quiz/play/PlayStates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "games/buzzer_quiz/play/BQReportToast.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"
#include "ui/widgets/ShapeUi.h"

namespace buzzer_quiz {

namespace {

// The rounds' screens lie under the icon bar, which lies under the dialogs.
constexpr int StateSortingOrder = 10;
constexpr int IconBarSortingOrder = 20;
constexpr int ToastSortingOrder = 30;

engine::GameObject* MakeCanvas(const std::string& name, engine::GameObject* parent,
                               int sortingOrder) {
  auto* ui = common::shapes::MakeCanvas(parent, name, sortingOrder);
  ui->AddComponent<engine::ui::CanvasGroup>();
  return ui;
}

// A state's object, off until the state machine enters it, with its own canvas as its one UI
// root.
template <class State>
State* AddState(const std::string& name, engine::GameObject* stateRoot) {
  auto* go = engine::GameObject::Create(name, stateRoot);
  go->SetActive(false);
  engine::GameObject* ui = MakeCanvas("UI", go, StateSortingOrder);
  auto* state = go->AddComponent<State>();
  state->SetUIRoots({ui});
  return state;
}

}  // namespace

void AddPlayStates(engine::GameObject* stateRoot) {
  engine::World::BuildScope build(engine::World::Current());
  AddState<BQStateGameStart>("BQStateGameStart", stateRoot);
  auto* main = AddState<BQStateGameMain>("BQStateGameMain", stateRoot);
  // Over the question screen, in its own canvas.
  engine::GameObject* toastCanvas =
      MakeCanvas("ReportToast", main->gameObject(), ToastSortingOrder);
  engine::Ref<BQReportToast> toast(BQReportToast::Build(toastCanvas));
  main->_reportToast = [toast] {
    if (toast) toast->ShowToast();
  };
  AddState<BQStateGameStandby>("BQStateGameStandby", stateRoot);
  AddState<BQStateGameResult>("BQStateGameResult", stateRoot);
  auto* icons = engine::GameObject::Create("BQPlayerIconManager", stateRoot)
                    ->AddComponent<BQPlayerIconManager>();
  engine::GameObject* iconRoot = MakeCanvas("IconBar", icons->gameObject(), IconBarSortingOrder);
  iconRoot->SetActive(false);
  icons->_uiRoot = iconRoot;
}

void RegisterPlayTemplates() { BQPlayTemplates::Register(); }

}  // namespace buzzer_quiz
