#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// The loser's banner: it waits above the screen and drops in with a bounce.
class ZBKVfxLose : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKVfxLose";
  static constexpr const char* TemplatePath = "Zorbek/ZBKVfxLose.prefab";
  static constexpr float DropSeconds = 1.5f;
  static constexpr float StartHeight = 1000;

  engine::Ref<engine::GameObject> _imageRoot;  // set in the template

  void Play(std::function<void()> onComplete);
  // Registers the template under both its names.
  static void Register();

 protected:
  void Awake() override;
};
