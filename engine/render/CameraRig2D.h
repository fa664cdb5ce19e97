#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::render {

class Camera;
class CameraTargetGroup;

// Drives an orthographic camera on its object: it follows the weighted centre of a target
// group and zooms so that every member with its radius stays in view, easing towards both;
// impulses (a hit) shake it for a moment on top.
class CameraRig2D : public Behaviour {
 public:
  Ref<CameraTargetGroup> group;
  float minOrthographicSize = 5;
  float maxOrthographicSize = 30;
  float damping = 6;  // fraction of the remaining way per second
  float impulseDuration = 0.3f;
  float impulseScale = 0.05f;  // world units of shake per unit of impulse velocity

  // A shake from `position` with the impulse velocity; its size follows the velocity.
  void GenerateImpulse(Vec3 position, Vec3 velocity);
  // Jumps to the framing at once (a new round).
  void Snap();
  Vec2 ShakeOffset() const { return _shake; }

 protected:
  void LateUpdate() override;

 private:
  void Frame(float k);

  Vec3 _impulse;
  float _impulseAge = 1e9f;
  Vec2 _shake;
  Vec3 _base;
  bool _hasBase = false;
};

}  // namespace engine::render
