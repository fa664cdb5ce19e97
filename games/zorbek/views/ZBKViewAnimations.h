#pragma once
#include <functional>

#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace zorbek {

// A view's show and hide: the backdrop's and the panel's animations together, the completion
// when the panel's has finished (at once without one).
struct ZBKViewAnimations {
  static void Open(UIAnimation* bg, UIAnimation* panel, std::function<void()> onComplete);
  static void Close(UIAnimation* bg, UIAnimation* panel, std::function<void()> onComplete);
};

}  // namespace zorbek
