#include "games/buzzer_quiz/play/BQAnswerTimeSliderView.h"

#include <chrono>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace buzzer_quiz {

namespace {
void SetTime(engine::ui::Text* label, long long seconds, long long hundredths) {
  if (!label) return;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", seconds, hundredths);
  label->SetText(text);
}
}  // namespace

void BQAnswerTimeSliderView::Show(int answerTime, std::function<void()> timeUpCallBack) {
  if (_timeLimitSlider) _timeLimitSlider->SetFillAmount(1);
  _start = DeviceClock::UtcNow();
  _answerTime = answerTime;
  _timeUpCallBack = std::move(timeUpCallBack);
  gameObject()->SetActive(true);
  if (_progressBGBase) _progressBGBase->SetEnabled(true);
  if (_progressBGAlert) _progressBGAlert->SetEnabled(false);
  _disposable.Dispose();
  engine::Ref<BQAnswerTimeSliderView> self(this);
  _disposable = engine::rx::EveryUpdate([self] {
                  if (self) self->Tick();
                }).AddTo(this);
}

void BQAnswerTimeSliderView::Tick() {
  // A hidden bar does not count down.
  if (!gameObject()->ActiveInHierarchy()) return;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(DeviceClock::UtcNow() - _start).count();
  const long long s = (elapsed / 1000) % 60;
  const long long ms = elapsed % 1000;
  const long long shown = _answerTime - 1 - s;
  if (_progressBGBase) _progressBGBase->SetEnabled(shown > AlertShownSeconds);
  if (_progressBGAlert) _progressBGAlert->SetEnabled(shown <= AlertShownSeconds);
  const long long limitMS = static_cast<long long>(_answerTime) * 1000;
  if (elapsed < limitMS) {
    if (_timeLimitSlider)
      _timeLimitSlider->SetFillAmount(1.f -
                                      static_cast<float>(elapsed) / static_cast<float>(limitMS));
    SetTime(_timeText.Get(), shown, (999 - ms) / 10);
    return;
  }
  if (_timeLimitSlider) _timeLimitSlider->SetFillAmount(0);
  _disposable.Dispose();
  _disposable = {};
  std::function<void()> callBack = _timeUpCallBack;
  if (callBack) callBack();
  SetTime(_timeText.Get(), 0, 0);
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
