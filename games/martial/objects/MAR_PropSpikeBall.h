#pragma once
#include <vector>

#include "engine/Object.h"
#include "games/martial/objects/MAR_Prop.h"

namespace engine::physics2d {
class Collider2D;
}

namespace martial {

class MAR_Puppet;

// A spike ball: it hurts and pulls in every puppet whose solid contact begins, once until that
// puppet leaves its trigger; a puppet part that reaches the trigger passes through the ball.
// Hitters push it like any prop, but it never takes a charge.
class MAR_PropSpikeBall : public MAR_Prop {
 public:
  engine::Ref<engine::physics2d::Collider2D> physicCollider2D;
  std::vector<engine::Ref<MAR_Puppet>> puppetList;

  void ResetExec(uint8_t) override {}
  void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;
  void OnTriggerExit2D(engine::physics2d::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;

 protected:
  void Awake() override;

 private:
  bool IsListed(const MAR_Puppet* puppet) const;
};

}  // namespace martial
