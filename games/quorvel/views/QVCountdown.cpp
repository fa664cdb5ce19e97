/*
 * Runs a timer over a server window and mirrors its value onto a slider, through two listeners set
 * before the timer starts.
 */
#include "games/quorvel/views/QVCountdown.h"

#include <algorithm>
#include <cmath>

#include "games/quorvel/data/Constants.h"

namespace quorvel {

void QVCountdown::Start(RxUnixTimeTimer* timer, common::ui::UITimerSlider* slider,
                        const TimeStampData& window, std::function<void()> onFrame,
                        std::function<void()> onTimeUp) {
  if (!timer) return;
  timer->StopTimer();
  float max = slider ? slider->MaxValue() : 1.0f;
  if (max <= 0) max = 1.0f;
  // The window is in seconds and the timer works in milliseconds, so a start of 100 is passed as
  // 100000.
  timer->InitTimer(static_cast<double>(window.start) * 1000.0,
                   static_cast<double>(window.schedule_end) * 1000.0, max,
                   Constants::QUESTION_TIMER_DELAY);
  if (slider) slider->HideAlert();
  engine::Ref<common::ui::UITimerSlider> bar(slider);
  // The slider is held by Ref because it may be destroyed while the timer still runs; the timer
  // holds this listener itself.
  timer->_updateListener = [timer, bar, onFrame] {
    if (bar) {
      if (timer->TimeRemaining() < AlertSeconds) bar->ShowAlert();
      bar->SetValue(std::clamp(timer->Value(), 0.0f, bar->MaxValue()));
    }
    if (onFrame) onFrame();
  };
  timer->_timeUpListener = [bar, onTimeUp] {
    if (bar) bar->SetValue(0);
    if (onTimeUp) onTimeUp();
  };
  timer->StartTimer();
}

int QVCountdown::RemainingSeconds(const RxUnixTimeTimer& timer) {
  double left = timer.TimeRemainingMS();
  if (left <= 0) return 0;
  // Rounds up: 4200 ms gives 5 and 1 ms still gives 1, so 0 means the time is over.
  return static_cast<int>(std::ceil(left / 1000.0));
}

}  // namespace quorvel
