/*
 * Converts between world points, camera space and target pixels for both projections. Each
 * conversion starts from PixelSize, so the same camera gives different pixels when its target
 * changes. The perspective path goes through the camera matrix and the tangent of half the field
 * of view; the orthographic path scales offsets from the camera's position and takes no account of
 * its rotation.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine::render {

Vec2 Camera::PixelSize() const {
  if (targetTexture)
    return {static_cast<float>(targetTexture->Width()),
            static_cast<float>(targetTexture->Height())};
  const auto& s = gameObject()->world().Service<ScreenState>();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::Aspect() const {
  Vec2 px = PixelSize();
  // A target without height counts as square, which avoids a division by zero.
  return px.y > 0 ? px.x / px.y : 1;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = gameObject()->transform();
  return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

float Camera::ViewDepth(Vec3 world) const {
  // Measured along world z, matching the orthographic conversions below.
  if (orthographic) return world.z - gameObject()->transform().Position().z;
  return WorldToCameraMatrix().MultiplyPoint(world).z;
}

Vec2 Camera::CameraToScreenPoint(Vec3 v) const {
  Vec2 px = PixelSize();
  float tanHalf = std::tan(fieldOfView * kDeg2Rad / 2);
  float aspect = px.y > 0 ? px.x / px.y : 1;
  // Keeps the division finite for points in the camera's plane; a larger negative z passes
  // through.
  float z = std::fabs(v.z) > 1e-9f ? v.z : 1e-9f;
  // nx and ny run from -1 to 1 across the view. With a 60 degree field, 1080 pixels of height and
  // v = (0, 1, 10), ny is 1 / (10 * 0.577) = 0.173 and y is about 633.
  float nx = v.x / (z * tanHalf * aspect), ny = v.y / (z * tanHalf);
  return {(nx + 1) * px.x / 2, (ny + 1) * px.y / 2};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Transform& t = gameObject()->transform();
  // The two methods call each other only in opposite projections, so this cannot recurse
  // endlessly.
  if (orthographic) return Ray{ScreenToWorldPoint(screen), t.Forward()};
  Vec2 px = PixelSize();
  float tanHalf = std::tan(fieldOfView * kDeg2Rad / 2);
  float aspect = px.y > 0 ? px.x / px.y : 1;
  float nx = px.x > 0 ? screen.x / px.x * 2 - 1 : 0, ny = px.y > 0 ? screen.y / px.y * 2 - 1 : 0;
  // The inverse of CameraToScreenPoint at depth 1, turned into world axes below.
  Vec3 dir{nx * tanHalf * aspect, ny * tanHalf, 1};
  return Ray{t.Position(), (t.Rotation() * dir).Normalized()};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  if (!orthographic) return CameraToScreenPoint(WorldToCameraMatrix().MultiplyPoint(world));
  Vec2 px = PixelSize();
  // With orthographicSize 5 and 1000 pixels of height a pixel is 0.01 units, so a point 1 unit to
  // the right lands 100 pixels right of the centre.
  float unitsPerPixel = px.y > 0 ? 2 * orthographicSize / px.y : 1;
  Vec3 rel = world - gameObject()->transform().Position();
  return {px.x / 2 + rel.x / unitsPerPixel, px.y / 2 + rel.y / unitsPerPixel};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  if (!orthographic) {
    Ray r = ScreenPointToRay(screen);
    float along = Vec3::Dot(r.direction, gameObject()->transform().Forward());
    // The near distance is measured along the view axis, so a slanted ray has to go further: with
    // near 0.3 and along 0.5 it travels 0.6.
    return r.GetPoint(along > 1e-6f ? nearClipPlane / along : nearClipPlane);
  }
  Vec2 px = PixelSize();
  float unitsPerPixel = px.y > 0 ? 2 * orthographicSize / px.y : 1;
  Vec3 c = gameObject()->transform().Position();
  return {c.x + (screen.x - px.x / 2) * unitsPerPixel, c.y + (screen.y - px.y / 2) * unitsPerPixel,
          c.z};
}

}  // namespace engine::render
