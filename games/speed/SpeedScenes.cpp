/*
 * Builds the Speed scene in code and registers it by name together with its templates. BuildScene
 * first makes two canvases, the table and the effects above it, then gives the managers layers on
 * them as their roots, and at last registers the states and hands them to SPDMainScene. The order
 * in which layers are added decides what is drawn in front, because later siblings cover earlier
 * ones. RegisterScenes only stores the builders; no object is made until one of them is called.
 */
#include "games/speed/SpeedScenes.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/SPDReceiverHandler.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/cards/SPDCardViewProvider.h"
#include "games/speed/cards/SPDPrefabs.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/flow/SPDStateRuleSetting.h"
#include "games/speed/flow/SPDStateTitleLoading.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "games/speed/hud/SPDHudPrefabs.h"
#include "games/speed/hud/SPDToastManager.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "games/speed/play/SPDStateGameMain.h"
#include "games/speed/result/SPDStateGameResult.h"
#include "games/speed/test/SPDMainSceneTest.h"
#include "games/speed/views/SPDViewTemplates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/WidgetTemplates.h"

namespace speed {

namespace {

namespace kit = common::kit;
// Effects and toasts use the higher order, so they are drawn over the cards and the HUD.
constexpr int kTableSortingOrder = 5;
constexpr int kEffectSortingOrder = 20;

engine::GameObject* Layer(engine::GameObject* parent, const std::string& name) {
  return kit::Fill(name, parent);
}

// The clock above the piles, the own clear time beside the own icon.
void BuildHud(engine::GameObject* table, SPDGameUIManager* hud) {
  const common::Theme& t = common::Theme::Current();
  hud->_playerIconViewRoot = Layer(table, "PlayerIconViewRoot");
  engine::GameObject* clock = kit::Node(table, "SPDGameTime", {0, 480}, {260, 96});
  kit::Panel(clock, t.primary.WithAlpha(0.85f));
  auto* time = clock->AddComponent<SPDGameTime>();
  time->_timeText = kit::Label(clock, "00:00", 64, t.onAccent);
  hud->_gameTime = time;
  engine::GameObject* clear = kit::Node(table, "SPDUserClearTime", {360, -440}, {320, 110});
  auto* clearTime = clear->AddComponent<SPDUserClearTime>();
  // The panel and the text sit on a child, so hiding them leaves the component's own object
  // active.
  engine::GameObject* clearRoot = kit::Fill("Root", clear);
  kit::Panel(clearRoot, t.highlight);
  clearTime->_userClearTime = kit::Label(clearRoot, "", 60, t.ink);
  clearTime->_root = clearRoot;
  clearRoot->SetActive(false);
  hud->_userClearTime = clearTime;
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("SpeedScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<SPDReceiverHandler>();

  engine::GameObject* table = MakeStateCanvas(root, kTableSortingOrder, "Table");
  engine::GameObject* effects = MakeStateCanvas(root, kEffectSortingOrder, "Effects");
  auto* vfx = root->AddComponent<SPDVfxManager>();
  // Added to the table before the card roots, so whatever is placed here lies behind the cards,
  // unlike the toasts and effects on the other canvas.
  vfx->_bgFieldRoot = Layer(table, "BGFieldRoot");
  auto* provider = root->AddComponent<SPDCardViewProvider>();
  provider->_cardViewPrefab =
      std::make_shared<Template>(SPDPrefabs::CardViewTemplate, SPDPrefabs::CardViewTemplate);
  auto* cards = root->AddComponent<SPDCardViewManager>();
  // Piles come before hands, so a hand card dragged over a pile is drawn in front of it.
  cards->_fieldCardRoot = Layer(table, "FieldCardRoot");
  cards->_playerCardRoot = Layer(table, "PlayerCardRoot");
  BuildHud(table, root->AddComponent<SPDGameUIManager>());
  vfx->_toastRoot = Layer(effects, "ToastRoot");
  vfx->_vfxRoot = Layer(effects, "VfxRoot");
  root->AddComponent<SPDToastManager>();

  auto* main = root->AddComponent<SPDMainScene>();
  main->SetStateRoot(stateRoot);
  // ShowTable switches this whole canvas, HUD included, and leaves the effects canvas alone.
  main->_table = table;
  auto* title =
      SPDMainScene::RegisterState<SPDStateTitleLoading>(stateRoot, "SPDStateTitleLoading");
  // The bar needs the title state's UI root, so the state is registered first.
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(title->UIRoots().front());
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -380});
  title->SetLoadingBar(bar->GetComponent<UILoadingBar>());
  auto* rule = SPDMainScene::RegisterState<SPDStateRuleSetting>(stateRoot, "SPDStateRuleSetting");
  rule->_ownerRoot = Layer(rule->UIRoots().front(), "OwnerRoot");
  rule->_participantRoot = Layer(rule->UIRoots().front(), "ParticipantRoot");
  // Registered without a state UI, since the cards and the HUD already have the table canvas.
  auto* play =
      SPDMainScene::RegisterState<SPDStateGameMain>(stateRoot, "SPDStateGameMain", NoStateUi);
  auto* result = SPDMainScene::RegisterState<SPDStateGameResult>(stateRoot, "SPDStateGameResult");
  // SPDMainScene::Start enters the title state through this reference, so it has to be set before
  // Start runs.
  main->_spdStateTitleLoading = title;
  main->_spdStateRuleSetting = rule;
  main->_spdStateMain = play;
  main->_spdStateGameResult = result;
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("SpeedScene", BuildScene);
  // SPDMainScene::Start calls this with a null parent and moves the result to the manager scene.
  TemplateRegistry::Register(SPDMainScene::GameDataManagerTemplate, [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("SPDGameDataManager", parent);
    go->AddComponent<SPDGameDataManager>();
    return go;
  });
  SPDPrefabs::Register();
  SPDHudPrefabs::Register();
  SPDViewTemplates::Register();
  RegisterSandboxScene();
}

}  // namespace speed
