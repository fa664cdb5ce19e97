/*
 * Passes a timer's value to its slider and swaps two backgrounds, skipping whichever part is
 * unset.
 */
#include "ui/widgets/UITimerSlider.h"

namespace common::ui {

float UITimerSlider::MaxValue() const { return _slider ? _slider->maxValue() : 0.0f; }

float UITimerSlider::Value() const { return _slider ? _slider->value() : 0.0f; }

void UITimerSlider::SetValue(float value) {
  if (_slider) _slider->SetValue(value);
}

void UITimerSlider::ShowAlert() { SetAlert(true); }

void UITimerSlider::HideAlert() { SetAlert(false); }

// Both images follow one flag, so after a call at most one is enabled.
void UITimerSlider::SetAlert(bool alert) {
  if (_progressBgBase) _progressBgBase->SetEnabled(!alert);
  if (_progressBgAlert) _progressBgAlert->SetEnabled(alert);
}

}  // namespace common::ui
