/*
 * Shows the call for votes and passes its two buttons on: share goes to the main scene, next goes
 * to the server as a confirm request.
 */
#include "games/quorvel/play/QVStateGameFinish.h"

#include "frame/bridge/FirebaseAnalytics.h"
#include "games/quorvel/QVMainScene.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVStateGameFinish::OnEnable() {
  if (QVMainScene* scene = QVMainScene::Instance()) scene->LoadShareController();
  if (QV_UIController* ui = UI()) {
    ui->InitGameFinishView();
    // A playing member alone gets listeners; the view is shown to others as well, and
    // ShowGameFinishView hides the buttons for an observer.
    if (IsPlaying()) {
      // The view keeps these callbacks, so they hold a Ref and test it: this state may be gone by
      // the time of a tap.
      engine::Ref<QVStateGameFinish> self(this);
      ui->SetListenerGameFinishView(
          [self](const common::ShareController::Param& request) {
            if (self) self->Share(request);
          },
          [self] {
            if (self) self->OnClickNext();
          });
    }
    ui->ShowGameFinishView(IsObserver());
  }
  FirebaseAnalytics::ContentView::LogFinish();
}

void QVStateGameFinish::Share(const common::ShareController::Param& request) {
  QVMainScene::SendViewLog("action", "call_for_votes");
  QVMainScene::SendViewLog("screen_name", "result");
  if (QVMainScene* scene = QVMainScene::Instance()) scene->Share(request);
}

void QVStateGameFinish::OnClickNext() {
  if (NetworkManager* net = NetworkManager::Instance()) net->QuorvelFinishConfirmResult({});
}

void QVStateGameFinish::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideGameFinishView(std::move(onHidden));
}

}  // namespace quorvel
