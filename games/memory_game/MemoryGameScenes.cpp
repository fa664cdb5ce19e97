/*
 * Builds the game's object tree and puts the builder and the templates into their registries by
 * name. The builder makes the grid and the icon layer first, then the scene root component, and
 * then registers the five states under a state root of their own. References are handed over last:
 * the states get their bars and child roots, and the scene root gets every state, which is how one
 * state finds the next to change to.
 */
#include "games/memory_game/MemoryGameScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/MGReceiverHandler.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/flow/MGStateGameLoading.h"
#include "games/memory_game/flow/MGStateRuleSetting.h"
#include "games/memory_game/flow/MGStateTitleLoading.h"
#include "games/memory_game/grid/MGGridTemplates.h"
#include "games/memory_game/play/MGStateGameMain.h"
#include "games/memory_game/play/MGStateGameResult.h"
#include "games/memory_game/views/MGViewTemplates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/widgets/WidgetBuild.h"
#include "ui/widgets/WidgetTemplates.h"

namespace memorygame {

namespace {

// The three orders must keep this ranking: icons at 8 lie over the grid at 5, and a flying pair at
// 9 lies over both.
constexpr int kGridSortingOrder = 5;
constexpr int kIconSortingOrder = 8;
constexpr int kFlightSortingOrder = 9;  // a taken pair flies over the icons and the banner

// The result is null if the built bar lacks the component, so a caller that reads through it has
// to check.
UILoadingBar* AddBar(engine::GameObject* ui, float y) {
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(ui);
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, y});
  return bar->GetComponent<UILoadingBar>();
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("MemoryGameScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<MGReceiverHandler>();
  BuildCardGrid(root, kGridSortingOrder, kFlightSortingOrder);
  engine::GameObject* iconLayer = MakeStateCanvas(root, kIconSortingOrder, "IconLayer");
  auto* main = root->AddComponent<MGMainScene>();
  main->SetStateRoot(stateRoot);
  main->_iconLayer = iconLayer;

  auto* title = MGMainScene::RegisterState<MGStateTitleLoading>(stateRoot, "MGStateTitleLoading");
  // Taking the front root requires that registration has already given the state at least one UI
  // root; the same holds for the states below.
  title->SetLoadingBar(AddBar(title->UIRoots().front(), -380));
  auto* rule = MGMainScene::RegisterState<MGStateRuleSetting>(stateRoot, "MGStateRuleSetting");
  // Both roots fill the same UI root, and the rule state activates one of them depending on
  // whether this user is the owner.
  rule->_ownerRoot = common::build::Stretch("OwnerRoot", rule->UIRoots().front());
  rule->_participantRoot = common::build::Stretch("ParticipantRoot", rule->UIRoots().front());
  auto* loading = MGMainScene::RegisterState<MGStateGameLoading>(stateRoot, "MGStateGameLoading");
  UILoadingBar* bar = AddBar(loading->UIRoots().front(), -820);
  // This state advances the slider itself, so it gets the inner slider and not the whole bar as
  // the title state does.
  loading->_loadingbar = bar ? bar->LoadingBar() : nullptr;
  auto* play = MGMainScene::RegisterState<MGStateGameMain>(stateRoot, "MGStateGameMain");
  auto* result = MGMainScene::RegisterState<MGStateGameResult>(stateRoot, "MGStateGameResult");
  // State changes go through these references; the rule state, for instance, reads the loading
  // state from here when the cards are dealt.
  main->_mgStateTitleLoading = title;
  main->_mgStateRuleSetting = rule;
  main->_mgStateGameLoading = loading;
  main->_mgStateGameMain = play;
  main->_mgStateGameResult = result;
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("MemoryGameScene", BuildScene);
  // The record holder is registered as a template and not built with the scene; each instantiation
  // makes an object carrying just that component.
  TemplateRegistry::Register(MGStateTitleLoading::GameDataManagerTemplate,
                             [](engine::GameObject* parent) {
                               auto* go = engine::GameObject::Create("MGGameDataManager", parent);
                               go->AddComponent<MGGameDataManager>();
                               return go;
                             });
  RegisterGridTemplates();
  MGViewTemplates::Register();
}

}  // namespace memorygame
