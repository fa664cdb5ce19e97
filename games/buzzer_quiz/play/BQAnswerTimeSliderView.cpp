/*
 * Runs a countdown that drives a fill bar, a seconds label and an alert look, then calls back once
 * at zero. Show starts it and subscribes Tick to the frame updates; each Tick recomputes the
 * remaining time from the start time, so slow frames add no drift. Stop ends the updates but
 * leaves the last picture standing.
 */
#include "games/buzzer_quiz/play/BQAnswerTimeSliderView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace buzzer_quiz {

std::string BQAnswerTimeSliderView::TimeText(long long remainingMS) {
  if (remainingMS < 0) remainingMS = 0;
  // Rounds up: 2001 ms gives 3000 / 1000 = 3, 2000 ms gives 2999 / 1000 = 2, and 0 gives 0.
  return std::to_string((remainingMS + 999) / 1000);
}

void BQAnswerTimeSliderView::Show(int answerTime, std::function<void()> timeUpCallBack) {
  if (_timeLimitSlider) _timeLimitSlider->SetFillAmount(1);
  _start = world().RealtimeSinceStartup();
  _answerTime = answerTime;
  _timeUpCallBack = std::move(timeUpCallBack);
  gameObject()->SetActive(true);
  if (_progressBGBase) _progressBGBase->SetEnabled(true);
  if (_progressBGAlert) _progressBGAlert->SetEnabled(false);
  // Ends a countdown still running, so that a restart never leaves two subscriptions ticking.
  _disposable.Dispose();
  engine::Ref<BQAnswerTimeSliderView> self(this);
  _disposable = engine::rx::EveryUpdate([self] {
                  if (self) self->Tick();
                }).AddTo(this);
}

void BQAnswerTimeSliderView::Tick() {
  // A hidden bar does not count down.
  if (!gameObject()->ActiveInHierarchy()) return;
  // The small addend keeps rounding error from losing a millisecond: 999.9999999 counts as 1000,
  // not 999.
  const auto elapsed =
      static_cast<long long>(std::floor((world().RealtimeSinceStartup() - _start) * 1000 + 1e-6));
  const long long limitMS = static_cast<long long>(_answerTime) * 1000;
  const long long remaining = limitMS - elapsed;
  if (_progressBGBase) _progressBGBase->SetEnabled(remaining >= AlertMS);
  if (_progressBGAlert) _progressBGAlert->SetEnabled(remaining < AlertMS);
  // With a limit of 10 s and 7000 ms elapsed, the fill is 0.3 and the base look still shows; at
  // 7001 ms the alert takes over. A limit of 0 never enters this branch, so there is no division
  // by zero.
  if (elapsed < limitMS) {
    if (_timeLimitSlider)
      _timeLimitSlider->SetFillAmount(1.f -
                                      static_cast<float>(elapsed) / static_cast<float>(limitMS));
    if (_timeText) _timeText->SetText(TimeText(remaining));
    return;
  }
  if (_timeLimitSlider) _timeLimitSlider->SetFillAmount(0);
  _disposable.Dispose();
  _disposable = {};
  // Called through a copy, and after the subscription has ended, because the callback may call
  // Show, which replaces the member and starts a new subscription.
  std::function<void()> callBack = _timeUpCallBack;
  if (callBack) callBack();
  if (_timeText) _timeText->SetText(TimeText(0));
}

void BQAnswerTimeSliderView::Stop() {
  _disposable.Dispose();
  _disposable = {};
}

void BQAnswerTimeSliderView::Hide() { gameObject()->SetActive(false); }

bool BQAnswerTimeSliderView::IsTimeUp() const {
  return _timeLimitSlider && _timeLimitSlider->fillAmount() == 0.f && gameObject()->ActiveSelf();
}

float BQAnswerTimeSliderView::Value() const {
  return _timeLimitSlider ? _timeLimitSlider->fillAmount() : 0.f;
}

}  // namespace buzzer_quiz
