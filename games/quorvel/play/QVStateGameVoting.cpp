/*
 * Runs one question's vote: fills the view, sends the chosen id and marks an accepted vote in the
 * data manager. While a request is out, a further vote waits, and a newer one replaces it. Each
 * entry raises the question counter, which lets late replies be told apart.
 */
#include "games/quorvel/play/QVStateGameVoting.h"

#include "games/quorvel/data/QVGameDataManager.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVStateGameVoting::OnEnable() {
  ++_question;
  _inFlight = false;
  _waiting.reset();
  QVGameDataManager* data = QVGameDataManager::Instance();
  // Cleared ahead of the UI check, so the last question's vote cannot block this one.
  if (data) data->Voted(false);
  QV_UIController* ui = UI();
  if (!ui || !data) return;
  ui->InitVotingView();
  ui->SetDataVotingView(data->GameData());
  if (IsPlaying()) {
    engine::Ref<QVStateGameVoting> self(this);
    auto vote = [self](int32_t userID) {
      if (self) self->Vote(userID);
    };
    ui->SetListenerVotingView(vote, vote);
  }
  ui->ShowVotingView();
}

void QVStateGameVoting::OnDisable() {
  _waiting.reset();
  _inFlight = false;
}

void QVStateGameVoting::Vote(int32_t userID) {
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (!data || data->IsVoted() || IsObserver()) return;
  if (_inFlight) {
    // Example: with 7 on its way, a vote of 0 waits; if 7 is refused, 0 is sent, and if 7 is
    // accepted, 0 is dropped.
    _waiting = userID;
    return;
  }
  Send(userID);
}

void QVStateGameVoting::Send(int32_t userID) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  _inFlight = true;
  engine::Ref<QVStateGameVoting> self(this);
  int question = _question;
  net->QuorvelVote(userID, [self, userID, question](const std::shared_ptr<Network>& request) {
    // A reply to question 1 that comes during question 2 must not clear question 2's in-flight
    // flag or mark it as voted.
    if (!self || self->_question != question) return;
    self->_inFlight = false;
    bool accepted = request && request->ResultCode() == Network::NetworkResultCode::Success;
    QVGameDataManager* data = QVGameDataManager::Instance();
    if (accepted && userID != 0 && data) data->Voted(true);
    std::optional<int32_t> waiting = self->_waiting;
    self->_waiting.reset();
    if (!accepted && waiting && self->IsActiveAndEnabled()) self->Vote(*waiting);
  });
}

void QVStateGameVoting::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HideVotingView(std::move(onHidden));
}

}  // namespace quorvel
