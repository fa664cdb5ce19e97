/*
 * Plays a screen's enter and leave animations across its UI roots and reports when they have
 * ended. The animations are gathered once per set of roots and picked by slot. Entering shows the
 * UI before slot 0 plays; leaving runs the optional hook, then slot 1, and hides the UI last. The
 * callbacks check that the state still exists, and the caller's continuation runs even when it has
 * gone.
 */
#include "frame/states/StateBase.h"

#include <memory>

#include "engine/Timers.h"
#include "engine/ui/CanvasGroup.h"

void StateBase::Awake() { initialize(); }

void StateBase::initialize() {
  // Callers run this themselves because Awake may not have run yet, or the roots may have been
  // replaced since.
  if (_initialized) return;
  _animations.clear();
  for (const auto& root : _uiRoots) {
    std::vector<engine::Ref<UITweenAnimation>> list;
    if (root)
      for (UITweenAnimation* a : root->GetComponents<UITweenAnimation>()) list.emplace_back(a);
    // A missing root still adds an empty list, which keeps this vector in step with the roots.
    _animations.push_back(std::move(list));
  }
  _initialized = true;
}

std::vector<engine::GameObject*> StateBase::UIRoots() const {
  std::vector<engine::GameObject*> out;
  for (const auto& root : _uiRoots) out.push_back(root.Get());
  return out;
}

void StateBase::SetUIRoots(std::vector<engine::GameObject*> roots) {
  _uiRoots.clear();
  for (engine::GameObject* root : roots) _uiRoots.emplace_back(root);
  // The gathered animations belong to the old roots, so the next use must gather again.
  _initialized = false;
}

void StateBase::ActivateUI() {
  for (const auto& root : _uiRoots)
    if (root) root->SetActive(true);
}

void StateBase::DeactivateUI() {
  for (const auto& root : _uiRoots)
    if (root) root->SetActive(false);
}

void StateBase::SetInteractable(bool interactable) {
  for (const auto& root : _uiRoots)
    if (root)
      if (auto* group = root->GetComponent<engine::ui::CanvasGroup>())
        group->interactable = interactable;
}

void StateBase::SetBeforeAnimationPosition() {
  initialize();
  ActivateUI();
  for (const auto& list : _animations)
    if (!list.empty() && list[0]) list[0]->SetFromPosition();
}

void StateBase::PreFadeIn(std::function<void()> callback) {
  if (callback) callback();
}

void StateBase::PlayStartAnimation(std::function<void()> onComplete) {
  ActivateUI();
  engine::Ref<StateBase> self(this);
  playAnimation(0, [self, onComplete = std::move(onComplete)] {
    if (self) self->OnStartAnimationComplete();
    if (onComplete) onComplete();
  });
}

void StateBase::PlayEndAnimation(std::function<void()> onComplete) {
  if (!_endAnimation) {
    PlayEndAnimationCore(std::move(onComplete));
    return;
  }
  engine::Ref<StateBase> self(this);
  _endAnimation([self, onComplete = std::move(onComplete)]() mutable {
    if (self)
      self->PlayEndAnimationCore(std::move(onComplete));
    else if (onComplete)
      onComplete();
  });
}

void StateBase::PlayEndAnimationCore(std::function<void()> onComplete) {
  engine::Ref<StateBase> self(this);
  playAnimation(1, [self, onComplete = std::move(onComplete)] {
    if (self) {
      self->DeactivateUI();
      self->OnEndAnimationComplete();
    }
    if (onComplete) onComplete();
  });
}

void StateBase::playAnimation(size_t slot, std::function<void()> onComplete) {
  initialize();
  std::vector<UITweenAnimation*> playing;
  // Roots with too few animations are passed over: with lists of 2, 1 and 0 entries, slot 1 plays
  // a single animation.
  for (const auto& list : _animations)
    if (list.size() > slot && list[slot]) playing.push_back(list[slot].Get());
  if (playing.empty()) {
    // Waiting a frame means the caller is never called back from inside its own call, even with
    // nothing to play.
    engine::rx::NextFrame([onComplete = std::move(onComplete)] {
      if (onComplete) onComplete();
    });
    return;
  }
  // The callbacks share one counter: three animations take it from 3 to 0 and the last runs the
  // continuation. The check above zero keeps a repeated completion from wrapping the unsigned
  // count.
  auto remaining = std::make_shared<size_t>(playing.size());
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  for (UITweenAnimation* animation : playing)
    animation->Play([remaining, done] {
      if (*remaining > 0 && --*remaining == 0 && *done) (*done)();
    });
}

void StateBase::OnApplicationPause(bool paused) {
  if (paused) {
    // A repeated pause or resume is ignored, so OnSuspend and OnResume alternate.
    if (_isSuspended) return;
    _isSuspended = true;
    OnSuspend();
  } else {
    if (!_isSuspended) return;
    _isSuspended = false;
    OnResume();
  }
}
