/*
 * Drives a countdown bar over a server time window and reports one notification and the end. Init
 * stores the window and clears what an earlier run left, SetNotification may then add its action,
 * and StartTimer hands the window and the listeners to the underlying timer. From there each
 * update passes through OnFrame and the end through OnEnd. SetNotification has to come after Init,
 * which erases any pending action.
 */
#include "games/drawing_quiz/views/DQTimer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/WidgetTemplates.h"

namespace drawing_quiz {

void DQTimer::Init(const TimeStampData& tsData, int alertTime, std::function<void()> onTimesUp,
                   int delayTime, bool showText) {
  // Stops an earlier run first, so it cannot fire the callbacks stored below.
  StopTimer();
  _tsData = tsData;
  _alertTime = alertTime;
  _onTimesUp = std::move(onTimesUp);
  _delayTime = delayTime;
  _notificationAction = nullptr;
  _notificationTime = 0;
  // The seconds sit on a badge of their own: both go together.
  if (_text && _text->gameObject()->Parent()) _text->gameObject()->Parent()->SetActive(showText);
  if (_slider) _slider->HideAlert();
}

void DQTimer::SetNotification(float time, std::function<void()> action) {
  _notificationTime = time;
  _notificationAction = std::move(action);
}

void DQTimer::StartTimer() {
  if (!_timer) return;
  float max = _slider ? _slider->MaxValue() : 1.0f;
  if (max <= 0) max = 1.0f;
  // The window is in seconds and the timer takes milliseconds; the cast to double comes before the
  // multiplication to avoid overflow.
  _timer->InitTimer(static_cast<double>(_tsData.start) * 1000.0,
                    static_cast<double>(_tsData.schedule_end) * 1000.0, max, _delayTime);
  engine::Ref<DQTimer> self(this);
  _timer->_updateListener = [self] {
    if (self) self->OnFrame();
  };
  _timer->_timeUpListener = [self] {
    if (self) self->OnEnd();
  };
  _timer->StartTimer();
}

void DQTimer::StopTimer() {
  if (_timer) _timer->StopTimer();
}

int DQTimer::RemainingSeconds() const {
  if (!_timer) return 0;
  const double left = _timer->TimeRemainingMS();
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left / 1000.0));
}

void DQTimer::OnFrame() {
  const double left = _timer->TimeRemaining();
  if (_slider) {
    _slider->SetValue(std::clamp(_timer->Value(), 0.0f, _slider->MaxValue()));
    // An alert time of 0 or less turns the alert off.
    if (_alertTime > 0 && left < _alertTime) _slider->ShowAlert();
  }
  if (_text) _text->SetText(std::to_string(RemainingSeconds()));
  if (_notificationAction && left < _notificationTime) {
    // The action is taken out and the member cleared before the call, so it fires once, and an
    // action that sets a new notification does not have it erased afterwards.
    auto action = std::move(_notificationAction);
    _notificationAction = nullptr;
    action();
  }
}

void DQTimer::OnEnd() {
  if (_slider) _slider->SetValue(0);
  if (_text) _text->SetText("0");
  if (_onTimesUp) {
    // Calls a copy, because the callback may run Init again and replace _onTimesUp while it is
    // still executing.
    auto done = _onTimesUp;
    done();
  }
}

engine::GameObject* DQTimer::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Node(parent, TemplateName, {0, 0}, {1000, 90});
  auto* timer = root->AddComponent<DQTimer>();
  timer->_timer = root->AddComponent<RxUnixTimeTimer>();
  engine::GameObject* bar = common::WidgetTemplates::BuildUITimerSlider(root);
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({-50, 0});
  engine::ui::RectTransform::Of(bar)->SetSizeDelta({860, 36});
  timer->_slider = bar->GetComponent<common::ui::UITimerSlider>();
  auto* badge = kit::Node(root, "Seconds", {450, 0}, {90, 90});
  kit::Panel(badge, theme.primary);
  // The label sits directly under the badge, and Init relies on that: it hides the label's parent
  // to hide both.
  timer->_text = kit::Label(badge, "", 46, theme.onAccent);
  return root;
}

}  // namespace drawing_quiz
