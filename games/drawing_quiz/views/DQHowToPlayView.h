#pragma once
#include <functional>

#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace drawing_quiz {

// What everyone but the owner reads while the owner sets the rules: the three steps of a game.
class DQHowToPlayView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQHowToPlayView";

  void Open(std::function<void()> onEnableComplete);
  void Close(std::function<void()> onComplete);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<UIAnimation> _animation;
};

// The short start screen between the rules and the theme choice.
class DQStartQuizView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQStartQuizView";
  static constexpr double HoldSeconds = 2;

  // The enable animation, then HoldSeconds, then onComplete (nothing once the view is gone).
  void PlayStartAnimation(std::function<void()> onComplete);

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<UIAnimation> _startAnimation;
};

}  // namespace drawing_quiz
