/*
 * Connects a countdown timer to a slider and a label. The timer's update listener writes the
 * values, while a per-frame subscription handles the stop request and the alert. Both look the
 * component and timer up again on each call, since either may be gone by then.
 */
#include "devtools/tools/testscenes/UITimerSliderTest.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "frame/util/Util.h"
#include "ui/widgets/UITimerSlider.h"

namespace test {

void UITimerSliderTest::TimerStart() {
  auto* timer = _timer.Get();
  auto* slider = _slider.Get();
  if (!timer || !slider) return;
  double start = static_cast<double>(common::Util::UnixTimeStampMSNow());
  // Times are in milliseconds and only whole seconds count: 30 gives start + 30000, 2.9 gives
  // start + 2000. An infinite time cannot be added, so the end equals the start.
  double end = std::isinf(_time) ? start : start + std::trunc(_time) * 1000;
  timer->InitTimer(start, end, slider->MaxValue(), 0);
  timer->_timeUpListener = [] { engine::Log::Info("timeup"); };
  engine::Ref<UITimerSliderTest> self(this);
  timer->_updateListener = [self] {
    auto* me = self.Get();
    auto* t = me ? me->_timer.Get() : nullptr;
    if (!t) return;
    if (auto* s = me->_slider.Get()) s->SetValue(t->Value());
    if (auto* label = me->_text.Get()) {
      char digits[16];
      // The cast drops any fraction, and the format pads to two digits: 9 shows as 09.
      std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(t->TimeRemaining()));
      label->SetText(digits);
    }
  };
  timer->StartTimer();
  // A stop left over from an earlier run would otherwise end this one on its first frame.
  _forceStop = false;
  _frames = timer->TimerObservable().Subscribe([self] {
    auto* me = self.Get();
    auto* t = me ? me->_timer.Get() : nullptr;
    if (!t) return;
    // The Stop button only sets the flag; the timer is stopped here on its next tick, and the
    // alert check is skipped.
    if (me->_forceStop) {
      engine::Log::Info("forceStop");
      t->StopTimer();
      return;
    }
    if (t->TimeRemaining() <= kAlertSeconds) me->ScaleAnimation();
  });
}

void UITimerSliderTest::ScaleAnimation() {
  // The alert condition holds on every tick of the last seconds, so this flag lets the tween start
  // once. It is not cleared by a new start, so later runs do not pop again.
  if (_scaled) return;
  _scaled = true;
  _ltDescr = engine::Tween::Scale(gameObject(), engine::Vec3{1.2f, 1.2f, 0}, 0.2f);
}

void UITimerSliderTest::OnClickDestroy() {
  if (auto* timer = _timer.Get()) engine::Destroy(timer->gameObject());
}

}  // namespace test
