#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace zorbek {

// The barrel game's 3D templates, drawn in code: the barrel (16 holes in two rings of 8, with
// its sword anchors, caps and figure anchor), the hole marker, the sword, the figure, the
// debug marker and the particle bursts. Repeated calls change nothing.
struct ZBKPrefabs {
  static constexpr const char* Barrel = "ZBKBarrel";
  static constexpr const char* HoleSelected = "ZBKHoleSelected";
  static constexpr const char* Sword = "ZBKSword";
  static constexpr const char* Pirate = "ZBKPirate";
  static constexpr const char* DebugMarker = "ZBKDebugMarker";
  static constexpr const char* Explosion = "ZBKExplosion";
  static constexpr const char* Firework1 = "ZBKFirework1";

  static constexpr int32_t ModelHoles = 16;
  static constexpr int32_t HolesPerRing = 8;

  static constexpr engine::Color Wood{0.55f, 0.33f, 0.15f, 1};
  static constexpr engine::Color CapWood{0.78f, 0.55f, 0.3f, 1};
  static constexpr engine::Color Steel{0.8f, 0.84f, 0.9f, 1};
  static constexpr engine::Color Marker{1.0f, 0.9f, 0.1f, 1};
  static constexpr engine::Color Figure{0.9f, 0.15f, 0.2f, 1};
  // Grip colours by sword id (1 is the first).
  static constexpr engine::Color Grips[4] = {{0.2f, 0.45f, 0.95f, 1},
                                             {0.95f, 0.3f, 0.6f, 1},
                                             {0.2f, 0.8f, 0.35f, 1},
                                             {0.6f, 0.3f, 0.9f, 1}};

  static void Register();

  // Where model hole `internalID` sits in the barrel's turning root: its centre on the wall
  // and its yaw (its outside faces the root's -z turned by the yaw).
  static engine::Vec3 HolePosition(int32_t internalID);
  static float HoleYaw(int32_t internalID);
  // Distances of the sword anchors from the wall, outwards.
  static constexpr float SwordStartOut = 1.5f;
  static constexpr float SwordEndOut = 0.03f;
};

}  // namespace zorbek
