#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace common {

// One tile layer of a map-editor JSON map: ids row by row, column x of row y at x + y * width.
struct TiledLayerData {
  int32_t id = 0;
  std::vector<int32_t> data;
  int32_t height = 0;
  int32_t width = 0;
  std::string name;
  std::string type;
  int32_t opacity = 1;
  bool visible = true;
  int32_t x = 0;
  int32_t y = 0;
};

// The map file's top level, with its tile layers in file order.
struct TiledMapData {
  int32_t compressionlevel = -1;
  int32_t height = 0;
  int32_t width = 0;
  bool infinite = false;
  int32_t nextlayerid = 0;
  std::string orientation;
  std::string renderorder;
  std::string tiledversion;
  std::string version;
  int32_t tileheight = 0;
  int32_t tilewidth = 0;
  std::string type;
  std::vector<TiledLayerData> layers;
};

}  // namespace common
