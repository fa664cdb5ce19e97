#include "engine/render/Camera.h"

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
  return px.y > 0 ? px.x / px.y : 1;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 px = PixelSize();
  float unitsPerPixel = px.y > 0 ? 2 * orthographicSize / px.y : 1;
  Vec3 rel = world - gameObject()->transform().Position();
  return {px.x / 2 + rel.x / unitsPerPixel, px.y / 2 + rel.y / unitsPerPixel};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 px = PixelSize();
  float unitsPerPixel = px.y > 0 ? 2 * orthographicSize / px.y : 1;
  Vec3 c = gameObject()->transform().Position();
  return {c.x + (screen.x - px.x / 2) * unitsPerPixel, c.y + (screen.y - px.y / 2) * unitsPerPixel,
          c.z};
}

}  // namespace engine::render
