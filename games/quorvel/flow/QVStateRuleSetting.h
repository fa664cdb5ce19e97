#pragma once
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "games/quorvel/flow/QVViewState.h"
#include "ui/widgets/UIIndicator.h"

namespace quorvel {

// The owner's start screen, or how to play for the others; once the server's record holds the
// created game, every client shows the busy indicator and polls for the first question.
class QVStateRuleSetting : public QVViewState {
 public:
  void SetIndicator(common::UIIndicator* indicator) { _indicator = indicator; }
  common::UIIndicator* Indicator() const { return _indicator.Get(); }
  bool Started() const { return _once; }
  bool IsWaiting() const { return !_wait.IsDisposed(); }

  void OnClickGameStart();
  void OnClickPastVotingResult();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;

 private:
  void WaitForCreatedGame();

  engine::Ref<common::UIIndicator> _indicator;
  bool _once = false;
  engine::rx::Disposable _wait;
};

}  // namespace quorvel
