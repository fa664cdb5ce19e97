/*
 * Presents the final ranking and handles its two buttons, play again and share. OnEnable clears
 * the icon bar, prepares the result view and the share controller, starts loading the share
 * background and logs the result. Sharing stays refused until that background has arrived; a share
 * then runs through callbacks that switch the view to its share look and back, and ends in
 * OnShareComplete. Replay is checked here for ownership and number of players before the request
 * is sent.
 */
#include "games/buzzer_quiz/play/BQStateGameResult.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/util/AnchorPresets.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQPlayStateShared.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQPlayText.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "platform/device/DeviceServices.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/dialog/DialogManager.h"
#include "ui/share/ShareController.h"

namespace buzzer_quiz {

namespace {
using playstate::QuizView;
using playstate::Record;
}  // namespace

void BQStateGameResult::OnEnable() {
  if (BQPlayerIconManager* icons = BQPlayerIconManager::Instance()) icons->Clear();
  // OnDisable leaves this view in place, so a later OnEnable reuses it; Init still runs each time
  // to bring in the current ranking.
  if (!_gameResult) {
    engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
    if (engine::GameObject* go = BQPlayTemplates::Instantiate(BQPlayTemplates::GameResult, root))
      _gameResult = go->GetComponent<BQGameResult>();
  }
  engine::Ref<BQStateGameResult> self(this);
  if (_gameResult) {
    _gameResult->Init(
        common::UserDataManager::IsOwner(), Record().player_data,
        [self](const BQGameResult::ShareRequest& request) {
          if (self) self->OnClickShare(request);
        },
        [self] {
          if (self) self->OnClickPlayAgain();
        });
    auto* app = common::ApplicationDataManager::Instance();
    // Must follow Init, which sets the view up for a player; an observer gets no buttons.
    if (app && app->IsObserver()) _gameResult->HideButtons();
  }
  if (!_shareController) {
    engine::GameObject* go =
        BQPlayTemplates::Instantiate(BQPlayTemplates::ShareControllerView, nullptr);
    _shareController = go ? go->GetComponent<common::ShareController>() : nullptr;
    // Falls back to a controller built in code when the template is missing or lacks the
    // component.
    if (!_shareController) _shareController = common::ShareController::Create(nullptr);
    if (_shareController) {
      _shareController->HideRearmost();
      _shareController->HideBackground();
    }
  }
  if (BackgroundManager* background = BackgroundManager::Instance()) {
    engine::Ref<common::ShareController> share = _shareController;
    background->LoadAsyncTexture(ShareBackground,
                                 [self, share](const engine::render::TexturePtr& texture) {
                                   // The load can finish after this state was left and its
                                   // controller destroyed, so both are checked before the texture
                                   // is applied.
                                   if (!self || !share || !texture) return;
                                   share->SetBackgroundTexture(texture, true);
                                   share->SetBackgroundAnchor(AnchorPresets::MiddleCenter);
                                   share->SetBackgroundImageType(engine::ui::Image::Type::Simple);
                                   // Set last, once the background is fully in place; until then
                                   // OnClickShare only logs and returns.
                                   self->_canShare = true;
                                 });
  }
  FirebaseAnalytics::ContentView::LogFinish();
  FireBaseEvent();
}

void BQStateGameResult::OnDisable() {
  // The controller was created without a parent, so it would outlive this screen if it were not
  // destroyed here. The next OnEnable makes a new one.
  if (_shareController) engine::Destroy(_shareController->gameObject());
  _shareController = nullptr;
}

void BQStateGameResult::OnClickPlayAgain() {
  engine::Log::Info("OnClickPlayAgain");
  // Repeats the ownership test made for the view, so a click from anyone else sends no restart.
  if (!common::UserDataManager::IsOwner()) return;
  const auto& userIds = Record().user_ids;
  // A missing id list counts as 0 players, and missing start-up data leaves the requirement at 0,
  // which blocks nobody. With 1 player and 2 required, the dialog opens and no restart is sent.
  const int players = userIds ? static_cast<int>(userIds->size()) : 0;
  int required = 0;
  if (auto* app = common::ApplicationDataManager::Instance())
    if (const auto* startUp = app->StartUpData()) required = startUp->required;
  if (players < required) {
    if (auto* dialogs = common::ui::dialog::DialogManager::Instance())
      dialogs->OpenLackOfParticipantsDialog();
    return;
  }
  if (NetworkManager* network = NetworkManager::Instance()) network->BuzzerQuizRestart({});
}

void BQStateGameResult::OnClickShare(const BQGameResult::ShareRequest& request) {
  engine::Log::Info("OnClickShare");
  if (!_canShare || !_shareController) {
    engine::Log::Info("can't share");
    return;
  }
  common::ShareController::Param param;
  param._shareObj = request._shareObj;
  param._offset = request._offset;
  // The callbacks hold their own reference to the view and test it, as it may be gone by the time
  // the controller calls them.
  engine::Ref<BQGameResult> view = _gameResult;
  param._preCallback = [view] {
    if (view) view->HideTitleAndShowShareUI();
  };
  param._postCallback = [view] {
    if (view) view->HideShareUIAndShowTitle();
  };
  if (auto* app = common::ApplicationDataManager::Instance()) param._hashTag = app->HashTag();
  engine::Ref<BQStateGameResult> self(this);
  param._onComplete = [self] {
    if (self) self->OnShareComplete();
  };
  // Logged when the share starts, so a share the player then abandons is counted too.
  FireBaseEventShare();
  _shareController->Share(param);
}

void BQStateGameResult::OnShareComplete() {
  // A desktop keeps the picture in a folder rather than handing it to an app: say where.
  const std::string saved = platform::DeviceServices::Of(world()).GetShareSheet().LastSavedPath();
  // An empty path means there is no folder to name, so no toast appears.
  if (saved.empty() || !_gameResult) return;
  // In the free band between the ranking and the own place, a few lines for a long path.
  if (!_shareToast) _shareToast = BQReportToast::Build(_gameResult->gameObject(), {0, -110}, 4);
  if (_shareToast) _shareToast->ShowText(BQPlayText::Format("buzzerquiz_play_shareSaved", {saved}));
}

void BQStateGameResult::FireBaseEvent() {
  QuizView("name", "result");
  // Looks up the local player's own entry, whose points and rank are sent as two further events
  // after the screen name.
  auto mine = BQGameDataManager::GetMyRanking(Record().player_data);
  // A seat that joined after the game was made has no entry: nothing to report for it.
  if (!mine) return;
  QuizView("user_score", std::to_string(mine->point));
  QuizView("user_rank", std::to_string(mine->rank));
}

void BQStateGameResult::FireBaseEventShare() {
  UnityMessageManagerWrapper::SendLogEvent("share",
                                           {FirebaseAnalyticsEvent::Param("name", "quiz")});
}

}  // namespace buzzer_quiz
