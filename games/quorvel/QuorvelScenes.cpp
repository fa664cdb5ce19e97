/*
 * Builds the scene's object tree in code and registers that builder, together with templates that
 * are looked up by name. Builders are stored here and run later, when someone asks for the scene
 * or the template. BuildScene lays down the root, the canvas that carries the UI controller, and a
 * state root under which the ten states are registered. Two of those states get a canvas of their
 * own for the bar and the indicator. The managers are templates outside the scene tree, so they
 * can be created at another time and under another parent.
 */
#include "games/quorvel/QuorvelScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/scenes/Template.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/QVReceiverHandler.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStateGameSync.h"
#include "games/quorvel/flow/QVStatePastVotingResult.h"
#include "games/quorvel/flow/QVStateRuleSetting.h"
#include "games/quorvel/flow/QVStateTitleLoading.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/play/QVStateGameFinish.h"
#include "games/quorvel/play/QVStateGameResult.h"
#include "games/quorvel/play/QVStateGameResultTitle.h"
#include "games/quorvel/play/QVStateGameStart.h"
#include "games/quorvel/play/QVStateGameVoting.h"
#include "games/quorvel/play/QVStateResult.h"
#include "games/quorvel/ui/QV_UIController.h"
#include "games/quorvel/views/QVShareArt.h"
#include "games/quorvel/views/QVViewTemplates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/widgets/UIIndicator.h"
#include "ui/widgets/WidgetTemplates.h"

namespace quorvel {

namespace {

// The views' canvas; the states' own canvases (the bar, the indicator) lie above it.
constexpr int kUISortingOrder = 10;
constexpr int kStateSortingOrder = 20;

// Passes NoStateUi where the other states pass a sorting order, so the state is registered without
// a canvas. Use it only for a state whose UIRoots() nobody needs.
template <class State>
State* AddViewless(engine::GameObject* stateRoot, const char* name) {
  return QVMainScene::RegisterState<State>(stateRoot, name, NoStateUi);
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("QuorvelScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<QVReceiverHandler>();
  engine::GameObject* uiRoot = MakeStateCanvas(root, kUISortingOrder, "QVUIRoot");
  // The controller sits on the same canvas object that it is given as its UI root.
  uiRoot->AddComponent<QV_UIController>()->_uiRoot = uiRoot;
  auto* main = root->AddComponent<QVMainScene>();
  main->SetStateRoot(stateRoot);

  auto* title = QVMainScene::RegisterState<QVStateTitleLoading>(stateRoot, "QVStateTitleLoading",
                                                                kStateSortingOrder);
  // front() needs a UI root to exist, so this state has to be registered with a sorting order and
  // not through AddViewless.
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(title->UIRoots().front());
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -760});
  // The state reads the bar when it describes its loading in OnEnable, and leaves it out if none
  // is set; a bar handed over later would be missing from that run.
  title->SetLoadingBar(bar->GetComponent<UILoadingBar>());
  AddViewless<QVStateGameSync>(stateRoot, "QVStateGameSync");
  auto* rule = QVMainScene::RegisterState<QVStateRuleSetting>(stateRoot, "QVStateRuleSetting",
                                                              kStateSortingOrder);
  engine::GameObject* indicator =
      common::WidgetTemplates::BuildUIIndicator(rule->UIRoots().front());
  // The state plays this indicator once it finds the created game and stops it when it is
  // disabled.
  rule->SetIndicator(indicator->GetComponent<common::UIIndicator>());
  AddViewless<QVStatePastVotingResult>(stateRoot, "QVStatePastVotingResult");
  AddViewless<QVStateGameStart>(stateRoot, "QVStateGameStart");
  AddViewless<QVStateGameVoting>(stateRoot, "QVStateGameVoting");
  AddViewless<QVStateGameResultTitle>(stateRoot, "QVStateGameResultTitle");
  AddViewless<QVStateGameResult>(stateRoot, "QVStateGameResult");
  AddViewless<QVStateGameFinish>(stateRoot, "QVStateGameFinish");
  AddViewless<QVStateResult>(stateRoot, "QVStateResult");
}

// Capturing name copies only a pointer and a length, so the characters must live as long as the
// registry entry. The names passed below are constants of QVMainScene; a string built at run time
// would leave the builder with a dangling view.
template <class Manager>
void RegisterManager(std::string_view name) {
  // parent may be null: the title state runs the master template that way and then moves the
  // object to the manager scene itself.
  TemplateRegistry::Register(std::string(name), [name](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create(std::string(name), parent);
    go->AddComponent<Manager>();
    return go;
  });
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("QuorvelScene", BuildScene);
  QVViewTemplates::Register();
  RegisterManager<QVGameDataManager>(QVMainScene::GameDataManagerTemplate);
  RegisterManager<common::QVMasterDataManager>(QVMainScene::MasterDataManagerTemplate);
  TemplateRegistry::Register(std::string(QVMainScene::ShareControllerTemplate),
                             BuildShareController);
}

}  // namespace quorvel
