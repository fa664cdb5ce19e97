/*
 * Declares the panel that plays one of two verdict animations and tells its caller when the hold
 * is over.
 */
#pragma once
#include <functional>

#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "ui/anim/UIAnimation.h"

namespace drawing_quiz {

// The verdict on this player's answer: a big circle or cross held for 2 s.
class DQAnswerReultView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQAnswerResultView";
  static constexpr double HoldSeconds = 2;

  // onComplete may be empty. It runs HoldSeconds after the animation completes, not when it
  // starts.
  void PlayAnswerAnimation(const DQGamePlayerAnswerData& answer, std::function<void()> onComplete);
  void PlayAnswerAnimationCore(UIAnimation* animation, std::function<void()> onComplete);
  bool IsCompleted() const { return _isCompleted; }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<UIAnimation> _correctAnim;
  engine::Ref<UIAnimation> _incorrectAnim;

 private:
  // Not reset by a later play, so it tells only that some verdict has finished.
  bool _isCompleted = false;
};

}  // namespace drawing_quiz
