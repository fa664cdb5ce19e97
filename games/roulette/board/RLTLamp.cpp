/*
 * Keeps a lamp's state in which of its two objects is active, so it is read back from them rather
 * than from a stored flag.
 */
#include "games/roulette/board/RLTLamp.h"

#include "ui/atlas/SpriteAtlasAnimation.h"

namespace roulette {

common::SpriteAtlasAnimation* RLTLamp::Animation() const {
  return _lighting ? _lighting->GetComponent<common::SpriteAtlasAnimation>() : nullptr;
}

// Judged from the objects and the animation, so the one-time lighting-up is not told apart from
// the loop.
bool RLTLamp::IsBlinking() const {
  common::SpriteAtlasAnimation* animation = Animation();
  return !IsLit() && _lighting && _lighting->ActiveSelf() && animation && animation->IsPlaying();
}

void RLTLamp::TurnOn() {
  if (_lit) _lit->SetActive(false);
  if (!_lighting) {
    if (_lit) _lit->SetActive(true);
    return;
  }
  _lighting->SetActive(true);
  // The callback runs later, when the lamp or either picture may be gone, so each is tested again
  // there.
  engine::Ref<RLTLamp> self(this);
  if (common::SpriteAtlasAnimation* animation = Animation()) {
    animation->PlayOnce([self] {
      if (!self) return;
      if (self->_lit) self->_lit->SetActive(true);
      if (self->_lighting) self->_lighting->SetActive(false);
    });
  }
}

void RLTLamp::TurnOff() {
  if (common::SpriteAtlasAnimation* animation = Animation()) animation->Stop();
  if (_lit) _lit->SetActive(false);
  if (_lighting) _lighting->SetActive(false);
}

void RLTLamp::Blink() {
  if (_lit) _lit->SetActive(false);
  if (!_lighting) return;
  _lighting->SetActive(true);
  if (common::SpriteAtlasAnimation* animation = Animation()) animation->Play();
}

}  // namespace roulette
