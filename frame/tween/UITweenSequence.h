#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "frame/tween/UITweenAnimationBase.h"

// Plays the tween components of its object one after another, in component order.
class UITweenSequence : public engine::Behaviour {
 public:
  void Play(std::function<void()> onComplete = {});

 private:
  void playFrom(size_t index, std::function<void()> onComplete);

  // Looked up on the first play and kept.
  std::optional<std::vector<engine::Ref<UITweenAnimationBase>>> _animations;
};
