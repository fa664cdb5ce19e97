/*
 * Keeps a work and a rest length, holds both within the limits and redraws texts and buttons from
 * them. SetData fills the pair, the step handlers move it, and OnClickStart hands both values to
 * the listener. Starting does not close the dialog: that is left to the listener's side, through
 * Hide.
 */
#include "games/work_timer/views/WT_RuleSettingView.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"

namespace work_timer {

namespace {
// After a call exactly one of the two looks is active, provided both are set.
void Pair(const engine::Ref<engine::GameObject>& normal, const engine::Ref<engine::GameObject>& off,
          bool enabled) {
  if (normal) normal->SetActive(enabled);
  if (off) off->SetActive(!enabled);
}

}  // namespace

void WT_RuleSettingView::Init() {
  _onClickStartListener = nullptr;
  gameObject()->SetActive(false);
}

void WT_RuleSettingView::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  PlayDialog(_bgAnimation.Get(), _dialogAnimation.Get(), true, std::move(onComplete));
}

void WT_RuleSettingView::Hide(std::function<void()> onComplete) {
  engine::Ref<WT_RuleSettingView> self(this);
  PlayDialog(_bgAnimation.Get(), _dialogAnimation.Get(), false,
             [self, onComplete = std::move(onComplete)] {
               // Deactivation comes before the caller's completion: OnDisable clears the start
               // listener, so a new one set by that completion is kept.
               if (self) self->gameObject()->SetActive(false);
               if (onComplete) onComplete();
             });
}

void WT_RuleSettingView::SetData(int32_t work, int32_t rest) {
  _workTime = std::clamp(work, MinTime, MaxTime);
  _restTime = std::clamp(rest, MinTime, MaxTime);
  Redraw();
}

void WT_RuleSettingView::OnclickWorkTimeButton(int32_t step) {
  // A step past a limit stops at it: 95 with a step of 10 gives 99, and 3 with -5 gives 0.
  _workTime = std::clamp(_workTime + step, MinTime, MaxTime);
  Redraw();
}

void WT_RuleSettingView::OnclickRestTimeButton(int32_t step) {
  _restTime = std::clamp(_restTime + step, MinTime, MaxTime);
  Redraw();
}

void WT_RuleSettingView::OnClickStart() {
  // A start with a phase of no length would never count down.
  if (_workTime <= 0 || _restTime <= 0) return;
  if (_onClickStartListener) _onClickStartListener(_workTime, _restTime);
}

void WT_RuleSettingView::Redraw() {
  if (_workTimeText) _workTimeText->SetText(std::to_string(_workTime));
  if (_restTimeText) _restTimeText->SetText(std::to_string(_restTime));
  // A pair of 25 and 0 shows the disabled start button.
  Pair(_startButtonEnable, _startButtonDisable, _workTime > 0 && _restTime > 0);
  Pair(_workTimeMinusButtonDefaultRoot, _workTimeMinusButtonDisableRoot, _workTime > MinTime);
  Pair(_workTimePlusButtonDefaultRoot, _workTimePlusButtonDisableRoot, _workTime < MaxTime);
  Pair(_restTimeMinusButtonDefaultRoot, _restTimeMinusButtonDisableRoot, _restTime > MinTime);
  Pair(_restTimePlusButtonDefaultRoot, _restTimePlusButtonDisableRoot, _restTime < MaxTime);
}

}  // namespace work_timer
