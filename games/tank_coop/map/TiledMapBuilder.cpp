/*
 * Places an object for each tile whose id has a template and keeps a copy of the map, from which
 * later id lookups are answered. Templates, parent and tile size are read while building, so they
 * have to be set first.
 */
#include "games/tank_coop/map/TiledMapBuilder.h"

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"

namespace common {

void TiledMapBuilder::Build(const TiledMapData& map, int32_t offsetX, int32_t offsetY) {
  _mapData = map;
  engine::GameObject* parent = _tileParent ? _tileParent.Get() : gameObject();
  for (const TiledLayerData& layer : map.layers) {
    for (int32_t y = 0; y < layer.height; ++y) {
      for (int32_t x = 0; x < layer.width; ++x) {
        size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * layer.width;
        if (index >= layer.data.size()) continue;
        // Ids without a template draw nothing, but GetTileId still reports them.
        auto it = _templates.find(layer.data[index]);
        if (it == _templates.end()) continue;
        engine::GameObject* tile = AssetManager::InstantiateByName(it->second, parent);
        if (!tile) continue;
        // Rows run toward negative z: with tile size 2 and no offset, column 3 of row 2 lands at
        // (6, 0, -4).
        tile->transform().SetPosition({_tileSize * static_cast<float>(offsetX + x), 0,
                                       _tileSize * static_cast<float>(-offsetY - y)});
        tile->transform().SetLocalEulerAngles({0, 0, 0});
      }
    }
  }
}

// Cells count from the map's own corner, without the offset given to Build.
int32_t TiledMapBuilder::GetTileId(int32_t x, int32_t y, int32_t layerIndex) const {
  if (!_mapData || layerIndex < 0 || layerIndex >= static_cast<int32_t>(_mapData->layers.size()))
    return 0;
  const TiledLayerData& layer = _mapData->layers[static_cast<size_t>(layerIndex)];
  if (x < 0 || y < 0 || x >= layer.width || y >= layer.height) return 0;
  size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * layer.width;
  return index < layer.data.size() ? layer.data[index] : 0;
}

}  // namespace common
