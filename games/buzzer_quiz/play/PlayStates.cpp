/*
 * Assembles the states of the question rounds under one root and wires the parts that lie outside
 * a single state. Start, main, standby and result share one sorting order, while the icon bar and
 * the report toast get canvases of their own above them. The icon manager sits beside the states
 * and not inside one, so a change of state does not take it away.
 */
#include "games/buzzer_quiz/play/PlayStates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "games/buzzer_quiz/play/BQReportToast.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "games/buzzer_quiz/play/BQStateGameStandby.h"
#include "games/buzzer_quiz/play/BQStateGameStart.h"

namespace buzzer_quiz {

namespace {

// The rounds' screens lie under the icon bar, which lies under the dialogs.
constexpr int StateSortingOrder = 10;
constexpr int IconBarSortingOrder = 20;
// The highest of the three, so a toast is drawn over the icon bar as well.
constexpr int ToastSortingOrder = 30;

}  // namespace

void AddPlayStates(engine::GameObject* stateRoot) {
  engine::World::BuildScope build(engine::World::Current());
  BQMainScene::RegisterState<BQStateGameStart>(stateRoot, "BQStateGameStart", StateSortingOrder);
  auto* main =
      BQMainScene::RegisterState<BQStateGameMain>(stateRoot, "BQStateGameMain", StateSortingOrder);
  // Over the question screen, in its own canvas.
  engine::GameObject* toastCanvas =
      MakeStateCanvas(main->gameObject(), ToastSortingOrder, "ReportToast");
  engine::Ref<BQReportToast> toast(BQReportToast::Build(toastCanvas));
  // The main state gets a plain callback and needs to know nothing of the toast's type. The Ref
  // turns the call into a no-op once the toast is destroyed.
  main->_reportToast = [toast] {
    if (toast) toast->ShowToast();
  };
  BQMainScene::RegisterState<BQStateGameStandby>(stateRoot, "BQStateGameStandby",
                                                 StateSortingOrder);
  BQMainScene::RegisterState<BQStateGameResult>(stateRoot, "BQStateGameResult", StateSortingOrder);
  auto* icons = engine::GameObject::Create("BQPlayerIconManager", stateRoot)
                    ->AddComponent<BQPlayerIconManager>();
  engine::GameObject* iconRoot =
      MakeStateCanvas(icons->gameObject(), IconBarSortingOrder, "IconBar");
  // The bar starts hidden; BQStateGameStart calls Show on the manager when a question begins.
  iconRoot->SetActive(false);
  icons->_uiRoot = iconRoot;
}

void RegisterPlayTemplates() { BQPlayTemplates::Register(); }

}  // namespace buzzer_quiz
