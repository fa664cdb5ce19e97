#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
}

namespace zorbek {

// What the other players read while the owner sets the rules.
class ZBKHowToPlayView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKHowToPlayView";
  static constexpr int Steps = 3;

  engine::Ref<UIAnimation> _animation;

  void Open(std::function<void()> enableComplete);
  void Close(std::function<void()> onComplete);

  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace zorbek
