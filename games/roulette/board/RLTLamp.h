#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace common {
class SpriteAtlasAnimation;
}

namespace roulette {

// One lamp of the wheel's ring: a lit picture and a lighting-up animation. Dark when both are
// hidden.
class RLTLamp : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _lit;
  engine::Ref<engine::GameObject> _lighting;  // carries a SpriteAtlasAnimation

  // Plays the lighting-up once, then shows the lit picture.
  void TurnOn();
  void TurnOff();
  // The lighting-up animation, looping.
  void Blink();

  bool IsLit() const { return _lit && _lit->ActiveSelf(); }
  bool IsBlinking() const;
  // Lit, lighting up or blinking.
  bool IsOn() const { return IsLit() || (_lighting && _lighting->ActiveSelf()); }

 private:
  common::SpriteAtlasAnimation* Animation() const;
};

}  // namespace roulette
