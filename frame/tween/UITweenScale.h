/*
 * Holds the two scales that Play reads when it starts, with timing, easing and looping taken from
 * the base class.
 */
#pragma once
#include "engine/Math.h"
#include "frame/tween/UITweenAnimationBase.h"

// Scales its object from one local scale to another.
class UITweenScale : public UITweenAnimationBase {
 public:
  void Play(std::function<void()> onComplete = {}) override;

  // Call before Play; a tween already running keeps its target.
  void SetScales(engine::Vec3 from, engine::Vec3 to) {
    _from = from;
    _to = to;
  }
  engine::Vec3 From() const { return _from; }
  engine::Vec3 To() const { return _to; }

 protected:
  void Start() override;

 private:
  void initialize();

  engine::Vec3 _from{};
  engine::Vec3 _to{};
};
