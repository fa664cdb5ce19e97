/*
 * Starts the backdrop's and the panel's animations in the same call and ties the completion to the
 * panel alone, so the backdrop's end is not waited for.
 */
#include "games/zorbek/views/ZBKViewAnimations.h"

#include <utility>

namespace zorbek {

void ZBKViewAnimations::Open(UIAnimation* bg, UIAnimation* panel,
                             std::function<void()> onComplete) {
  if (bg) bg->PlayEnableAnimation();
  if (!panel) {
    if (onComplete) onComplete();
    return;
  }
  // Set before playing, so that even an animation ending at once finds it.
  panel->_enableComplete = std::move(onComplete);
  panel->PlayEnableAnimation();
}

void ZBKViewAnimations::Close(UIAnimation* bg, UIAnimation* panel,
                              std::function<void()> onComplete) {
  if (bg) bg->PlayDisableAnimation();
  if (!panel) {
    if (onComplete) onComplete();
    return;
  }
  panel->_disableComplete = std::move(onComplete);
  panel->PlayDisableAnimation();
}

}  // namespace zorbek
