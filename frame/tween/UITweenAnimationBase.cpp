/*
 * Holds the looping, pausing and completion handling that the concrete tweens share. BeginPlay
 * puts each callback into a shared slot, and whichever ending comes first empties it, while
 * OnDestroy hands over the slots still filled.
 */
#include "frame/tween/UITweenAnimationBase.h"

#include <algorithm>

#include "engine/Timers.h"
#include "engine/World.h"

namespace {

void RunOnce(const std::shared_ptr<std::function<void()>>& slot) {
  if (!*slot) return;
  // The slot is emptied before the call, so a callback that triggers another ending finds nothing
  // to run.
  std::function<void()> fn = std::move(*slot);
  *slot = nullptr;
  fn();
}

}  // namespace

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
  if (it != _loopTypeDict.end()) tween.SetLoops(-1, it->second);
}

void UITweenAnimationBase::CompleteAfterDuration(std::function<void()> onComplete) {
  _tween = engine::Tween();
  engine::rx::Timer(_duration, BeginPlay(std::move(onComplete))).AddTo(this);
}

std::function<void()> UITweenAnimationBase::BeginPlay(std::function<void()> onComplete) {
  // Drops slots that have already run, so the list does not grow with every play.
  std::erase_if(_waiting, [](const auto& slot) { return !*slot; });
  auto slot = std::make_shared<std::function<void()>>(std::move(onComplete));
  if (*slot) _waiting.push_back(slot);
  return [slot] { RunOnce(slot); };
}

void UITweenAnimationBase::OnDestroy() {
  for (auto& slot : _waiting) {
    if (!*slot) continue;
    // The lambda shares ownership of the slot, which therefore survives the clear below.
    world().Timers().NextFrame([slot] { RunOnce(slot); });
  }
  _waiting.clear();
}
