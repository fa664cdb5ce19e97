#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace common::ui {

// A countdown bar whose background turns to an alert look near the end.
class UITimerSlider : public engine::Behaviour {
 public:
  // 0 when the template gave no slider.
  float MaxValue() const;
  float Value() const;
  void SetValue(float value);
  void ShowAlert();
  void HideAlert();

  void SetSlider(engine::ui::Slider* slider) { _slider = slider; }
  engine::ui::Slider* Slider() const { return _slider.Get(); }
  void SetProgressBackgrounds(engine::ui::Image* base, engine::ui::Image* alert) {
    _progressBgBase = base;
    _progressBgAlert = alert;
  }

 private:
  void SetAlert(bool alert);

  engine::Ref<engine::ui::Slider> _slider;
  engine::Ref<engine::ui::Image> _progressBgBase;
  engine::Ref<engine::ui::Image> _progressBgAlert;
};

}  // namespace common::ui
