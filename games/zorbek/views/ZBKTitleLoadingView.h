#pragma once
#include <functional>

#include "engine/Object.h"
#include "frame/states/TitleLoadingViewBase.h"

class UIAnimation;
namespace engine {
class GameObject;
}

namespace zorbek {

// The barrel game's title while it loads, with the text that says the others are awaited.
class ZBKTitleLoadingView : public TitleLoadingViewBase {
 public:
  static constexpr const char* TemplateName = "ZBKTitleLoadingView";

  engine::Ref<UIAnimation> _uiTitle;

  void PlayTitleEnableAnimation() override;
  void PlayTitleDisableAnimation(std::function<void()> onComplete) override;
  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace zorbek
