#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/FontRegistry.h"
#include "frame/content/AssetObject.h"

// A data asset's text (tables, layouts).
struct TextAsset {
  std::string name;
  std::string text;
  static std::shared_ptr<TextAsset> FromContent(const platform::ContentAsset& asset);
};

// A font asset: the descriptor of a face on this machine ({"file", "family"}), registered with
// the engine's font registry under its name when it loads.
struct FontAsset {
  std::string name;
  engine::text::FontSource source;
  static std::shared_ptr<FontAsset> FromContent(const platform::ContentAsset& asset);
};

// Sounds load as clips (WAV or OGG) named after their asset.
template <>
struct AssetDecode<engine::audio::AudioClip> {
  static std::shared_ptr<engine::audio::AudioClip> From(const platform::ContentAsset& asset);
};

// Pictures load as textures, or as a sprite covering the whole texture.
template <>
struct AssetDecode<engine::render::Texture> {
  static std::shared_ptr<engine::render::Texture> From(const platform::ContentAsset& asset);
};
template <>
struct AssetDecode<engine::render::Sprite> {
  static std::shared_ptr<engine::render::Sprite> From(const platform::ContentAsset& asset);
};
