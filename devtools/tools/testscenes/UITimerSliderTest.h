#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class RxUnixTimeTimer;
namespace common::ui {
class UITimerSlider;
}
namespace engine::ui {
class Text;
}

namespace test {

// Runs a countdown on the timer slider: the remaining whole seconds in a label, "timeup" at
// the end, a one-time pop in the last three seconds, and a stop button.
class UITimerSliderTest : public engine::Behaviour {
 public:
  static constexpr float kAlertSeconds = 3;

  engine::Ref<common::ui::UITimerSlider> _slider;
  engine::Ref<RxUnixTimeTimer> _timer;
  float _time = 30;
  engine::Ref<engine::ui::Text> _text;
  bool _forceStop = false;

  void TimerStart();
  void OnClickStop() { _forceStop = true; }
  void OnClickDestroy();

 private:
  void ScaleAnimation();

  engine::Tween _ltDescr;
  bool _scaled = false;
  engine::Connection _frames;
};

}  // namespace test
