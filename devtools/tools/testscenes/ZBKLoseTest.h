#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/scenes/Template.h"

namespace devtools {

// Drops the barrel game's losing banner in, again on each press.
class ZBKLoseTest : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _canvasRoot;
  TemplatePtr _prefab;
  engine::Ref<engine::GameObject> _loseVfx;

  void OnClick();
  static void Register();

 protected:
  void Start() override;
};

}  // namespace devtools
