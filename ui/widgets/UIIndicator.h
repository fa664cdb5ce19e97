#pragma once
#include "engine/Behaviour.h"
#include "engine/Disposable.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace common {

// A busy mark that turns in steps of 30 degrees, twelve to a full turn.
class UIIndicator : public engine::Behaviour {
 public:
  static constexpr float StepDegrees = -30;

  // Stops a running turn, then shows the mark after `_delay` seconds and turns it every
  // `_interval` seconds until stopped or destroyed.
  void Play();
  // Hides the mark and ends the turn.
  void Stop();
  bool IsPlaying() const { return !_disposable.IsDisposed(); }

  // Template values.
  void SetInterval(float seconds) { _interval = seconds; }
  void SetDelay(float seconds) { _delay = seconds; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  void SetIndicatorRT(engine::ui::RectTransform* rt) { _indicatorRT = rt; }
  void SetIndicator(engine::ui::Image* image) { _indicator = image; }

 protected:
  void Awake() override;

 private:
  void Tick();

  float _interval = 0;
  float _delay = 0;
  bool _playOnAwake = false;
  engine::Ref<engine::ui::RectTransform> _indicatorRT;
  engine::Ref<engine::ui::Image> _indicator;
  engine::rx::Disposable _disposable;
};

}  // namespace common
