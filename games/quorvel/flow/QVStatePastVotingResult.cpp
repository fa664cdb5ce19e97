/*
 * Shows the list of earlier games from the record already held, without a request of its own.
 * Closing goes through the server, and the state changes only after a success reply; the view is
 * then hidden by the end animation of QVViewState. Choosing an entry logs it and opens its page
 * without a change of state.
 */
#include "games/quorvel/flow/QVStatePastVotingResult.h"

#include <string>

#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "games/quorvel/flow/QVStateRuleSetting.h"
#include "games/quorvel/views/QVWebPages.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVStatePastVotingResult::OnEnable() {
  QV_UIController* ui = UI();
  QVGameDataManager* data = QVGameDataManager::Instance();
  if (!ui || !data) return;
  ui->InitPastVotingResultView();
  engine::Ref<QVStatePastVotingResult> self(this);
  ui->SetListenerPastVotingResultView([self] {
    if (self) self->OnClickClose();
  });
  // QVStateRuleSetting merges the reply to its open request before it changes to this state, so
  // the list is filled by now.
  ui->SetDataPastVotingResultView(data->GameData().past_voting_results, &ViewSummary);
  ui->ShowPastVotingResultView();
}

void QVStatePastVotingResult::OnClickClose() {
  if (IsObserver()) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  net->QuorvelPastVotingResultsClose([](const std::shared_ptr<Network>& request) {
    // A null or failed reply leaves the list open, and the member can press close again.
    if (request && request->ResultCode() == Network::NetworkResultCode::Success)
      QVMainScene::ChangeState<QVStateRuleSetting>();
  });
}

// Being static, it uses nothing of the state and can be passed to the view as a plain function.
void QVStatePastVotingResult::ViewSummary(const QVPastAggregationResultData& entry) {
  QVMainScene::SendViewLog("action", "view_result_detail");
  QVMainScene::SendViewLog("screen_name", "result_list");
  QVMainScene::SendViewLog("result_id", std::to_string(entry.id));
  QVWebPages::Open(entry.web_url);
}

void QVStatePastVotingResult::HideView(QV_UIController& ui, std::function<void()> onHidden) {
  ui.HidePastVotingResultView(std::move(onHidden));
}

}  // namespace quorvel
