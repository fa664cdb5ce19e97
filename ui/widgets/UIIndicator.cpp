/*
 * Runs a busy mark off a timer: Play hides the mark and starts the timer, and each Tick shows it
 * and turns it one step. Stop ends the timer and hides the mark again.
 */
#include "ui/widgets/UIIndicator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Timers.h"

namespace common {

void UIIndicator::Awake() {
  if (_indicator) _indicator->SetEnabled(false);
  if (_playOnAwake) Play();
}

void UIIndicator::Play() {
  Stop();
  engine::Ref<UIIndicator> self(this);
  _disposable = engine::rx::Timer(_delay, _interval, [self](int64_t) {
                  if (self) self->Tick();
                }).AddTo(this);
}

void UIIndicator::Stop() {
  _disposable.Dispose();
  _disposable = {};
  if (_indicator) _indicator->SetEnabled(false);
}

void UIIndicator::Tick() {
  if (_indicator) _indicator->SetEnabled(true);
  if (!_indicatorRT) return;
  engine::Transform& t = _indicatorRT->gameObject()->transform();
  // Adding 360 keeps the sum positive: 0 goes to 330, then 300.
  engine::Vec3 e = t.LocalEulerAngles();
  // Kept within one turn, as a rotation read back from the engine would be.
  e.z = std::fmod(e.z + StepDegrees + 360.0f, 360.0f);
  t.SetLocalEulerAngles(e);
}

}  // namespace common
