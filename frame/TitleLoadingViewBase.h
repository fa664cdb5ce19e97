#pragma once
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

 protected:
  void Start() override;

  engine::Ref<engine::GameObject> _waitPlayerTextObject;
};
