/*
 * Shows and hides the loading bar through the animator flags and hands both actions to the title
 * loading description as callbacks.
 */
#include "ui/anim/UILoadingBar.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

engine::ui::Slider* UILoadingBar::LoadingBar() {
  if (!_loadingBar) _loadingBar = GetComponent<engine::ui::Slider>();
  return _loadingBar.Get();
}

void UILoadingBar::Set(std::string_view flag, bool value) {
  if (common::animation::Animator* animator = Animator())
    animator->SetBool(flag, value);
  else
    engine::Log::Warning("UILoadingBar: no animator on " + gameObject()->Name());
}

void UILoadingBar::DescribeIn(TitleLoadingDescription& description) {
  description.bar = gameObject();
  // The callbacks hold a Ref and test it, so they do nothing once the bar is gone.
  engine::Ref<UILoadingBar> self(this);
  description.playBarEnter = [self] {
    if (self) self->PlayEnableAnimation();
  };
  description.playBarExit = [self] {
    if (self) self->PlayDisableAnimation();
  };
}

void UILoadingBar::PlayEnableAnimation() { Set(EnableFlag, true); }

void UILoadingBar::PlayDisableAnimation() { Set(DisableFlag, true); }

void UILoadingBar::DisableAnimationOnComplete() {
  // The show flag must be cleared first: with the hide flag off and the show flag still on, the
  // LoadingBar controller would start the show clip at once.
  Set(EnableFlag, false);
  Set(DisableFlag, false);
}
