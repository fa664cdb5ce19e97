#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

class UIAnimation;

namespace work_timer {

// Base of the work timer's views: each starts hidden and shows and hides itself.
class WT_UIBase : public engine::Behaviour {
 public:
  static constexpr float FadeSeconds = 0.2f;

  virtual void Init();
  virtual void Show(std::function<void()> onComplete = {});
  virtual void Hide(std::function<void()> onComplete = {});

 protected:
  // The fading views' show and hide: alpha over FadeSeconds with input off, input on once shown.
  void FadeIn(engine::ui::CanvasGroup* group, std::function<void()> onComplete);
  void FadeOut(engine::ui::CanvasGroup* group, std::function<void()> onComplete);
  // The dialogs' show and hide: the backdrop's and the window's clips; the completion runs when
  // the window's ends.
  static void PlayDialog(UIAnimation* bg, UIAnimation* dialog, bool show,
                         std::function<void()> done);
};

}  // namespace work_timer
