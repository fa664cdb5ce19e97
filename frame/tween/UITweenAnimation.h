#pragma once
#include "engine/Math.h"
#include "engine/Routine.h"
#include "frame/tween/UITweenAnimationBase.h"

// Moves its object between two local positions and fades its canvas group in or out.
class UITweenAnimation : public UITweenAnimationBase {
 public:
  void Play(std::function<void()> onComplete = {}) override;
  // A routine that plays and ends when the play has completed, for other routines to await.
  engine::RoutineHandle PlayAsync();

  void SetMovePositions(engine::Vec3 from, engine::Vec3 to, float duration, bool relative = false,
                        engine::Ease tweenType = engine::Ease::Unset);
  // Puts the object where a play starts, without playing.
  void SetFromPosition();

  engine::Vec3 From() const { return _from; }
  engine::Vec3 To() const { return _to; }
  bool Relative() const { return _relative; }
  void SetFade(bool fadeIn, bool fadeOut) {
    _fadeIn = fadeIn;
    _fadeOut = fadeOut;
  }
  bool FadeIn() const { return _fadeIn; }
  bool FadeOut() const { return _fadeOut; }
  engine::Vec3 OriginPosition() const { return _originPosition; }

 protected:
  void Start() override;

 private:
  void initialize();
  engine::Routine playRoutine();

  engine::Vec3 _from{};
  engine::Vec3 _to{};
  bool _fadeIn = false;
  bool _fadeOut = false;
  bool _relative = false;
  engine::Vec3 _originPosition{};
};
