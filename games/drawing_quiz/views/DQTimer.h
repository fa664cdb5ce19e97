#pragma once
#include <functional>

#include "engine/Object.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "frame/time/TimeStampData.h"
#include "ui/widgets/UITimerSlider.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace drawing_quiz {

// The countdown of the drawing, replay and compare screens: a server window in UNIX seconds on
// a slider with the seconds left, an alert look near the end, one notification and one time-up.
class DQTimer : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQTimer";

  void Init(const TimeStampData& tsData, int alertTime, std::function<void()> onTimesUp,
            int delayTime, bool showText);
  void SetNotification(float time, std::function<void()> action);
  void StartTimer();
  void StopTimer();
  // Whole seconds left, a started second counting as a whole one; 0 once over.
  int RemainingSeconds() const;
  bool IsRunning() const { return _timer && _timer->IsRunning(); }

  // A slider 900 wide with the seconds beside it.
  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<common::ui::UITimerSlider> _slider;
  engine::Ref<RxUnixTimeTimer> _timer;
  engine::Ref<engine::ui::Text> _text;
  TimeStampData _tsData;
  std::function<void()> _onTimesUp;
  int _alertTime = 0;
  float _notificationTime = 0;
  std::function<void()> _notificationAction;
  int _delayTime = 0;

 protected:
  void OnDestroy() override { StopTimer(); }

 private:
  void OnFrame();
  void OnEnd();
};

}  // namespace drawing_quiz
