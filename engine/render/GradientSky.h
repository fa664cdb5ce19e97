#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine::render {

// A two-colour sky behind the 2D world of every camera that shows its layer: the top colour
// at the top of the view, blending into the bottom colour at its foot.
class GradientSky : public Behaviour {
 public:
  Color topColor = Color::White();
  Color bottomColor = Color::White();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Connection _pass;
};

}  // namespace engine::render
