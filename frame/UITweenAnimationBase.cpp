/*
 * Shared parts of the UI tween animations: pausing, looping and a timed completion, built around
 * the one handle in _tween.
 */
#include "frame/UITweenAnimationBase.h"

#include "engine/Timers.h"

UITweenAnimationBase::UITweenAnimationBase() {
  _loopTypeDict[LoopType::Clamp] = engine::LoopType::Restart;
  _loopTypeDict[LoopType::PingPong] = engine::LoopType::Yoyo;
}

void UITweenAnimationBase::Pause() {
  if (_tween.IsActive()) _tween.Pause();
}

void UITweenAnimationBase::Resume() {
  if (_tween.IsActive()) _tween.Play();
}

void UITweenAnimationBase::ApplyLoop(engine::Tween& tween) const {
  auto it = _loopTypeDict.find(_loopType);
  // A loop type without an entry leaves the tween's loops as they are.
  if (it != _loopTypeDict.end()) tween.SetLoops(-1, it->second);
}

void UITweenAnimationBase::CompleteAfterDuration(std::function<void()> onComplete) {
  // The old handle is dropped here. Pause and Resume act on _tween alone, so they do not hold back
  // this timer.
  _tween = engine::Tween();
  engine::rx::Timer(_duration, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  }).AddTo(this);
}
