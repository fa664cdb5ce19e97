#pragma once
#include "engine/Object.h"
#include "engine/ui/Slider.h"
#include "frame/states/TitleLoadingDescription.h"
#include "ui/anim/AnimationBase.h"
#include "ui/anim/IUIAnimation.h"

// The title-loading screens' progress bar: a slider that the loading states fill, shown and
// hidden by the animator's flags. Its hide clip's end clears both flags.
class UILoadingBar : public common::animation::AnimationBase,
                     public common::animation::IUIAnimation {
 public:
  // The slider of this object, found on first use; null when there is none.
  engine::ui::Slider* LoadingBar();
  // Makes this the described title loading's bar, with its show and hide animations.
  void DescribeIn(TitleLoadingDescription& description);

  // Flag "play_enable_animation" on; the other flag stays as it is.
  void PlayEnableAnimation() override;
  // Flag "play_disable_animation" on.
  void PlayDisableAnimation() override;
  void EnableAnimationComplete() override {}
  void DisableAnimationOnComplete() override;

 private:
  void Set(std::string_view flag, bool value);

  engine::Ref<engine::ui::Slider> _loadingBar;
};
