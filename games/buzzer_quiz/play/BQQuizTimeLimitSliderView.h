#pragma once
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// The buzz window: a countdown bar that runs while the question is open and keeps the time
// consumed across pauses.
class BQQuizTimeLimitSliderView : public engine::Behaviour {
 public:
  // The bar turns to its alert look for the last stretch of the window.
  static constexpr int64_t AlertMS = 3000;

  // Set in the template: the bar's fill (its fill amount is the value), the label and the two
  // backgrounds.
  engine::Ref<engine::ui::Image> _slider;
  engine::Ref<engine::ui::Text> _timeText;
  engine::Ref<engine::ui::Image> _progressBGBase;
  engine::Ref<engine::ui::Image> _progressBGAlert;

  int64_t TotalElapsedMS() const;
  bool IsTimeUp() const { return TotalElapsedMS() >= int64_t{_quizTimeLimit} * 1000; }
  void Init();
  void Show(int quizTimeLimit, std::function<void()> timeUpCallBack);
  void Stop();
  void Hide();

  bool IsStopped() const { return _timeStop; }
  bool IsRunning() const { return !_timerDisposable.IsDisposed(); }
  float Value() const;
  double ElapsedMS() const { return _elapsedMS; }

 private:
  void Tick(const std::function<void()>& timeUpCallBack);
  static void ShowTime(engine::ui::Text* label, int64_t seconds, int64_t hundredths);

  // The engine's monotonic clock, in seconds: a change of the device's date moves nothing.
  double _startTime = 0;
  double _elapsedMS = 0;
  bool _timeStop = false;
  engine::rx::Disposable _timerDisposable;
  int _quizTimeLimit = 0;
};

}  // namespace buzzer_quiz
