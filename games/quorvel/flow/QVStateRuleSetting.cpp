/*
 * Shows the start screen or the how-to-play view, then waits for the created game to appear in the
 * shared record. The owner's press only sends the create request; the owner and the others move on
 * by the same poll, once it finds questions. _once marks that this move was made, and _wait holds
 * the poll, which ends with the move or when the state is disabled. Opening the earlier results is
 * the other way out, and closing them leads back here.
 */
#include "games/quorvel/flow/QVStateRuleSetting.h"

#include "engine/Timers.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStatePastVotingResult.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace quorvel {

namespace {
// A null request counts as refused, so callers may read the request once this is true.
bool Accepted(const std::shared_ptr<Network>& request) {
  return request && request->ResultCode() == Network::NetworkResultCode::Success;
}
}  // namespace

void QVStateRuleSetting::OnEnable() {
  // The state can be entered again, for example from the earlier results; a flag left true would
  // make WaitForCreatedGame return at once.
  _once = false;
  if (auto* host = UnityMessageManagerWrapper::Instance()) host->HideNextContentList();
}

void QVStateRuleSetting::OnStartAnimationComplete() {
  QV_UIController* ui = UI();
  if (!ui) return;
  engine::Ref<QVStateRuleSetting> self(this);
  // Passed to the show call as its callback, so the state may be gone when it runs.
  auto wait = [self] {
    if (self) self->WaitForCreatedGame();
  };
  auto past = [self] {
    if (self) self->OnClickPastVotingResult();
  };
  if (IsOwner()) {
    ui->InitRuleSettingView();
    ui->SetListenerRuleSettingView(
        [self] {
          if (self) self->OnClickGameStart();
        },
        past);
    ui->ShowRuleSettingView(wait);
  } else {
    ui->InitHowToPlayView();
    ui->SetListenerHowToPlayView(past);
    ui->ShowHowToPlayView(IsObserver(), wait);
  }
  // Without a UI nothing shows, and the wait still has to run.
  if (!ui->HasUI()) WaitForCreatedGame();
}

// May be called again during one visit: the earlier poll is disposed first, so two never run side
// by side.
void QVStateRuleSetting::WaitForCreatedGame() {
  if (_once || !IsActiveAndEnabled()) return;
  _wait.Dispose();
  engine::Ref<QVStateRuleSetting> self(this);
  _wait = engine::rx::EveryUpdate([self](int64_t) {
            QVGameDataManager* data = QVGameDataManager::Instance();
            // Questions, not only an empty list, mean the game exists.
            if (!self || self->_once || !data || !data->GameData().IsRuleCreated()) return;
            // The flag is set and the poll ended before Next, so nothing that Next sets off can
            // start the wait again or move on twice.
            self->_once = true;
            self->_wait.Dispose();
            if (self->_indicator) self->_indicator->Play();
            if (QVMainScene* scene = QVMainScene::Instance()) scene->Next();
            FirebaseAnalytics::ContentView::LogStart();
          }).AddTo(this);
}

void QVStateRuleSetting::OnClickGameStart() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  // This callback only logs and does not merge the reply or change state; the poll moves on when
  // the manager's record holds questions.
  net->QuorvelCreate([](const std::shared_ptr<Network>& request) {
    if (Accepted(request)) QVMainScene::SendViewLog("action", "start");
  });
}

void QVStateRuleSetting::OnClickPastVotingResult() {
  if (IsObserver()) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  net->QuorvelPastVotingResultsOpen([](const std::shared_ptr<Network>& request) {
    if (!Accepted(request)) return;
    // Merge before the change of state, because the results state reads its list from the manager
    // as soon as it is enabled.
    if (QVGameDataManager* data = QVGameDataManager::Instance())
      data->SetGameData(request->DataAsText());
    QVMainScene::SendViewLog("action", "view_result_list");
    QVMainScene::ChangeState<QVStatePastVotingResult>();
  });
}

void QVStateRuleSetting::OnDisable() {
  _wait.Dispose();
  if (_indicator) _indicator->Stop();
}

// Has to choose by the same owner test as OnStartAnimationComplete, since it hides the view shown
// there.
void QVStateRuleSetting::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  if (IsOwner())
    ui.HideRuleSettingView(std::move(onHidden));
  else
    ui.HideHowToPlayView(std::move(onHidden));
}

}  // namespace quorvel
