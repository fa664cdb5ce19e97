/*
 * Makes sprite atlases from data assets that merely name a builder. Builders are registered by
 * name in one process-wide map, and must be there before an atlas that names them is decoded.
 */
#include "frame/content/SpriteAtlasAsset.h"

#include <map>

#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/content/ContentOperation.h"

namespace {

std::map<std::string, SpriteAtlasRegistry::Builder, std::less<>>& Builders() {
  // A local static is built on first use, so registering during static initialisation works in any
  // order.
  static std::map<std::string, SpriteAtlasRegistry::Builder, std::less<>> builders;
  return builders;
}

}  // namespace

void SpriteAtlasRegistry::Register(const std::string& name, Builder builder) {
  // Registering a name again replaces its builder.
  Builders()[name] = std::move(builder);
}

bool SpriteAtlasRegistry::Has(std::string_view name) {
  return Builders().find(name) != Builders().end();
}

std::shared_ptr<SpriteAtlasAsset> SpriteAtlasAsset::FromContent(
    const platform::ContentAsset& asset) {
  if (asset.entry.type != platform::ContentAssetType::Data) return nullptr;
  std::string builder = engine::json::GetString(engine::json::ParseObject(asset.bytes), "builder");
  // Data without a "builder" is simply no atlas and gives null quietly; a named but unknown
  // builder is logged as an error below.
  if (builder.empty()) return nullptr;
  auto it = Builders().find(builder);
  if (it == Builders().end() || !it->second) {
    engine::Log::Error("Sprite atlas " + asset.entry.name + ": no builder " + builder);
    return nullptr;
  }
  auto atlas = it->second();
  if (!atlas) return nullptr;
  auto out = std::make_shared<SpriteAtlasAsset>();
  out->name = asset.entry.name;
  out->atlas = std::move(atlas);
  return out;
}
