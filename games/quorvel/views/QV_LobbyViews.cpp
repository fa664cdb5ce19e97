#include "games/quorvel/views/QV_LobbyViews.h"

namespace quorvel {

void QVButtonSlot::Bind(engine::ui::Button* button, std::function<void()>* action) {
  if (!button) return;
  _click = button->onClick.Connect([action] {
    if (*action) (*action)();
  });
}

void QV_TitleLoadingView::Init() {
  QV_UIBase::Init();
  if (_waitPlayerText) _waitPlayerText->SetActive(false);
}

void QV_TitleLoadingView::ShowWaitPlayerText() {
  if (_waitPlayerText) _waitPlayerText->SetActive(true);
}

void QV_RuleSettingView::Awake() {
  _start.Bind(_gameStartButton.Get(), &_onGameStart);
  _past.Bind(_pastResultsButton.Get(), &_onPastResults);
}

void QV_HowToPlayView::Awake() { _past.Bind(_pastResultsButton.Get(), &_onPastResults); }

void QV_HowToPlayView::HidePastResultsButton() {
  if (_pastResultsButton) _pastResultsButton->gameObject()->SetActive(false);
}

void QV_PastVotingResultView::Awake() { _close.Bind(_closeButton.Get(), &_onClose); }

}  // namespace quorvel
