/*
 * Reads a Tiled map in JSON form into TiledMapData. Load fetches the text and logs failures; Parse
 * checks the map's own fields, then passes each tile layer to ReadTileLayer, which returns a
 * complete layer or sets the error and returns nothing. One bad tile layer rejects the whole map,
 * so each layer in a returned map holds exactly its width times its height in ids.
 */
#include "games/tank_coop/map/TiledLoader.h"

#include <cstdint>

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/content/Resources.h"

namespace common {
namespace {

using Json = nlohmann::json;

// Members read when present with the expected kind; others keep their defaults.
void ReadInt(const Json& o, const char* key, int32_t& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_number_integer()) {
    // Read as 64 bits first, so that a value such as 3000000000 keeps the default instead of
    // wrapping to a negative number.
    int64_t v = it->get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
  }
}
void ReadText(const Json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}
void ReadBool(const Json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_boolean()) out = it->get<bool>();
}

bool SideOk(int32_t side) { return side > 0 && side <= TiledLoader::kMaxSide; }

// A tile layer, or the reason it cannot be one.
std::optional<TiledLayerData> ReadTileLayer(const Json& o, std::string& error) {
  TiledLayerData layer;
  ReadInt(o, "id", layer.id);
  ReadInt(o, "height", layer.height);
  ReadInt(o, "width", layer.width);
  ReadText(o, "name", layer.name);
  ReadText(o, "type", layer.type);
  ReadInt(o, "opacity", layer.opacity);
  ReadBool(o, "visible", layer.visible);
  ReadInt(o, "x", layer.x);
  ReadInt(o, "y", layer.y);
  const std::string where = "layer \"" + layer.name + "\": ";
  // The comma operator stores the message and then yields std::nullopt as the result; the other
  // one-line error returns work the same way.
  if (o.contains("chunks")) return error = where + "chunked data is not supported", std::nullopt;
  std::string encoding, compression;
  ReadText(o, "encoding", encoding);
  ReadText(o, "compression", compression);
  if (!compression.empty()) return error = where + "compressed data is not supported", std::nullopt;
  // A missing encoding reads as empty and is treated like csv; either way the data must be a JSON
  // array.
  if (!encoding.empty() && encoding != "csv")
    return error = where + encoding + " data is not supported", std::nullopt;
  // Must come before the sizes are multiplied: a negative side cast to size_t would become a huge
  // number.
  if (!SideOk(layer.width) || !SideOk(layer.height))
    return error = where + "width and height must be 1 to " + std::to_string(TiledLoader::kMaxSide),
           std::nullopt;
  auto data = o.find("data");
  if (data == o.end() || !data->is_array())
    return error = where + "data must be an array of tile ids", std::nullopt;
  const size_t cells = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
  // A layer 3 wide and 2 high needs exactly 6 ids; one more or one fewer is refused.
  if (data->size() != cells)
    return error = where + "data holds " + std::to_string(data->size()) + " ids, not " +
                   std::to_string(cells),
           std::nullopt;
  layer.data.reserve(cells);
  for (const Json& id : *data) {
    // The parser may hold a whole number as signed or unsigned, so both kinds pass if not
    // negative; -1 and 1.5 are refused.
    if (!id.is_number_unsigned() && !(id.is_number_integer() && id.get<int64_t>() >= 0))
      return error = where + "tile ids must be whole numbers from 0", std::nullopt;
    uint64_t raw = id.get<uint64_t>();
    // The limit is that of unsigned 32 bits because an id can carry flip flags in its high bits.
    // The mask clears them before the id is stored, so a flipped tile loads as the plain one.
    if (raw > UINT32_MAX) return error = where + "a tile id is out of range", std::nullopt;
    layer.data.push_back(
        static_cast<int32_t>(static_cast<uint32_t>(raw) & ~TiledLoader::kFlipMask));
  }
  return layer;
}

}  // namespace

std::optional<TiledMapData> TiledLoader::Parse(std::string_view text, std::string& error) {
  auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_object()) return error = "not a JSON object", std::nullopt;
  const Json& o = *parsed;
  TiledMapData map;
  ReadInt(o, "compressionlevel", map.compressionlevel);
  ReadInt(o, "height", map.height);
  ReadInt(o, "width", map.width);
  ReadBool(o, "infinite", map.infinite);
  ReadInt(o, "nextlayerid", map.nextlayerid);
  ReadText(o, "orientation", map.orientation);
  ReadText(o, "renderorder", map.renderorder);
  ReadText(o, "tiledversion", map.tiledversion);
  ReadText(o, "version", map.version);
  ReadInt(o, "tileheight", map.tileheight);
  ReadInt(o, "tilewidth", map.tilewidth);
  ReadText(o, "type", map.type);
  if (map.infinite) return error = "infinite maps are not supported", std::nullopt;
  if (!SideOk(map.width) || !SideOk(map.height))
    return error = "width and height must be 1 to " + std::to_string(kMaxSide), std::nullopt;
  // The array must exist but may be empty, or hold no tile layers; the map is then returned
  // without layers.
  auto layers = o.find("layers");
  if (layers == o.end() || !layers->is_array()) return error = "no layers", std::nullopt;
  for (const Json& l : *layers) {
    if (!l.is_object()) return error = "a layer is not an object", std::nullopt;
    std::string type;
    ReadText(l, "type", type);
    if (type != "tilelayer") continue;  // object layers, image layers and groups draw no tiles
    auto layer = ReadTileLayer(l, error);
    // ReadTileLayer has already set the error, with the layer's name in it.
    if (!layer) return std::nullopt;
    map.layers.push_back(std::move(*layer));
  }
  return map;
}

std::optional<TiledMapData> TiledLoader::Load(const std::string& path) {
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("Can't load tiled file. " + path);
    return std::nullopt;
  }
  std::string error;
  auto map = Parse(*text, error);
  // The path is added here because Parse sees only the text.
  if (!map) engine::Log::Error("Can't read tiled file. " + path + ": " + error);
  return map;
}

}  // namespace common
