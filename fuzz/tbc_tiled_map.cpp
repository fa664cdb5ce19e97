// Map-editor JSON maps for the tank field: the loader, then every cell lookup of what it took.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "games/tank_coop/map/TiledLoader.h"
#include "games/tank_coop/map/TiledMapBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEnabled(false), true);
  (void)quiet;
  std::string error;
  auto map = common::TiledLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                        error);
  if (!map) return 0;
  engine::ManualClock clock;
  engine::World world(clock, "fuzz");
  engine::World::Scope scope(world);
  auto* builder = engine::GameObject::Create("Field")->AddComponent<common::TiledMapBuilder>();
  builder->Build(*map);  // no templates: nothing is created, but every layer is walked
  for (int32_t layer = -1; layer <= static_cast<int32_t>(map->layers.size()); ++layer)
    for (int32_t y = -1; y <= map->height; ++y)
      for (int32_t x = -1; x <= map->width; ++x) (void)builder->GetTileId(x, y, layer);
  return 0;
}
