/*
 * Turns raw content assets into text, fonts, sounds and pictures. Each decoder first checks the
 * entry's type and answers null on a mismatch, which lets the loaders try every asset of a label
 * and keep just those that fit. Sprites build on the texture decoder.
 */
#include "frame/content/ContentAssets.h"

#include <vector>

#include "engine/Json.h"

std::shared_ptr<TextAsset> TextAsset::FromContent(const platform::ContentAsset& asset) {
  if (asset.entry.type != platform::ContentAssetType::Data) return nullptr;
  return std::make_shared<TextAsset>(TextAsset{asset.entry.name, asset.bytes});
}

std::shared_ptr<FontAsset> FontAsset::FromContent(const platform::ContentAsset& asset) {
  if (asset.entry.type != platform::ContentAssetType::Font) return nullptr;
  auto desc = engine::json::ParseObject(asset.bytes);
  // The asset's bytes are a JSON descriptor, not the face itself; without a "file" there is
  // nothing to register, so it counts as no font.
  std::string file = engine::json::GetString(desc, "file");
  if (file.empty()) return nullptr;
  auto font = std::make_shared<FontAsset>();
  font->name = asset.entry.name;
  font->source = {std::move(file), engine::json::GetString(desc, "family")};
  // Decoding has this side effect each time, so loading the same font again registers its name
  // again.
  engine::text::FontRegistry::Instance().Register(font->name, font->source);
  return font;
}

std::shared_ptr<engine::audio::AudioClip> AssetDecode<engine::audio::AudioClip>::From(
    const platform::ContentAsset& asset) {
  if (asset.entry.type != platform::ContentAssetType::Sound) return nullptr;
  std::vector<uint8_t> bytes(asset.bytes.begin(), asset.bytes.end());
  return engine::audio::AudioClip::FromBytes(bytes, asset.entry.name);
}

std::shared_ptr<engine::render::Texture> AssetDecode<engine::render::Texture>::From(
    const platform::ContentAsset& asset) {
  if (asset.entry.type != platform::ContentAssetType::Picture) return nullptr;
  std::vector<uint8_t> bytes(asset.bytes.begin(), asset.bytes.end());
  return engine::render::Texture::DecodeImage(bytes);
}

std::shared_ptr<engine::render::Sprite> AssetDecode<engine::render::Sprite>::From(
    const platform::ContentAsset& asset) {
  // The type check happens in the texture decoder, so an asset that is no picture gives null here
  // as well.
  auto texture = AssetDecode<engine::render::Texture>::From(asset);
  if (!texture) return nullptr;
  return engine::render::Sprite::FromTexture(std::move(texture), asset.entry.name);
}
