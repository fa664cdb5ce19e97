#pragma once
#include <memory>

#include "engine/Routine.h"
#include "engine/Tween.h"

// co_await WaitForTween(tween): resumes once the tween has completed. It takes over the tween's
// completion action. A tween that is killed or already gone also ends the wait, so a routine
// never hangs on a tween that can no longer complete.
inline engine::WaitUntil WaitForTween(engine::Tween tween) {
  auto done = std::make_shared<bool>(false);
  tween.OnComplete([done] { *done = true; });
  return engine::WaitUntil{[done, tween] { return *done || !tween.IsActive(); }};
}
