#pragma once
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"

namespace martial {

// The puppet drawn in code until the content pack brings its own: a round body with the
// owner's icon in its middle, four limbs in limb-id order, each a visible bar (its mask) and
// a round hitter; every collider tagged "Actor".
struct MAR_PuppetTemplate {
  static constexpr const char* Name = "MAR_Puppet";
  static constexpr float BodyRadius = 0.5f;
  static constexpr float HitterRadius = 0.25f;

  // Registers the template under Name (once per process).
  static void Register();
  static engine::GameObject* Build(engine::GameObject* parent);
  // A white disc and a white square, in code, shared by every copy.
  static engine::render::SpritePtr Disc();
  static engine::render::SpritePtr Square();
};

}  // namespace martial
