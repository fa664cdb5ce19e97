/*
 * Turns a layout record into a placed stage piece and reads a placed piece back into a record.
 * Reset writes position, size, turn, scale and parameter onto whatever sprite and collider the
 * object has, and GetData collects the same values again. Size and scale stay separate in both
 * directions.
 */
#include "games/martial/world/MAR_StageObject.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/core/MAR_Util.h"

namespace martial {

// The kind is not taken from the record: objectId stays as the template set it. Hiding an
// invisible piece switches off its sprite alone, and its collider keeps working.
void MAR_StageObject::Reset(const MAR_StageObjectData& data, bool testMode) {
  engine::Vec2 p = data.Position();
  transform().SetPosition({p.x, p.y, 0});
  if (auto* sprite = GetComponent<engine::render::SpriteRenderer>()) {
    sprite->SetEnabled(testMode || !invisible);
    // A simple sprite keeps its own size and follows only the scale set below.
    if (sprite->drawMode != engine::render::SpriteRenderer::DrawMode::Simple)
      sprite->size = data.Size();
  }
  if (auto* box = GetComponent<engine::physics2d::BoxCollider2D>()) box->size = data.Size();
  if (auto* capsule = GetComponent<engine::physics2d::CapsuleCollider2D>())
    capsule->size = data.Size();
  transform().SetLocalEulerAngles({0, 0, static_cast<float>(data.rotation)});
  float s = data.Scale();
  transform().SetLocalScale({s, s, s});
  param = data.param;
}

// The size comes from the first source found: the drawn size of a resizable sprite, the image's
// own size, the box, then the capsule. An image 50 pixels wide at 100 pixels per unit gives 0.5,
// stored as 50.
MAR_StageObjectData MAR_StageObject::GetData() const {
  MAR_StageObjectData d;
  d.objectId = objectId;
  d.param = param;
  engine::Vec3 p = transform().Position();
  d.hX = MAR_Util::ToHInt(p.x);
  d.hY = MAR_Util::ToHInt(p.y);
  engine::Vec2 size;
  auto* sprite = GetComponent<engine::render::SpriteRenderer>();
  if (sprite && sprite->drawMode != engine::render::SpriteRenderer::DrawMode::Simple)
    size = sprite->size;
  else if (sprite && sprite->sprite)
    size = {sprite->sprite->rect.width / sprite->sprite->pixelsPerUnit,
            sprite->sprite->rect.height / sprite->sprite->pixelsPerUnit};
  else if (auto* box = GetComponent<engine::physics2d::BoxCollider2D>())
    size = box->size;
  else if (auto* capsule = GetComponent<engine::physics2d::CapsuleCollider2D>())
    size = capsule->size;
  d.hWidth = MAR_Util::ToHInt(size.x);
  d.hHeight = MAR_Util::ToHInt(size.y);
  float z = std::fmod(transform().LocalEulerAngles().z, 360.0f);
  // fmod keeps the sign, so a turn of -90 is stored as 270.
  if (z < 0) z += 360;
  d.rotation = static_cast<int>(std::nearbyint(z));  // ties to even
  d.hScale = MAR_Util::ToHInt(transform().LocalScale().x);
  return d;
}

}  // namespace martial
