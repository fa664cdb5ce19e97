/*
 * Stores the theme as a service of the current world, so that worlds can differ in colours, with a
 * constant default as fallback.
 */
#include "ui/kit/Theme.h"

#include "engine/World.h"

namespace common {

namespace {
struct WorldTheme {
  Theme theme;
};
const Theme kDefault{};
}  // namespace

const Theme& Theme::Current() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->Service<WorldTheme>().theme : kDefault;
}

void Theme::Set(const Theme& theme) {
  // Without a current world the theme is dropped.
  if (engine::World* world = engine::World::CurrentOrNull())
    world->Service<WorldTheme>().theme = theme;
}

}  // namespace common
