/*
 * Runs the result screen of one question from its own copy of the game record. Init clears the
 * earlier state and both listeners, so SetListener has to follow it. SetData then fills the cells
 * and starts the countdown, and Show plays a gauge for each candidate in that copy, which is why
 * it comes after SetData. Countdown frames pass through OnFrame, which swaps in the Next button; a
 * click or the end of the countdown leaves through a listener.
 */
#include "games/quorvel/views/QV_GameResultView.h"

#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/views/QVCountdown.h"
#include "games/quorvel/views/QV_GameVotingView.h"

namespace quorvel {

void QV_GameResultView::Awake() {
  if (!_nextButton) return;
  engine::Ref<QV_GameResultView> self(this);
  _nextClick = _nextButton->onClick.Connect([self] {
    if (self) self->OnClickNext();
  });
}

void QV_GameResultView::Init() {
  QV_FadeView::Init();
  _onClickNextListener = nullptr;
  _timeUpListener = nullptr;
  if (_timer) _timer->StopTimer();
  if (_timerSlider) {
    _timerSlider->SetValue(1);
    _timerSlider->HideAlert();
  }
  // Cell Init also hides the cell. Show reactivates only as many as there are candidates, so with
  // 4 candidates and 6 cells the last two stay hidden.
  for (auto& cell : _resultVoteCells)
    if (cell) cell->Init();
}

void QV_GameResultView::Show(std::function<void()> onComplete) {
  // Active first: the gauges' routines run only on an active object.
  gameObject()->SetActive(true);
  size_t count = _gameData.CurrentAnswerData().size();
  for (size_t i = 0; i < count && i < _resultVoteCells.size(); ++i)
    if (_resultVoteCells[i]) _resultVoteCells[i]->Show();
  QV_FadeView::Show(std::move(onComplete));
}

void QV_GameResultView::Hide(std::function<void()> onComplete) {
  if (_timer) _timer->StopTimer();
  QV_FadeView::Hide(std::move(onComplete));
}

void QV_GameResultView::SetData(const QVGameData& record) {
  _gameData = record;
  if (_questionCount) _questionCount->SetText(QuestionCountText(record));
  // The same total and top count go to all cells, so their shares have one denominator: 3 of 8
  // votes gives 0.375.
  int32_t total = record.GetTotalNumberOfVotes(record.current_order);
  int32_t most = QVGameData::GetMostVotes(record.CurrentOrderData());
  const auto& candidates = record.CurrentAnswerData();
  for (size_t i = 0; i < candidates.size() && i < _resultVoteCells.size(); ++i)
    if (_resultVoteCells[i]) _resultVoteCells[i]->SetData(candidates[i], total, most);
  if (_questionText) {
    const QVOrderData* order = record.CurrentOrderData();
    auto* master = common::QVMasterDataManager::Instance();
    _questionText->SetText(order && master ? master->GetQuestionText(order->question_id) : "");
  }
  ShowNextButton(false);
  engine::Ref<QV_GameResultView> self(this);
  // The time-up listener is looked up when the countdown ends, so one set after this call is still
  // used.
  QVCountdown::Start(
      _timer.Get(), _timerSlider.Get(), record.result_time,
      [self] {
        if (self) self->OnFrame();
      },
      [self] {
        if (self && self->_timeUpListener) self->_timeUpListener();
      });
  // Must follow ShowNextButton(false), which turns the inactive twin on; an observer sees neither
  // button, and OnFrame returns early to keep it so.
  if (IsObserverDevice()) HideButton();
}

void QV_GameResultView::OnFrame() {
  if (!_timerSlider || IsObserverDevice()) return;
  if (_timerSlider->Value() < NextButtonShowValue) ShowNextButton(true);
}

void QV_GameResultView::ShowNextButton(bool usable) {
  if (_nextButton) _nextButton->gameObject()->SetActive(usable);
  if (_inactiveNextButton) _inactiveNextButton->SetActive(!usable);
}

void QV_GameResultView::OnClickNext() {
  if (_onClickNextListener) _onClickNextListener();
}

void QV_GameResultView::HideButton() {
  if (_nextButton) _nextButton->gameObject()->SetActive(false);
  if (_inactiveNextButton) _inactiveNextButton->SetActive(false);
}

}  // namespace quorvel
