#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/DeviceClock.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// The per-character answer countdown, restarted from full for every accepted character.
class BQAnswerTimeSliderView : public engine::Behaviour {
 public:
  // The alert look covers the last seconds shown as 2, 1 and 0.
  static constexpr int AlertShownSeconds = 2;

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

 private:
  void Tick();

  engine::rx::Disposable _disposable;
  DeviceClock::TimePoint _start{};
  int _answerTime = 0;
  std::function<void()> _timeUpCallBack;
};

}  // namespace buzzer_quiz
