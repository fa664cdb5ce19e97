#include "games/martial/world/MAR_MatchController.h"

#include "engine/World.h"

namespace martial {
namespace {
// One controller per world: several clients share a process in tests.
struct ControllerSlot {
  MAR_MatchController* controller = nullptr;
};
}  // namespace

MAR_MatchController::~MAR_MatchController() {
  if (Instance() == this) SetInstance(nullptr);
}

MAR_MatchController* MAR_MatchController::Instance() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? w->Service<ControllerSlot>().controller : nullptr;
}

void MAR_MatchController::SetInstance(MAR_MatchController* controller) {
  if (engine::World* w = engine::World::CurrentOrNull())
    w->Service<ControllerSlot>().controller = controller;
}

}  // namespace martial
