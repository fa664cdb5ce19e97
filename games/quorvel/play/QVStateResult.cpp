/*
 * Shows the final result and serves its three buttons: the aggregated results page, a share
 * through the main scene and a restart request. The buttons get listeners for a playing member
 * only.
 */
#include "games/quorvel/play/QVStateResult.h"

#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/views/QVWebPages.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVStateResult::OnEnable() {
  QV_UIController* ui = UI();
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (ui && data) {
    ui->InitResultView();
    if (IsPlaying()) {
      engine::Ref<QVStateResult> self(this);
      ui->SetListenerResultView(
          [self] {
            if (self) self->OnClickViewAggregatedResults();
          },
          [self](const common::ShareController::Param& request) {
            if (self) self->OnClickShare(request);
          },
          [self] {
            if (self) self->OnClickPlayAgain();
          });
    }
    // This call also hides the button row for an observer, so it comes before the show.
    ui->SetDataResultView(data->GameData());
    ui->ShowResultView();
  }
  // Stands outside the check above, so it runs even when the view could not be filled.
  if (QVMainScene* scene = QVMainScene::Instance()) scene->LoadShareController();
}

void QVStateResult::OnClickViewAggregatedResults() {
  QVMainScene::SendViewLog("action", "view_result_detail");
  QVMainScene::SendViewLog("screen_name", "result");
  // The page's address is read at the tap, from the record as it is then.
  if (QVGameDataManager* data = QVGameDataManager::Instance())
    QVWebPages::Open(data->GameData().web_url);
}

void QVStateResult::OnClickShare(const common::ShareController::Param& request) {
  if (QVMainScene* scene = QVMainScene::Instance()) scene->Share(request);
}

void QVStateResult::OnClickPlayAgain() {
  // The listener is set for a playing member, owner or not, so the owner check has to be made
  // here.
  if (!IsOwner()) return;
  if (NetworkManager* net = NetworkManager::Instance()) net->QuorvelRestart({});
}

void QVStateResult::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideResultView(std::move(onHidden));
}

}  // namespace quorvel
