#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// Base of the games' loading views: owns the text that says the others are awaited.
class TitleLoadingViewBase : public engine::Behaviour {
 public:
  void SetWaitPlayerTextObject(engine::GameObject* object) { _waitPlayerTextObject = object; }
  engine::GameObject* WaitPlayerTextObject() const { return _waitPlayerTextObject.Get(); }

  void ShowWaitPlayerText();
  void HideWaitPlayerText();
  // The title's enter and leave animations; by default there are none (the leave completes at
  // once).
  virtual void PlayTitleEnableAnimation() {}
  virtual void PlayTitleDisableAnimation(std::function<void()> onComplete) {
    if (onComplete) onComplete();
  }

 protected:
  void Start() override;

  engine::Ref<engine::GameObject> _waitPlayerTextObject;
};
