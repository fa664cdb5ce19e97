/*
 * Implements the finish view and the final result view. Awake ties the buttons to the addresses of
 * the callback fields, so callbacks set or replaced later work without binding again. The result
 * view also spreads a game record over its cells and shows or hides them in step with its fade.
 */
#include "games/quorvel/views/QV_FinalViews.h"

#include <string>

#include "engine/Log.h"

namespace quorvel {

namespace {
common::ShareController::Param NewShareParam() {
  common::ShareController::Param param;
  param._offset = {0, 0, 0};
  return param;
}

engine::Connection BindShare(engine::ui::Button* button, const QVShareAction* action) {
  if (!button) return {};
  // Captures a pointer to the view's field, which is read at the click, so an empty callback is
  // simply skipped.
  return button->onClick.Connect([action] {
    if (*action) (*action)(NewShareParam());
  });
}
}  // namespace

void QV_GameFinishView::Awake() {
  _share = BindShare(_shareButton.Get(), &_onShare);
  _next.Bind(_nextButton.Get(), &_onNext);
}

void QV_GameFinishView::Init() {
  QV_FadeView::Init();
  // Drops earlier callbacks: until SetListener is called again, clicks do nothing.
  _onShare = {};
  _onNext = {};
}

void QV_GameFinishView::OnClickVoting() {
  if (_onShare) _onShare(NewShareParam());
}

void QV_GameFinishView::HideButtons() {
  if (_shareButton) _shareButton->gameObject()->SetActive(false);
  if (_nextButton) _nextButton->gameObject()->SetActive(false);
}

void QV_ResultView::Awake() {
  _aggregated.Bind(_aggregatedButton.Get(), &_onAggregated);
  _share = BindShare(_shareButton.Get(), &_onShare);
  _playAgain.Bind(_playAgainButton.Get(), &_onPlayAgain);
}

void QV_ResultView::Init() {
  QV_FadeView::Init();
  // Resets the cells only; the listeners stay set, unlike in the finish view.
  for (auto& cell : _resultCells)
    if (cell) cell->Init();
}

void QV_ResultView::OnClickShare() {
  if (_onShare) _onShare(NewShareParam());
}

void QV_ResultView::SetData(bool isOwner, const QVGameData& record) {
  _gameData = record;
  if (record.orders) {
    size_t i = 0;
    for (const QVOrderData& question : *record.orders) {
      // Questions beyond the last cell are dropped: with five cells a sixth is not shown.
      if (i >= _resultCells.size()) break;
      engine::Log::Info(std::to_string(question.order) + "問目");
      if (_resultCells[i]) _resultCells[i]->SetData(question);
      ++i;
    }
  }
  // Only the owner starts a new game; the others wait for it.
  if (_playAgainButton) _playAgainButton->gameObject()->SetActive(isOwner);
  if (_textWaitHostObj) _textWaitHostObj->SetActive(!isOwner);
}

void QV_ResultView::HideButtonRow() {
  if (_buttonRow) _buttonRow->SetActive(false);
}

void QV_ResultView::Show(std::function<void()> onComplete) {
  // Cells are shown before the fade begins, so they appear along with the view.
  for (auto& cell : _resultCells)
    if (cell) cell->Show();
  QV_FadeView::Show(std::move(onComplete));
}

void QV_ResultView::Hide(std::function<void()> onComplete) {
  // The callback keeps its own copy of the cell references and does not touch the view. Cells are
  // hidden only once the fade has ended, and before the caller's onComplete runs.
  std::vector<engine::Ref<QV_ResultCell>> cells = _resultCells;
  QV_FadeView::Hide([cells, onComplete = std::move(onComplete)] {
    for (auto& cell : cells)
      if (cell) cell->Hide();
    if (onComplete) onComplete();
  });
}

}  // namespace quorvel
