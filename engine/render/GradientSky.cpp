/*
 * Draws a vertical colour blend over the full target through the cameras' background event. The
 * handler is connected in Awake and stays so while the component is disabled, testing its state
 * and layer on each call.
 */
#include "engine/render/GradientSky.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPasses.h"
#include "engine/render/DrawList.h"

namespace engine::render {

void GradientSky::Awake() {
  _pass = world().Service<CameraPasses>().backgrounds.Connect(
      [this](const Camera& camera, Vec2 size, DrawList& out) {
        // Layer 5 tests mask bit 32; & 31 keeps the shift within an int.
        if (!IsActiveAndEnabled() || (camera.cullingMask & (1 << (gameObject()->Layer & 31))) == 0)
          return;
        Vertex v[4] = {{{0, 0}, {0, 1}, bottomColor},
                       {{0, size.y}, {0, 0}, topColor},
                       {{size.x, size.y}, {1, 0}, topColor},
                       {{size.x, 0}, {1, 1}, bottomColor}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        out.AddTriangles(nullptr, v, 4, indices, 6);
      });
}

// The handler captures this, so it must not outlive the component.
void GradientSky::OnDestroy() { _pass.Disconnect(); }

}  // namespace engine::render
