#pragma once
#include "games/quorvel/play/QVTimedViewState.h"

namespace quorvel {

// The question's number for two seconds, then the voting.
class QVStateGameStart : public QVTimedViewState {
 protected:
  void ShowView(QV_UIController& ui) override;
  void MoveOn() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;
};

}  // namespace quorvel
