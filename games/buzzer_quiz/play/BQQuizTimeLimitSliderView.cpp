/*
 * Counts down from a limit in seconds and drives the bar, the label and the two backgrounds from
 * the engine clock. Init clears the consumed time, Show starts or resumes the count, and Stop and
 * Hide pause it and bank the stretch just run in _elapsedMS. While subscribed, Tick redraws on
 * each engine update and ends the count when the limit is reached.
 */
#include "games/buzzer_quiz/play/BQQuizTimeLimitSliderView.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace buzzer_quiz {

int64_t BQQuizTimeLimitSliderView::TotalElapsedMS() const {
  double since = (world().RealtimeSinceStartup() - _startTime) * 1000;
  // The small addition keeps a sum such as 2999.9999999 from being floored to 2999.
  return static_cast<int64_t>(std::floor(since + _elapsedMS + 1e-6));
}

float BQQuizTimeLimitSliderView::Value() const { return _slider ? _slider->fillAmount() : 0.f; }

void BQQuizTimeLimitSliderView::Init() {
  _timeStop = false;
  gameObject()->SetActive(false);
  _elapsedMS = 0;
  _timerDisposable.Dispose();
  _timerDisposable = {};
}

void BQQuizTimeLimitSliderView::Show(int quizTimeLimit, std::function<void()> timeUpCallBack) {
  _timeStop = false;
  _quizTimeLimit = quizTimeLimit;
  gameObject()->SetActive(true);
  _startTime = world().RealtimeSinceStartup();
  // The start time is set first because this check measures from it. A window already used up
  // reports at once, without subscribing.
  if (IsTimeUp()) {
    if (timeUpCallBack) timeUpCallBack();
    return;
  }
  // A paused window keeps its subscription and simply resumes.
  if (!_timerDisposable.IsDisposed()) return;
  engine::Ref<BQQuizTimeLimitSliderView> self(this);
  _timerDisposable = engine::rx::EveryUpdate([self, timeUpCallBack = std::move(timeUpCallBack)] {
                       if (self) self->Tick(timeUpCallBack);
                     }).AddTo(this);
}

void BQQuizTimeLimitSliderView::Tick(const std::function<void()>& timeUpCallBack) {
  if (_timeStop) return;
  const int64_t limitMS = int64_t{_quizTimeLimit} * 1000;
  const int64_t a = TotalElapsedMS();
  const int64_t remaining = limitMS - a;
  if (_progressBGBase) _progressBGBase->SetEnabled(remaining >= AlertMS);
  if (_progressBGAlert) _progressBGAlert->SetEnabled(remaining < AlertMS);
  if (a >= limitMS) {
    // Pinned at the limit, so another Show with the same limit and no Init in between finds the
    // time up.
    _elapsedMS = static_cast<double>(limitMS);
    _timerDisposable.Dispose();
    _timerDisposable = {};
    if (_slider) _slider->SetFillAmount(0);
    if (timeUpCallBack) timeUpCallBack();
    ShowTime(_timeText.Get(), 0, 0);
    return;
  }
  if (_slider) _slider->SetFillAmount(1.f - static_cast<float>(a) / static_cast<float>(limitMS));
  // With a 10 s limit and 2345 ms used, 7655 ms remain: 7 seconds and 99 - 34 = 65 hundredths,
  // shown as 07:65.
  ShowTime(_timeText.Get(), remaining / 1000, 99 - (a % 1000) / 10);
}

void BQQuizTimeLimitSliderView::ShowTime(engine::ui::Text* label, int64_t seconds,
                                         int64_t hundredths) {
  if (!label) return;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds),
                static_cast<long long>(hundredths));
  label->SetText(text);
}

void BQQuizTimeLimitSliderView::Stop() {
  // A second Stop, such as Hide after a pause, must not add the same stretch again.
  if (_timeStop || _timerDisposable.IsDisposed()) return;
  _timeStop = true;
  _elapsedMS += (world().RealtimeSinceStartup() - _startTime) * 1000;
}

void BQQuizTimeLimitSliderView::Hide() {
  gameObject()->SetActive(false);
  Stop();
}

}  // namespace buzzer_quiz
