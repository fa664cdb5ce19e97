/*
 * Assembles the roulette scene in code and registers it together with the templates it draws on.
 * BuildScene puts the message receiver and the scene controller on one root and hangs three
 * inactive state objects under a separate state root. Each state gets its own canvas through
 * AddState, and then the extra nodes it needs: a loading bar, a dialog canvas or a parent for the
 * wheel.
 */
#include "games/roulette/RouletteScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/roulette/RLTMainScene.h"
#include "games/roulette/RLTReceiverHandler.h"
#include "games/roulette/board/RLTBoardTemplates.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateGameMain.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/flow/RLTStateTitleLoading.h"
#include "games/roulette/test/RLTTest.h"
#include "games/roulette/views/RLTViewTemplates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/atlas/AtlasArt.h"
#include "ui/widgets/ShapeUi.h"
#include "ui/widgets/WidgetBuild.h"
#include "ui/widgets/WidgetTemplates.h"

namespace roulette {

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

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("RouletteScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<RLTReceiverHandler>();
  auto* main = root->AddComponent<RLTMainScene>();
  // The controller is told where the states live before any of them is added below.
  main->SetStateRoot(stateRoot);

  auto* title = AddState<RLTStateTitleLoading>("RLTStateTitleLoading", stateRoot, 10);
  // AddState has just set exactly one UI root, so front() is valid and is the state's own canvas.
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(title->UIRoots().front());
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -760});
  title->SetLoadingBar(bar->GetComponent<UILoadingBar>());

  auto* setting = AddState<RLTStateRuleSetting>("RLTStateRuleSetting", stateRoot, 10);
  // Order 20 puts dialogs above the state's own canvas at 10. This canvas is not in the list given
  // to SetUIRoots, which holds only "UI".
  setting->_dialogRoot = common::shapes::MakeCanvas(setting->gameObject(), "DialogRoot", 20);

  auto* game = AddState<RLTStateGameMain>("RLTStateGameMain", stateRoot, 10);
  engine::GameObject* wheel = common::build::Stretch("WheelRoot", game->UIRoots().front());
  game->_wheelRoot = wheel;
}

}  // namespace

void RegisterScenes() {
  common::AtlasArt::Register();
  RLTBoardTemplates::Register();
  RLTViewTemplates::Register();
  TemplateRegistry::Register(std::string(RLTMainScene::GameDataManagerTemplate),
                             [](engine::GameObject* parent) {
                               // The main scene calls this builder with a null parent and then
                               // moves the object to the manager scene itself.
                               auto* go = engine::GameObject::Create("RLTGameDataManager", parent);
                               go->AddComponent<RLTGameDataManager>();
                               return go;
                             });
  // Only the builder is stored here; no scene object is created by registering.
  engine::SceneRegistry::Register("RouletteScene", BuildScene);
  RLTTest::RegisterScene();
}

}  // namespace roulette
