#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// The per-character answer countdown, restarted from full for every accepted character.
class BQAnswerTimeSliderView : public engine::Behaviour {
 public:
  // The alert look covers the last three seconds.
  static constexpr long long AlertMS = 3000;

  engine::Ref<engine::ui::Image> _timeLimitSlider;
  engine::Ref<engine::ui::Text> _timeText;
  engine::Ref<engine::ui::Image> _progressBGBase;
  engine::Ref<engine::ui::Image> _progressBGAlert;

  void Show(int answerTime, std::function<void()> timeUpCallBack = {});
  void Stop();
  void Init() { Stop(); }
  void Hide();
  bool IsTimeUp() const;

  bool IsRunning() const { return !_disposable.IsDisposed(); }
  float Value() const;
  // The label's text with `remainingMS` left: whole seconds, a started second counting whole.
  static std::string TimeText(long long remainingMS);

 private:
  void Tick();

  engine::rx::Disposable _disposable;
  // The engine's monotonic clock, in seconds: a change of the device's date moves nothing.
  double _start = 0;
  int _answerTime = 0;
  std::function<void()> _timeUpCallBack;
};

}  // namespace buzzer_quiz
