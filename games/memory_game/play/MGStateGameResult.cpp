/*
 * Enters the end-of-game screen: it logs the finish, clears running effects, brings the player
 * icons up to date and then hides them, and makes the ranking view and the share controller. Both
 * are held in members and made only while those are empty, so entering the state again reuses
 * them. Sharing stays blocked until the controller's callback sets the flag that OnClickShare
 * tests, while play again goes straight to the host bridge.
 */
#include "games/memory_game/play/MGStateGameResult.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/views/MGGameResult.h"
#include "games/memory_game/views/MGPlayerIconManager.h"
#include "games/memory_game/views/MGViewTemplates.h"
#include "ui/share/ResultShare.h"
#include "ui/vfx/VfxManager.h"

namespace memorygame {

void MGStateGameResult::OnEnable() {
  FirebaseAnalytics::ContentView::LogFinish();
  UnityMessageManagerWrapper::SendLogEvent("memorygame_view",
                                           {FirebaseAnalyticsEvent::Param("page_title", "result")});
  if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->DestroyAll();
  engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
  MGGameDataManager* data = MGGameDataManager::Instance();
  MGPlayerIconManager* icons = MGPlayerIconManager::Instance();
  // A manager that already exists is reused; a new one goes under the scene's icon layer or,
  // without a scene or layer, under this state's root.
  if (!icons) {
    MGMainScene* scene = MGMainScene::Instance();
    engine::GameObject* parent = scene && scene->_iconLayer ? scene->_iconLayer.Get() : root;
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(MGViewTemplates::PlayerIconManager, parent);
    icons = go ? go->GetComponent<MGPlayerIconManager>() : nullptr;
  }
  if (icons && data) {
    // Init builds icons only the first time it runs on a manager, so the separate score refresh is
    // what updates one that was set up earlier.
    icons->Init(data->ReadyUserIDs());
    icons->UpdateScores();
  }
  // The ranking shows every player: the play icons would sit under its panel.
  if (icons) icons->gameObject()->SetActive(false);
  if (!_gameResult) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(MGViewTemplates::GameResult, root);
    _gameResult = go ? go->GetComponent<MGGameResult>() : nullptr;
    if (_gameResult) common::InitResultButtons(this, *_gameResult, &MGGameResult::HideButton);
  }
  if (!_shareController) {
    engine::Ref<MGStateGameResult> self(this);
    // The callback tests its reference before it touches the state, as it may be called after this
    // method has returned.
    _shareController = common::MakeResultShare(ShareBackground, [self] {
      if (self) self->_canShare = true;
    });
    if (_shareController) _shareController->SetReamostColor(ReamostColor);
  }
}

void MGStateGameResult::OnDisable() {
  if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->DestroyAll();
}

void MGStateGameResult::OnClickShare(const common::ShareController::Param& request) {
  engine::Log::Info("OnClickShare");
  // A press before the callback has run is logged and dropped, not queued. Once set, the flag is
  // not cleared here.
  if (!_canShare || !_shareController) {
    engine::Log::Info("can't share");
    return;
  }
  _shareController->ShareResult(request, "memorygame");
}

void MGStateGameResult::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->ResetSession();
}

}  // namespace memorygame
