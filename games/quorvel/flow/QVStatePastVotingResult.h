#pragma once
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/flow/QVViewState.h"

namespace quorvel {

// The room's earlier games; every playing member can close it for everyone.
class QVStatePastVotingResult : public QVViewState {
 public:
  void OnClickClose();
  static void ViewSummary(const QVPastAggregationResultData& entry);

 protected:
  void OnEnable() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;
};

}  // namespace quorvel
