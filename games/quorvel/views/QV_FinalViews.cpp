#include "games/quorvel/views/QV_FinalViews.h"

namespace quorvel {

void QV_GameFinishView::Awake() {
  _share.Bind(_shareButton.Get(), &_onShare);
  _next.Bind(_nextButton.Get(), &_onNext);
}

void QV_GameFinishView::HideButtons() {
  if (_shareButton) _shareButton->gameObject()->SetActive(false);
  if (_nextButton) _nextButton->gameObject()->SetActive(false);
}

void QV_ResultView::Awake() {
  _aggregated.Bind(_aggregatedButton.Get(), &_onAggregated);
  _share.Bind(_shareButton.Get(), &_onShare);
  _playAgain.Bind(_playAgainButton.Get(), &_onPlayAgain);
}

void QV_ResultView::SetData(bool isOwner, const QVGameData& record) {
  _gameData = record;
  // Only the owner starts a new game.
  if (_playAgainButton) _playAgainButton->gameObject()->SetActive(isOwner);
}

void QV_ResultView::HideButtonRow() {
  if (_buttonRow) _buttonRow->SetActive(false);
}

}  // namespace quorvel
