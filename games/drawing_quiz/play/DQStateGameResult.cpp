/*
 * Runs the closing screen of a game: enabling the state builds the result view, fills it with the
 * game's data and logs the local player's score and rank. Taps on share and play again come back
 * here as callbacks bound through IfAlive. Sharing stays blocked until the background picture has
 * arrived, because only that load's callback sets _canShare. The view lasts from one enable to the
 * next disable, while the share controller survives disables and is destroyed with the state.
 */
#include "games/drawing_quiz/play/DQStateGameResult.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/flow/DQAnalytics.h"
#include "games/drawing_quiz/views/DQResultView.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/dialog/DialogManager.h"

namespace drawing_quiz {

void DQStateGameResult::OnEnable() {
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (!_gameResult) {
    // With no UI roots the state's own object becomes the parent, so the view still has a place in
    // the scene.
    engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(DQResultView::TemplateName, ui);
    _gameResult = go ? go->GetComponent<DQResultView>() : nullptr;
  }
  if (_gameResult && data)
    _gameResult->Init(common::UserDataManager::IsOwner(), data->GameData(),
                      common::IfAlive(this, &DQStateGameResult::OnClickShare),
                      common::IfAlive(this, &DQStateGameResult::OnClickPlayAgain));
  if (_gameResult && IsObserver()) _gameResult->HideButtons();
  // Created once and reused on later enables, since OnDisable leaves it alone. If the named asset
  // gives no controller, ShareController::Create supplies one.
  if (!_shareController) {
    engine::GameObject* go = common::AssetManager::InstantiateByName("ShareController", nullptr);
    _shareController = go ? go->GetComponent<common::ShareController>() : nullptr;
    if (!_shareController) _shareController = common::ShareController::Create(nullptr);
  }
  if (BackgroundManager* background = BackgroundManager::Instance()) {
    // The load can finish after this state is gone, so the callback captures a Ref it can test
    // instead of a bare this.
    engine::Ref<DQStateGameResult> self(this);
    background->LoadAsyncTexture(
        ShareBackground, [self](const engine::render::TexturePtr& texture) {
          // A null texture returns before _canShare is set, so OnClickShare goes on ignoring taps.
          if (!self || !texture || !self->_shareController) return;
          self->_shareController->SetBackgroundTexture(texture, true);
          self->_shareController->SetBackgroundAnchor(AnchorPresets::MiddleCenter);
          self->_shareController->SetBackgroundImageType(engine::ui::Image::Type::Simple);
          self->_canShare = true;
        });
  }
  FirebaseAnalytics::ContentView::LogFinish();
  FireBaseEvent();
}

void DQStateGameResult::OnDisable() {
  // Destroys the view's whole object; clearing the reference makes the next OnEnable build a fresh
  // one.
  if (_gameResult) engine::Destroy(_gameResult->gameObject());
  _gameResult = nullptr;
}

void DQStateGameResult::OnDestroy() {
  if (_shareController) engine::Destroy(_shareController->gameObject());
}

void DQStateGameResult::OnClickShare(common::ShareController::Param param) {
  if (!_canShare || !_shareController) return;
  // The callbacks keep their own Ref because OnDisable may destroy the view while a share is still
  // running. They mirror each other, so whatever the first one changes on the view the second must
  // put back.
  engine::Ref<DQResultView> view = _gameResult;
  param._preCallback = [view] {
    if (!view) return;
    view->HideTitleText();
    view->ShowLogo();
  };
  param._postCallback = [view] {
    if (!view) return;
    view->ShowTitleText();
    view->HideLogo();
  };
  if (auto* app = common::ApplicationDataManager::Instance()) param._hashTag = app->HashTag();
  FireBaseEventShare();
  _shareController->Share(param);
}

void DQStateGameResult::FireBaseEventShare() {
  UnityMessageManagerWrapper::SendLogEvent("share",
                                           {FirebaseAnalyticsEvent::Param("name", "drawing_quiz")});
}

void DQStateGameResult::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  if (!common::UserDataManager::IsOwner()) return;
  DQGameDataManager* data = DQGameDataManager::Instance();
  auto* app = common::ApplicationDataManager::Instance();
  // A missing record or user list counts as 0 members, and missing start-up data as 0 required.
  // With 3 members and 4 required the dialog opens and no restart is sent; with 4 members the
  // request goes out.
  const size_t members = data && data->GameData().user_ids ? data->GameData().user_ids->size() : 0;
  const int required = app && app->StartUpData() ? app->StartUpData()->required : 0;
  if (static_cast<int>(members) < required) {
    if (auto* dialogs = common::ui::dialog::DialogManager::Instance())
      dialogs->OpenLackOfParticipantsDialog();
    return;
  }
  if (NetworkManager* net = NetworkManager::Instance()) net->DrawingQuizRestart({});
}

void DQStateGameResult::FireBaseEvent() {
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (!data) return;
  const int32_t me = common::UserDataManager::UserID();
  // A user without player data in this game logs nothing.
  if (!data->GameData().GetGamePlayerData(me)) return;
  auto ranking = data->GetRanking();
  if (!ranking) return;
  for (const DQGamePlayerDataWithRank& player : *ranking)
    if (player.user_id == me) {
      SendViewLog({{"name", "result"},
                   {"user_score", std::to_string(player.point)},
                   {"user_rank", std::to_string(player.rank)}});
      // Stops at the first match, so one call sends at most one event.
      return;
    }
}

}  // namespace drawing_quiz
