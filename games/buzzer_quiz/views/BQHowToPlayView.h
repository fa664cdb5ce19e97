#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

// The panel that explains the game to everybody but the owner while the rules are chosen.
class BQHowToPlayView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "BQHowToPlayView";

  // enableComplete runs once the panel is in.
  void Open(std::function<void()> enableComplete);
  // onComplete runs once the panel has gone.
  void Close(std::function<void()> onComplete);

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Ref<UIAnimation> _bg;
  engine::Ref<UIAnimation> _animation;
};

}  // namespace buzzer_quiz
