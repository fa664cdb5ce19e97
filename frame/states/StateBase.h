#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/tween/UITweenAnimation.h"

// One screen of a game: a component on its own object under the scene's state root, with UI
// roots whose first two tween animations are its enter and leave animations.
class StateBase : public engine::Behaviour {
 public:
  // Runs before the leave animation; must call the continuation it is given.
  using EndAnimationHook = std::function<void(std::function<void()>)>;

  virtual void OnSuspend() {}
  virtual void OnResume() {}
  virtual void PlayStartAnimation(std::function<void()> onComplete = {});
  virtual void PlayEndAnimation(std::function<void()> onComplete = {});
  virtual void PlayEndAnimationCore(std::function<void()> onComplete = {});
  virtual void SetParams(const std::vector<std::any>& args) {}
  virtual void OnStartAnimationComplete() {}
  virtual void OnEndAnimationComplete() {}
  // Called once the state is on and before the fade-in; calling back later delays the fade-in.
  virtual void PreFadeIn(std::function<void()> callback);

  std::vector<engine::GameObject*> UIRoots() const;
  void SetUIRoots(std::vector<engine::GameObject*> roots);
  bool IsDisableStartAnimation() const { return _isDisableStartAnimation; }
  void SetIsDisableStartAnimation(bool disable) { _isDisableStartAnimation = disable; }
  bool IsSuspended() const { return _isSuspended; }
  void SetEndAnimation(EndAnimationHook hook) { _endAnimation = std::move(hook); }

  void ActivateUI();
  void DeactivateUI();
  void SetInteractable(bool interactable);
  // Shows the UI where the enter animations start, without playing them.
  void SetBeforeAnimationPosition();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  std::vector<engine::Ref<engine::GameObject>> _uiRoots;
  std::vector<std::vector<engine::Ref<UITweenAnimation>>> _animations;
  bool _initialized = false;
  bool _isDisableStartAnimation = false;
  bool _isSuspended = false;
  EndAnimationHook _endAnimation;

 private:
  void initialize();
  // Slot 0: enter, 1: leave. Without any animation in the slot, completes on the next frame.
  void playAnimation(size_t slot, std::function<void()> onComplete);
};
