#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Tween.h"

namespace buzzer_quiz {

// A view's show and hide animation: fades its canvas group and grows it slightly in, and fades
// it out again. Each completion callback is set by the caller before the play and runs once.
class BQViewAnimation : public engine::Behaviour {
 public:
  static constexpr float Duration = 0.25f;
  static constexpr float StartScale = 0.92f;

  void PlayEnableAnimation();
  void PlayDisableAnimation();
  void SetEnableComplete(std::function<void()> fn) { _enableComplete = std::move(fn); }
  void SetDisableComplete(std::function<void()> fn) { _disableComplete = std::move(fn); }
  bool IsPlaying() const { return _tween.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  void Play(float alpha, float scale, std::function<void()>& complete);

  engine::Tween _tween;
  std::function<void()> _enableComplete;
  std::function<void()> _disableComplete;
};

}  // namespace buzzer_quiz
