#pragma once
#include <functional>

#include "engine/Object.h"
#include "frame/states/TitleLoadingViewBase.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

// The title shown while the game loads, with the text that says the others are awaited.
class BQTitleLoadingView : public TitleLoadingViewBase {
 public:
  static constexpr const char* TemplateName = "BQTitleLoadingView";

  void SetTitle(UIAnimation* title) { _uiTitle = title; }
  UIAnimation* Title() const { return _uiTitle.Get(); }
  void PlayTitleEnableAnimation() override;
  // onComplete runs once the title has gone.
  void PlayTitleDisableAnimation(std::function<void()> onComplete) override;

  // Builds the template's tree under `parent`.
  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Ref<UIAnimation> _uiTitle;
};

}  // namespace buzzer_quiz
