/*
 * Shows the round result and draws it again on each record update, until word of a ConfirmResult
 * reply cuts the redraw connection. Next and the countdown both end in one confirm request to the
 * server. The two connections are made in OnEnable and dropped in OnDisable.
 */
#include "games/quorvel/play/QVStateGameResult.h"

#include "frame/util/IfAlive.h"
#include "games/quorvel/QVReceiverHandler.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVStateGameResult::OnEnable() {
  QV_UIController* ui = UI();
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (!ui || !data) return;
  ui->InitGameResultView();
  engine::Ref<QVStateGameResult> self(this);
  auto next = [self] {
    if (self) self->OnClickNext();
  };
  ui->SetListenerGameResultView(next, next);
  ui->SetDataGameResultView(data->GameData());
  ui->ShowGameResultView();
  if (QVReceiverHandler* handler = QVReceiverHandler::Instance())
    _preReceive = handler->_onPreReceiveListener.Connect(
        common::IfAlive(this, &QVStateGameResult::PreReceiveListener));
  // The controller is looked up on each update and not captured, so an update that finds none
  // draws nothing.
  _redraw = data->UpdateGameDataListener().Connect([](const QVGameData& record) {
    if (QV_UIController* ui = QV_UIController::Instance()) ui->SetDataGameResultView(record);
  });
}

void QVStateGameResult::OnDisable() {
  // Without this, updates would go on filling the result view after the state has been left.
  _preReceive.Disconnect();
  _redraw.Disconnect();
}

void QVStateGameResult::PreReceiveListener(Constants::NetworkDataType type, const std::string&) {
  // The confirmed round keeps what it shows; the next question's record must not redraw it.
  if (type == Constants::NetworkDataType::ConfirmResult) _redraw.Disconnect();
}

void QVStateGameResult::OnClickNext() {
  // The listeners are set for observers too, so an observer's countdown can end here and must send
  // nothing.
  if (IsObserver()) return;
  if (NetworkManager* net = NetworkManager::Instance()) net->QuorvelConfirmResult({});
}

void QVStateGameResult::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideGameResultView(std::move(onHidden));
}

}  // namespace quorvel
