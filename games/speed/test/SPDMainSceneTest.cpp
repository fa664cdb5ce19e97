/*
 * Builds the sandbox scene in code and feeds server messages to its states. BuildScene creates the
 * root, the receiver handler and the states with their widgets, and wires buttons to state
 * methods. Start then makes sure a data manager exists, connects the listeners and enters the
 * first state. Messages that carry a record go to the data manager, which the states read, so this
 * class never talks to a state about game data.
 */
#include "games/speed/test/SPDMainSceneTest.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/SPDReceiverHandler.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/test/SPDSandboxStates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace speed {

namespace {
namespace kit = common::kit;
using Kind = Constants::NetworkDataType;

// Label and button positions are centred for exactly four columns. A fifth would sit at x = 625,
// outside the 1000-wide row.
constexpr int kSlots = 4;
constexpr int kPiles = 4;

// Makes a row of empty labels 250 apart: for four, x is -375, -125, 125 and 375, and a width of
// 240 leaves a gap of 10. The states later find the labels as children of the returned root, so
// their order decides which slot or pile they show.
engine::GameObject* Labels(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                           int count) {
  const common::Theme& t = common::Theme::Current();
  engine::GameObject* root = kit::Node(parent, name, pos, {1000, 90});
  for (int i = 0; i < count; ++i)
    kit::Label("Label" + std::to_string(i), root, {-375.f + 250 * i, 0}, {240, 80}, "", 36, t.ink);
  return root;
}

// Only creates and registers; no state is entered until Start. The widgets go under each state's
// first UI root, so RegisterState must have given it one.
void BuildScene(engine::Scene& scene) {
  const common::Theme& t = common::Theme::Current();
  auto* root = engine::GameObject::Create(SPDMainSceneTest::SceneName, scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<SPDReceiverHandler>();
  auto* main = root->AddComponent<SPDMainSceneTest>();
  main->SetStateRoot(stateRoot);
  SPDMainSceneTest::RegisterState<SPDStateTitleLoadingSimpleTest>(stateRoot,
                                                                  "SPDStateTitleLoadingSimpleTest");
  SPDMainSceneTest::RegisterState<SPDStateTitleLoadingTest>(stateRoot, "SPDStateTitleLoadingTest");
  auto* rule = SPDMainSceneTest::RegisterState<SPDStateRuleSettingTest>(stateRoot,
                                                                        "SPDStateRuleSettingTest");
  rule->_ownerRoot = kit::Fill("OwnerRoot", rule->UIRoots().front());
  rule->_participantRoot = kit::Fill("ParticipantRoot", rule->UIRoots().front());
  // The button handlers hold Refs, not raw pointers, and do nothing if the state has gone.
  engine::Ref<SPDStateRuleSettingTest> ruleRef(rule);
  kit::MakeButton(rule->_ownerRoot.Get(), "StartButton", "Start", t.accent, {0, 0}, {500, 140})
      ->onClick
      .Connect([ruleRef] {
        if (ruleRef) ruleRef->OnClickStartGame();
      })
      .Release();
  kit::LabelAt(rule->_participantRoot.Get(), "Waiting", "howtoplay", 48, t.ink, {0, 0}, {800, 100});

  auto* play =
      SPDMainSceneTest::RegisterState<SPDStateGameMainTest>(stateRoot, "SPDStateGameMainTest");
  engine::GameObject* ui = play->UIRoots().front();
  kit::Panel(kit::Fill("Back", ui), t.paper);
  play->_opponentHandRoot = kit::Node(ui, "OpponentHandRoot", {0, 700}, {1000, 300});
  for (int i = 0; i < 3; ++i)
    Labels(play->_opponentHandRoot.Get(), "Opponent" + std::to_string(i), {0, 100.f - 100 * i},
           kSlots);
  play->_fieldRoot = Labels(ui, "FieldRoot", {0, 100}, kPiles);
  // The toggles must stay under FieldRoot, because OnClickPlayTest searches there and takes a
  // toggle's place in the result as the pile index.
  for (int i = 0; i < kPiles; ++i) {
    engine::GameObject* cell = kit::Node(play->_fieldRoot.Get(), "Toggle" + std::to_string(i),
                                         {-375.f + 250 * i, -90}, {80, 80});
    auto* toggle = cell->AddComponent<engine::ui::Toggle>();
    toggle->targetGraphic = kit::Picture(cell, t.field);
    toggle->graphic = kit::Panel(kit::Node(cell, "On", {0, 0}, {50, 50}), t.accent);
    // With no pile chosen at the start, a Play button sends nothing until a toggle is switched on.
    toggle->SetIsOnWithoutNotify(false);
  }
  play->_myHandRoot = Labels(ui, "MyHandRoot", {0, -500}, kSlots);
  engine::Ref<SPDStateGameMainTest> playRef(play);
  // Uses the same x formula as Labels, so button k stands below hand label k. k is captured by
  // value and becomes the hand slot: the third button plays slot 2.
  for (int k = 0; k < kSlots; ++k)
    kit::MakeButton(ui, "Play" + std::to_string(k), "Play", t.accent, {-375.f + 250 * k, -620},
                    {220, 100})
        ->onClick
        .Connect([playRef, k] {
          if (playRef) playRef->OnClickPlayTest(k);
        })
        .Release();
  kit::MakeButton(ui, "Deal", "Deal", t.primary, {0, -780}, {400, 110})
      ->onClick
      .Connect([playRef] {
        if (playRef) playRef->OnClickDeal();
      })
      .Release();
  play->_remainCardText = kit::Label("RemainCardText", ui, {0, -350}, {600, 80}, "", 44, t.ink);
  play->_winText = kit::Label("WinText", ui, {0, 400}, {600, 120}, "WIN!", 96, t.danger);
  SPDMainSceneTest::RegisterState<SPDStateGameResultTest>(stateRoot, "SPDStateGameResultTest");
}
}  // namespace

// The order matters: the data manager and the listeners are in place before the first state is
// entered, so that state finds its data and no message after that point is missed for want of a
// listener.
void SPDMainSceneTest::Start() {
  initState(false);
  // An existing manager is kept with its record. A new one is built without a parent and moved to
  // the manager scene, so it does not hang below this scene's root.
  if (!SPDGameDataManager::Instance())
    if (const auto* builder = TemplateRegistry::Find(SPDMainScene::GameDataManagerTemplate))
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
  // Without a handler the scene still runs, but no pushed message reaches it.
  if (SPDReceiverHandler* handler = SPDReceiverHandler::Instance()) {
    _receiveConnection = handler->_onReceiveListener.Connect(
        common::IfAlive(this, &SPDMainSceneTest::ReceiverListener));
    _resyncConnection = handler->OnResyncListener().Connect(
        common::IfAlive(this, &SPDMainSceneTest::GameStateSync));
  }
  ChangeState<SPDStateTitleLoadingSimpleTest>();
}

void SPDMainSceneTest::OnDestroy() {
  _receiveConnection.Disconnect();
  _resyncConnection.Disconnect();
}

void SPDMainSceneTest::ReceiverListener(Constants::NetworkDataType type,
                                        const std::string& message) {
  // Other kinds are dropped on purpose. A new kind that carries a record has to be added here, or
  // the states will not see its data.
  switch (type) {
    case Kind::Ready:
    case Kind::Create:
    case Kind::Dealt:
    case Kind::Play:
    case Kind::UsersUpdated:
      if (SPDGameDataManager* data = SPDGameDataManager::Instance()) data->SetSpeedData(message);
      break;
    default:
      break;
  }
}

// Stores the builder under the scene's name; nothing is built until the scene is asked for.
void RegisterSandboxScene() {
  engine::SceneRegistry::Register(SPDMainSceneTest::SceneName, BuildScene);
}

}  // namespace speed
