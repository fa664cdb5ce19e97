#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/tank_coop/map/TiledMapData.h"

namespace engine {
class GameObject;
}

namespace common {

// Builds a map's tiles from templates by tile id and answers which tile lies at a cell.
class TiledMapBuilder : public SingletonMonoBehaviour<TiledMapBuilder> {
 public:
  // Tile id to the name of the template that draws it.
  using IntGameobjectDictionary = std::map<int32_t, std::string>;

  void SetTemplates(IntGameobjectDictionary templates) { _templates = std::move(templates); }
  void SetTileParent(engine::GameObject* parent) { _tileParent = parent; }
  void SetTileSize(float size) { _tileSize = size; }
  float TileSize() const { return _tileSize; }

  // Keeps the map and builds its layers in order, shifted by `offset` cells.
  void Build(const TiledMapData& map, int32_t offsetX = 0, int32_t offsetY = 0);
  // The id at a cell of a layer; 0 without a map, for a layer that does not exist or for a cell
  // outside the layer.
  int32_t GetTileId(int32_t x, int32_t y, int32_t layerIndex) const;
  const std::optional<TiledMapData>& MapData() const { return _mapData; }

 private:
  IntGameobjectDictionary _templates;
  engine::Ref<engine::GameObject> _tileParent;
  float _tileSize = 2;
  std::optional<TiledMapData> _mapData;
};

}  // namespace common
