#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine::scene3d {

// The scene's one directional light: it shines along its node's +z. Lit materials take
// ambient + colour x intensity x the facing of each face.
class Light : public Behaviour {
 public:
  Color color = Color::White();
  float intensity = 1;
};

// Per-world lighting settings.
struct Lighting {
  Color ambient{0.4f, 0.4f, 0.4f, 1};
};

}  // namespace engine::scene3d
