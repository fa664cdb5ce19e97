#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace martial {

// The templates of the world's objects, drawn in code: the props, the items, the stage pieces,
// the explosion, the pop label and the particles, registered under their content names.
struct MAR_ObjectTemplates {
  static constexpr const char* PropBox = "MAR_PropBox";
  static constexpr const char* PropBarrel = "MAR_PropBarrel";
  static constexpr const char* PropBomb = "MAR_PropBomb";
  static constexpr const char* PropSpikeBall = "MAR_PropSpikeBall";
  static constexpr const char* ItemStar = "MAR_ItemStar";
  static constexpr const char* ItemStarL = "MAR_ItemStarL";
  static constexpr const char* ItemClock = "MAR_ItemClock";
  static constexpr const char* PopLabel = "MAR_PopLabel";
  static constexpr const char* Spike = "MAR_Spike";
  static constexpr const char* WarpZone = "MAR_WarpZone";

  // Masses and radii the physics and the tests share.
  static constexpr float BoxMass = 1.5f;
  static constexpr float BarrelMass = 1.2f;
  static constexpr float BombMass = 1;
  static constexpr float SpikeBallMass = 2;
  static constexpr float ItemMass = 0.3f;
  static constexpr float BombRadius = 0.5f;
  static constexpr float SpikeBallRadius = 0.6f;
  // A puppet part must sink this deep into the ball to pass through it.
  static constexpr float SpikeBallTriggerRadius = 0.45f;
  static constexpr float ItemRadius = 0.4f;
  static constexpr float BlastRadius = 2.5f;

  // Registers every template (once per process; later calls change nothing).
  static void Register();
  // The particle templates by particle id, id 0 (none) empty.
  static std::vector<std::string> ParticlePrefabList();

  static engine::GameObject* BuildProp(engine::GameObject* parent, int objectId);
  static engine::GameObject* BuildItem(engine::GameObject* parent, int objectId);
  static engine::GameObject* BuildParticle(engine::GameObject* parent, int particleId);
  static engine::GameObject* BuildPopLabel(engine::GameObject* parent);
  static engine::GameObject* BuildSpike(engine::GameObject* parent);
  static engine::GameObject* BuildWarpZone(engine::GameObject* parent);
};

}  // namespace martial
