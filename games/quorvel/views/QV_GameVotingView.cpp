/*
 * Runs the voting screen: SetData fills one cell per candidate and starts the answer countdown,
 * and a tap goes through Selected to the select listener. At time-up the cells are asked which of
 * them is selected and the answer goes to the time-up listener. Init clears both listeners, so
 * SetListener has to follow it. The two free functions at the top are shared with the result
 * screen.
 */
#include "games/quorvel/views/QV_GameVotingView.h"

#include <string>

#include "frame/data/ApplicationDataManager.h"
#include "games/quorvel/master/QVMasterDataManager.h"
#include "games/quorvel/views/QVCountdown.h"
#include "ui/kit/UiKit.h"

namespace quorvel {

std::string QuestionCountText(const QVGameData& record) {
  return common::kit::Translate("quorvel_gameText_1", {std::to_string(record.current_order),
                                                       std::to_string(record.NumberOfQuestions())});
}

// With no application data manager the device counts as a player's.
bool IsObserverDevice() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

void QV_GameVotingView::Init() {
  QV_FadeView::Init();
  for (auto& cell : _voteCells)
    if (cell) cell->Init();
  if (_waitForOthersVote) _waitForOthersVote->SetActive(false);
  if (_timerSlider) _timerSlider->SetValue(1);
  if (_timer) _timer->StopTimer();
  _timeUpListener = nullptr;
  _selectListener = nullptr;
}

void QV_GameVotingView::Hide(std::function<void()> onComplete) {
  if (_timer) _timer->StopTimer();
  QV_FadeView::Hide(std::move(onComplete));
}

void QV_GameVotingView::SetData(const QVGameData& record) {
  if (_questionCount) _questionCount->SetText(QuestionCountText(record));
  // All cells are reset first because the loop below touches only those with a candidate; the rest
  // would otherwise keep the previous question's state.
  for (auto& cell : _voteCells)
    if (cell) cell->Init();
  const auto& candidates = record.CurrentAnswerData();
  bool observer = IsObserverDevice();
  engine::Ref<QV_GameVotingView> self(this);
  for (size_t i = 0; i < candidates.size() && i < _voteCells.size(); ++i) {
    QV_VoteCell* cell = _voteCells[i].Get();
    if (!cell) continue;
    cell->gameObject()->SetActive(true);
    // An observer's cells are locked and get no click listener, so Selected is never reached
    // through them.
    if (observer) {
      cell->SetInteractable(false);
    } else {
      cell->SetOnClickListener([self](QV_VoteCell* tapped) {
        if (self) self->Selected(tapped);
      });
    }
    cell->SetData(&candidates[i]);
    cell->Show();
  }
  if (_questionText) {
    const QVOrderData* order = record.CurrentOrderData();
    auto* master = common::QVMasterDataManager::Instance();
    _questionText->SetText(order && master ? master->GetQuestionText(order->question_id) : "");
  }
  QVCountdown::Start(
      _timer.Get(), _timerSlider.Get(), record.answer_time,
      [self] {
        if (self) self->ShowRemaining();
      },
      [self] {
        if (self) self->OnTimeUp();
      });
}

void QV_GameVotingView::ShowRemaining() {
  if (_timeRemainingText && _timer)
    _timeRemainingText->SetText(std::to_string(QVCountdown::RemainingSeconds(*_timer)));
}

void QV_GameVotingView::OnTimeUp() {
  // Written here because the last frame may have left a higher number on screen.
  if (_timeRemainingText) _timeRemainingText->SetText("0");
  if (_timeUpListener) _timeUpListener(GetSelectedUserID());
}

// Locks all cells, the tapped one included, before the listener hears of the pick, so a second tap
// cannot change it. A null cell still locks them and shows the waiting note, but reports nothing.
void QV_GameVotingView::Selected(QV_VoteCell* cell) {
  for (auto& c : _voteCells)
    if (c) c->SetInteractable(false);
  if (_selectListener && cell) _selectListener(cell->UserID());
  if (_waitForOthersVote) _waitForOthersVote->SetActive(true);
}

// Reads the pick from the cells, since Selected stores none. The first selected cell wins.
int32_t QV_GameVotingView::GetSelectedUserID() const {
  for (const auto& c : _voteCells)
    if (c && c->IsSelected()) return c->UserID();
  return 0;
}

}  // namespace quorvel
