#pragma once
#include <functional>

#include "engine/Object.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "frame/time/TimeStampData.h"
#include "ui/widgets/UITimerSlider.h"

namespace quorvel {

// The countdown both question views run: a server window in UNIX seconds, shown
// QUESTION_TIMER_DELAY later on the slider, with the alert look in the last five seconds.
class QVCountdown {
 public:
  static constexpr double AlertSeconds = 5.0;

  // Restarts `timer` over `window`. onFrame runs on every frame while time remains (after the
  // slider has its value); onTimeUp once, with the slider at 0, when it is over.
  static void Start(RxUnixTimeTimer* timer, common::ui::UITimerSlider* slider,
                    const TimeStampData& window, std::function<void()> onFrame,
                    std::function<void()> onTimeUp);
  // Whole seconds left, a started second counting as a whole one.
  static int RemainingSeconds(const RxUnixTimeTimer& timer);
};

}  // namespace quorvel
