#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace devtools {

// Tries the effects: a downloaded particle burst placed in the 3D world, and the shared
// finish banner.
class VfxTest : public engine::Behaviour {
 public:
  static constexpr const char* kParticleAddress =
      "Particle-Ingredient/Scatter/Once-Play/Ingredient-Scatter(Once)-Star.prefab";
  // The builder the content's placeholder template names.
  static constexpr const char* kParticleBuilder = "Ingredient-Scatter(Once)-Star";
  static constexpr engine::Vec3 kPosition{0, 0, 50};

  void OnClickStart();
  void OnClickFinish();
  // The scene and the particle template's builder.
  static void Register();

 protected:
  void Start() override;
};

}  // namespace devtools
