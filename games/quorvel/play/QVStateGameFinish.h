#pragma once
#include "games/quorvel/flow/QVViewState.h"
#include "ui/share/ShareController.h"

namespace quorvel {

// After the last question: the call for votes (a share) and on to the final result.
class QVStateGameFinish : public QVViewState {
 public:
  void Share(const common::ShareController::Param& request);
  void OnClickNext();

 protected:
  void OnEnable() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;
};

}  // namespace quorvel
