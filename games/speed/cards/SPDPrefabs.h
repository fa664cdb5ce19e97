#pragma once
#include "engine/GameObject.h"

namespace speed {

// Speed's templates, built in code: the card, the four-seat hands, the 2, 3 and 4 pile layouts
// with their "FieldArea" triggers.
class SPDPrefabs {
 public:
  static constexpr const char* CardViewTemplate = "SPDCardView";
  // Registers every template (idempotent).
  static void Register();
  static engine::GameObject* BuildCardView(engine::GameObject* parent);
  static engine::GameObject* BuildPlayerCardViewController(engine::GameObject* parent);
  static engine::GameObject* BuildFieldCardViewController(engine::GameObject* parent);
  static engine::GameObject* BuildFieldCardView(engine::GameObject* parent, int piles);
};

}  // namespace speed
