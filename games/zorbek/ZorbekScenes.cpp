/*
 * Registers the game's templates and its scene, and builds the scene's object tree on request.
 * BuildScene puts the receiver, stage, order strip and main scene component on one root, then
 * creates the states under a separate state root and hands them to ZBKMainScene. RegisterScenes
 * has to run before the scene starts, because ZBKMainScene::Start looks up the data manager's
 * template in the registry.
 */
#include "games/zorbek/ZorbekScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/zorbek/ZBKMainScene.h"
#include "games/zorbek/barrel/ZBKStage.h"
#include "games/zorbek/barrel/ZBKVfxLose.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGamePrepare.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStatePirateAnimation.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/flow/ZBKStateThemeSelect.h"
#include "games/zorbek/flow/ZBKStateTitleLoading.h"
#include "games/zorbek/net/ZBKReceiverHandler.h"
#include "games/zorbek/views/ZBKOrderViewManager.h"
#include "games/zorbek/views/ZBKViewTemplates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/widgets/WidgetTemplates.h"

namespace zorbek {

namespace {

constexpr int kOrderSortingOrder = 5;  // the strip lies under the states' own views

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("ZorbekScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  // ZBKMainScene::Start connects its listeners only if a handler instance exists, so the handler
  // belongs to the same root.
  root->AddComponent<ZBKReceiverHandler>();
  ZBKStage::Build(root);
  auto* orderLayer = MakeStateCanvas(root, kOrderSortingOrder, "OrderViewRoot");
  root->AddComponent<ZBKOrderViewManager>()->_orderViewRoot = orderLayer;
  auto* main = root->AddComponent<ZBKMainScene>();
  main->SetStateRoot(stateRoot);

  auto* title =
      ZBKMainScene::RegisterState<ZBKStateTitleLoading>(stateRoot, "ZBKStateTitleLoading");
  // The bar hangs on the title's first UI root, so registering the state must already have given
  // it one.
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(title->UIRoots().front());
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -760});
  title->SetLoadingBar(bar->GetComponent<UILoadingBar>());
  // ZBKMainScene finds its screens through these references; one left unset would make Change do
  // nothing.
  main->_zbkStateTitleLoading = title;
  main->_zbkStateRuleSetting =
      ZBKMainScene::RegisterState<ZBKStateRuleSetting>(stateRoot, "ZBKStateRuleSetting");
  main->_zbkStateGamePrepare =
      ZBKMainScene::RegisterState<ZBKStateGamePrepare>(stateRoot, "ZBKStateGamePrepare");
  main->_zbkStateThemeSelect =
      ZBKMainScene::RegisterState<ZBKStateThemeSelect>(stateRoot, "ZBKStateThemeSelect");
  main->_zbkStateGameMain =
      ZBKMainScene::RegisterState<ZBKStateGameMain>(stateRoot, "ZBKStateGameMain");
  // Held by its own type first, because the debug buttons are built through it and the scene's
  // field is a plain StateBase reference.
  auto* effect =
      ZBKMainScene::RegisterState<ZBKStatePirateAnimation>(stateRoot, "ZBKStatePirateAnimation");
  effect->BuildDebugButtons(effect->UIRoots().front());
  main->_zbkStatePirateAnimation = effect;
  main->_zbkStateGameResult =
      ZBKMainScene::RegisterState<ZBKStateGameResult>(stateRoot, "ZBKStateGameResult");
}

}  // namespace

void RegisterScenes() {
  ZBKViewTemplates::Register();
  ZBKVfxLose::Register();
  // Only stores the builder. It runs when ZBKMainScene::Start finds no data manager, and returns
  // the object so that the caller can move it.
  TemplateRegistry::Register(ZBKGameDataManager::ResourcePath, [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("ZBKGameDataManager", parent);
    go->AddComponent<ZBKGameDataManager>();
    return go;
  });
  // The scene too is built later, when it is asked for by this name.
  engine::SceneRegistry::Register("ZorbekScene", BuildScene);
}

}  // namespace zorbek
