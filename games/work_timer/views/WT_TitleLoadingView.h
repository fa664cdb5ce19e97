#pragma once
#include <functional>

#include "engine/Object.h"
#include "games/work_timer/views/WT_UIBase.h"

class UIAnimation;

namespace work_timer {

// The title shown while the game loads.
class WT_TitleLoadingView : public WT_UIBase {
 public:
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;

  engine::Ref<UIAnimation> _uiTitle;
};

}  // namespace work_timer
