#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/physics2d/IContactHandler2D.h"

namespace engine::physics2d {
class Collider2D;
}

namespace martial {

class MAR_Puppet;
class MAR_StageObject;

// A limb's hitter: armed by a shot with its power, which drains at PowerDecreaseSpeed. While
// armed, what it touches is hit once per stage object; the puppet's owner decides the effect.
class MAR_PuppetHandFoot : public engine::Behaviour, public engine::physics2d::IContactHandler2D {
 public:
  static constexpr float PowerDecreaseSpeed = 300;

  void Init(MAR_Puppet* puppet, uint8_t team);
  void Shoot(int shootAngle, float power);
  float Power() const { return _power; }
  int ShootAngle() const { return _shootAngle; }

  void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::physics2d::Collision2D& collision) override;

 protected:
  void Update() override;

 private:
  void CollisionAction(const engine::physics2d::Collision2D& collision);
  void ClearLists();

  // A contact is the pair of colliders; stage objects already struck (none for colliders
  // without one share one entry).
  std::vector<std::pair<const void*, const void*>> collisionList;
  std::vector<const MAR_StageObject*> stageObjectList;
  engine::Ref<MAR_Puppet> _puppet;
  int _shootAngle = 0;
  float _power = 0;
};

}  // namespace martial
