#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "games/tank_coop/map/TiledMapData.h"

namespace common {

// Reads map-editor JSON maps. Only finite maps with plain (uncompressed, unchunked) tile layers
// whose data holds exactly width x height numbers are taken; the editor's flip bits are masked
// off and layers of other kinds are skipped. Anything else gives no map and the reason.
class TiledLoader {
 public:
  static constexpr int32_t kMaxSide = 1024;
  // The editor's flip and rotation flags in the high bits of a tile id.
  static constexpr uint32_t kFlipMask = 0xF0000000u;

  // The text asset at `path` under the resources folder; none (logged) when it is missing or
  // is not such a map.
  static std::optional<TiledMapData> Load(const std::string& path);
  static std::optional<TiledMapData> Parse(std::string_view text, std::string& error);
};

}  // namespace common
