/*
 * Sets a zone marker's mask, pattern and placement from its record, then scrolls the pattern down
 * each frame. The pattern gets 2 units of extra height, which its travel between 1 and -1 uses up.
 */
#include "games/martial/objects/MAR_WarpZone.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace martial {

void MAR_WarpZone::Reset(const MAR_StageObjectData& data, bool) {
  engine::Vec2 size = data.Size();
  // A respawn area's marker stands out a little on every side; a warp's reaches above and below.
  engine::Vec2 margin = data.objectId == Respawn ? engine::Vec2{3, 3} : engine::Vec2{0, 4};
  if (mask) mask->transform().SetLocalScale({size.x + margin.x, size.y + margin.y, 1});
  if (pattern) {
    pattern->size = {size.x + margin.x, size.y + margin.y + 2};
    pattern->transform().SetLocalPosition({0, 1, 0});
  }
  engine::Vec2 p = data.Position();
  transform().SetPosition({p.x, p.y, 0});
  transform().SetLocalEulerAngles({0, 0, static_cast<float>(data.rotation)});
  float s = data.Scale();
  transform().SetLocalScale({s, s, s});
  gameObject()->SetActive(true);
}

void MAR_WarpZone::Update() {
  if (!pattern) return;
  engine::Transform& t = pattern->transform();
  engine::Vec3 p = t.LocalPosition();
  p.y -= ScrollSpeed * static_cast<float>(engine::Time::deltaTime());
  // Adding 2 rather than setting 1 keeps the overshoot, so -1.01 becomes 0.99 and the speed stays
  // even. The jump is unseen if the stripes repeat within those 2 units.
  if (p.y <= -1) p.y += 2;
  t.SetLocalPosition(p);
}

}  // namespace martial
