#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/world/MAR_ObjectBehavior.h"

namespace engine::render {
class SpriteRenderer;
}

namespace martial {

class MAR_Puppet;

// A star, big star or clock. Any client that sees a living puppet touch it sends a claim
// through the server to every client, and every client gives it to the first claim in the
// server's order. Held and spent items stay in the scene switched off and come back when
// dropped.
class MAR_Item : public MAR_ObjectBehavior {
 public:
  static constexpr int DropGainMin = 10;
  static constexpr int DropGainMax = 14;

  engine::Ref<engine::render::SpriteRenderer> glow;
  bool isAvailable = true;

  void OnInstantiated(platform::NetworkView& view) override;
  void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;

  void OnCollisionPuppet(engine::physics2d::Collider2D& other);
  void TryGetExec(uint8_t roleIdx);
  void ShowParticleGet();
  // The owner throws the item back into play from pos; the other clients switch it on.
  void Drop(int angle, engine::Vec2 pos) override;
  void DropExec(int angle, engine::Vec2 pos);

 protected:
  void Awake() override;

 private:
  void RegisterItemRpcs();

  bool _itemRpcs = false;
};

}  // namespace martial
