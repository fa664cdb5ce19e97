/*
 * Keeps an optional matching mode for the current world and passes it to the application data
 * manager when Apply is called.
 */
#include "devtools/tools/StandAloneMatchingMode.h"

#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"

namespace devtools {

namespace {
struct ModeState {
  std::optional<common::Constants::MatchingMode> mode;
};
// The state is a service of the current world, not a global, so worlds do not share a mode.
ModeState& State() { return engine::World::Current().Service<ModeState>(); }
}  // namespace

void StandAloneMatchingMode::Set(std::optional<common::Constants::MatchingMode> mode) {
  State().mode = mode;
}

std::optional<common::Constants::MatchingMode> StandAloneMatchingMode::Get() {
  return State().mode;
}

void StandAloneMatchingMode::Apply() {
  auto mode = Get();
  auto* app = common::ApplicationDataManager::Instance();
  if (mode && app) app->SetMatchingMode(*mode);
}

}  // namespace devtools
