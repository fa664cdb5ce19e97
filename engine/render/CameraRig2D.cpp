/*
 * Eases a camera's position and zoom towards the framing of a target group and adds a fading
 * shake. LateUpdate runs Frame, which moves _base and the orthographic size, then places the
 * transform at _base plus the shake. Keeping the two apart stops the shake from building up in the
 * followed position.
 */
#include "engine/render/CameraRig2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTargetGroup.h"

namespace engine::render {

void CameraRig2D::GenerateImpulse(Vec3, Vec3 velocity) {
  // Replaces an impulse still running and restarts its clock; shakes do not add up.
  _impulse = velocity;
  _impulseAge = 0;
}

// A factor of 1 puts both Lerps on their targets; the new position reaches the transform in
// LateUpdate.
void CameraRig2D::Snap() { Frame(1); }

void CameraRig2D::LateUpdate() {
  auto dt = static_cast<float>(Time::deltaTime());
  // With damping 6 and a frame of 0.016 s, 9.6% of the way is covered; the clamp stops a long
  // frame from overshooting.
  Frame(std::clamp(damping * dt, 0.0f, 1.0f));
  _impulseAge += dt;
  _shake = {};
  if (_impulseAge < impulseDuration) {
    // Halfway through the duration the swing has half its strength, and it reaches zero at the end
    // without a jump.
    float fade = 1 - _impulseAge / impulseDuration;
    float swing = std::sin(_impulseAge * 60.0f);
    _shake = Vec2{_impulse.x, _impulse.y} * (impulseScale * fade * swing);
  }
  transform().SetPosition({_base.x + _shake.x, _base.y + _shake.y, _base.z});
}

void CameraRig2D::Frame(float k) {
  // The transform is read once; afterwards _base decides the position, and its z stays as first
  // found.
  if (!_hasBase) {
    _base = transform().Position();
    _hasBase = true;
  }
  Vec2 centre;
  Rect box;
  // With nobody to frame, position and zoom hold where they are.
  if (!group || !group->Bounds(centre, box)) return;
  _base.x = Lerp(_base.x, centre.x, k);
  _base.y = Lerp(_base.y, centre.y, k);
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1;
  // Half the height that holds the box around the centre, on both axes.
  float halfW = std::max(std::abs(box.xMax() - centre.x), std::abs(centre.x - box.xMin()));
  float halfH = std::max(std::abs(box.yMax() - centre.y), std::abs(centre.y - box.yMin()));
  // Half a width of 12 at aspect 1.5 needs a size of 8, which wins over a half height of 4. At
  // maxOrthographicSize members may fall outside the view.
  float size = std::clamp(std::max(halfH, aspect > 0 ? halfW / aspect : halfW), minOrthographicSize,
                          maxOrthographicSize);
  camera->orthographicSize = Lerp(camera->orthographicSize, size, k);
}

}  // namespace engine::render
