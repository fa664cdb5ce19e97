#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// The minus or plus button of a number picker, with an enabled and a disabled look.
class UINumberOfSelectButton : public engine::Behaviour {
 public:
  void SetEnable();
  void SetDisable();
  // True while the enabled look shows.
  bool IsEnabledLook() const { return _enableObj && _enableObj->ActiveSelf(); }

  void SetLooks(engine::GameObject* disableObj, engine::GameObject* enableObj) {
    _disableObj = disableObj;
    _enableObj = enableObj;
  }

 private:
  engine::Ref<engine::GameObject> _disableObj;
  engine::Ref<engine::GameObject> _enableObj;
};
