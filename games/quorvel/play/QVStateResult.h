#pragma once
#include "games/quorvel/flow/QVViewState.h"
#include "ui/share/ShareController.h"

namespace quorvel {

// The final result: each question's most-voted members, the room's page, share, and play
// again for the owner.
class QVStateResult : public QVViewState {
 public:
  void OnClickViewAggregatedResults();
  void OnClickShare(const common::ShareController::Param& request);
  void OnClickPlayAgain();

 protected:
  void OnEnable() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;
};

}  // namespace quorvel
