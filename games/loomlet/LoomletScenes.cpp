/*
 * Puts the game's scene together and registers it. BuildScene creates the services, canvases and
 * strip first, then the GameScene component, and stores references to them and to each state in
 * its public fields. Those fields are how the parts find each other at run time, so a new part
 * must be both created and assigned here.
 */
#include "games/loomlet/LoomletScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/scenes/Template.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/LMReceiverHandler.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/draw/LMSender.h"
#include "games/loomlet/draw/RestoreDrawing.h"
#include "games/loomlet/flow/LMStates.h"
#include "games/loomlet/views/LMPrefabs.h"
#include "games/loomlet/views/PictureManager.h"
#include "ui/canvas/Drawing.h"
#include "ui/kit/UiKit.h"
#include "ui/share/ShareController.h"

namespace loomlet {

namespace {

// The drawing planes sort below the picture strip.
constexpr int kCanvasSortingOrder = 6;
constexpr int kStripSortingOrder = 8;
// The share picture is a square of this side.
constexpr int ShareSide = 1419;

// Planes start inactive; the Drawing is handed back all the same, so it can be wired before
// anything shows it.
Drawing* AddCanvas(engine::GameObject* layer, const char* name) {
  engine::GameObject* plane = LMPrefabs::BuildCanvas(layer, name);
  plane->SetActive(false);
  return plane->GetComponent<Drawing>();
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("GameScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<LMReceiverHandler>();
  root->AddComponent<LMSender>();
  auto* restore = root->AddComponent<RestoreDrawing>();
  LMPrefabs::BuildBackdrop(root);
  engine::GameObject* layer = MakeStateCanvas(root, kCanvasSortingOrder, "DrawingAreas");
  Drawing* user = AddCanvas(layer, "LMDrawingAreaUserImage");
  Drawing* other = AddCanvas(layer, "LMDrawingAreaOtherImage");
  Drawing* late = AddCanvas(layer, "LateTurnCanvas");
  engine::GameObject* strip = LMPrefabs::BuildStrip(root, kStripSortingOrder);

  // GameScene::Start enters _titleLoading and connects the strip, so these fields must be filled
  // before it runs; a strip set later would get no updates.
  auto* main = root->AddComponent<GameScene>();
  main->SetStateRoot(stateRoot);
  main->_userCanvas = user;
  main->_otherCanvas = other;
  main->_lateCanvas = late;
  main->_restore = restore;
  main->_pictureManager = strip->GetComponent<PictureManager>();
  // Without a share controller _share stays null, so code using it has to check.
  if (common::ShareController* share = common::ShareController::Create(root)) {
    share->SetSize(ShareSide, ShareSide);
    main->_share = share;
  }
  // The replay draws on the watcher's own canvas, so live events that follow continue the restored
  // picture.
  restore->_canvas = other;

  main->_titleLoading =
      GameScene::RegisterState<TitleLoadingStateMain>(stateRoot, "TitleLoadingStateMain");
  auto* prepare = GameScene::RegisterState<GameStatePrepare>(stateRoot, "GameStatePrepare");
  // Both roots hang under the state's first UI root, so the state must have at least one by now.
  prepare->_ownerRoot = common::kit::Fill("OwnerRoot", prepare->UIRoots().front());
  prepare->_participantRoot = common::kit::Fill("ParticipantRoot", prepare->UIRoots().front());
  main->_prepare = prepare;
  main->_loadingDrawer =
      GameScene::RegisterState<GameStateLoadingDrawer>(stateRoot, "GameStateLoadingDrawer");
  main->_main = GameScene::RegisterState<GameStateMain>(stateRoot, "GameStateMain");
  main->_inputText = GameScene::RegisterState<GameStateInputText>(stateRoot, "GameStateInputText");
  main->_wait = GameScene::RegisterState<GameStateWait>(stateRoot, "GameStateWait");
  main->_result = GameScene::RegisterState<GameStateResult>(stateRoot, "GameStateResult", 12);
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("GameScene", BuildScene);
  // The data manager is not made here: the lambda builds it under the given parent when the
  // template is asked for by this name.
  TemplateRegistry::Register(TitleLoadingStateMain::GameDataManagerTemplate,
                             [](engine::GameObject* parent) {
                               auto* go = engine::GameObject::Create("LMGameDataManager", parent);
                               go->AddComponent<LMGameDataManager>();
                               return go;
                             });
  LMPrefabs::Register();
}

}  // namespace loomlet
