#pragma once
#include "games/quorvel/play/QVTimedViewState.h"

namespace quorvel {

// "The results" for two seconds, with the unanswered note for a member whose vote did not
// count; then the round result.
class QVStateGameResultTitle : public QVTimedViewState {
 protected:
  void ShowView(QV_UIController& ui) override;
  void MoveOn() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;
};

}  // namespace quorvel
