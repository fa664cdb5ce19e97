#pragma once
#include <functional>

#include "engine/Object.h"
#include "frame/states/TitleLoadingViewBase.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
}

namespace drawing_quiz {

// The title shown while the game loads, with the text that says the others are awaited.
class DQTitleLoadingView : public TitleLoadingViewBase {
 public:
  static constexpr const char* TemplateName = "DQTitleLoadingView";

  void PlayTitleEnableAnimation() override;
  void PlayTitleDisableAnimation(std::function<void()> onComplete) override;

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Ref<UIAnimation> _uiTitle;
};

}  // namespace drawing_quiz
