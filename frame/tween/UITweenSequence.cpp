#include "frame/tween/UITweenSequence.h"

#include "engine/GameObject.h"

void UITweenSequence::Play(std::function<void()> onComplete) {
  if (!_animations) {
    _animations.emplace();
    for (UITweenAnimationBase* a : gameObject()->GetComponents<UITweenAnimationBase>())
      _animations->emplace_back(a);
  }
  playFrom(0, std::move(onComplete));
}

void UITweenSequence::playFrom(size_t index, std::function<void()> onComplete) {
  // A member destroyed since the lookup is passed over.
  while (index < _animations->size() && !(*_animations)[index]) ++index;
  if (index >= _animations->size()) {
    if (onComplete) onComplete();
    return;
  }
  engine::Ref<UITweenSequence> self(this);
  (*_animations)[index]->Play([self, index, onComplete = std::move(onComplete)]() mutable {
    if (self)
      self->playFrom(index + 1, std::move(onComplete));
    else if (onComplete)
      onComplete();  // gone with its object: the caller must not wait for ever
  });
}
