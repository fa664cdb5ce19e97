#include "engine/render/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine::render {

void SpriteRenderer::Emit(const Camera& camera, DrawList& out) const {
  if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0 || color.a <= 0) return;
  const Sprite& s = *sprite;
  const Texture& tex = *s.texture;
  Vec2 size = s.rect.size() / s.pixelsPerUnit;
  Vec2 origin = Vec2::Scale(s.pivot, size);
  // Corners in local units: bottom-left, top-left, top-right, bottom-right.
  Vec2 local[4] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
  Mat4 m = transform().LocalToWorld();
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 world = m.MultiplyPoint(Vec3(local[i] - origin));
    corners[i] = camera.WorldToScreenPoint(world);
  }
  float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());
  Rect uv{s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
  if (flipX) uv = Rect{uv.xMax(), uv.y, -uv.width, uv.height};
  if (flipY) uv = Rect{uv.x, uv.yMax(), uv.width, -uv.height};
  out.AddQuad(&tex, corners, uv, color);
}

}  // namespace engine::render
