/*
 * Packs a board picture into JSON text around a Base64 PNG, and unpacks such text into colours.
 * Encoding goes from colours to a texture to PNG bytes and leaves its text in _text; decoding
 * fills _pixels and the size. Callers get references or pointers to these members, so a later call
 * on the same object can change what they see.
 */
#include "server/whiteboard/WBUnifyTextureData.h"

#include <cmath>

#include "engine/Base64.h"
#include "engine/Json.h"
#include "engine/PngHeader.h"
#include "engine/render/ColourRaster.h"

namespace whiteboard {

const std::string& WBUnifyTextureData::ToJson(const engine::render::Texture& texture) {
  return ToJson(texture.Width(), texture.Height(), texture.EncodePNG());
}

const std::string& WBUnifyTextureData::ToJson(int width, int height,
                                              const std::vector<uint8_t>& png) {
  // Base64 uses no character that JSON must escape, so the text can be joined by hand.
  _text = "{\"width\":" + std::to_string(width) + ", \"height\":" + std::to_string(height) +
          ",\"data\":\"" + engine::base64::Encode(png) + "\"}";
  return _text;
}

bool WBUnifyTextureData::ToJson(int width, int height, const std::vector<engine::Color>& colours) {
  auto texture = ToTexture(width, height, colours);
  if (!texture) return false;
  ToJson(*texture);
  return true;
}

engine::render::TexturePtr WBUnifyTextureData::ToTexture(
    int width, int height, const std::vector<engine::Color>& colours) {
  // Signs are checked before the casts, since a negative size would become a huge size_t. A 2 x 3
  // picture needs exactly 6 colours.
  if (width <= 0 || height <= 0 ||
      colours.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;
  auto texture = std::make_shared<engine::render::Texture>(width, height);
  texture->SetFilter(engine::render::FilterMode::Point);
  engine::render::WriteColours(colours, width, height, *texture);
  return texture;
}

const std::vector<engine::Color>* WBUnifyTextureData::FromJson(std::string_view text) {
  if (text.empty()) return nullptr;
  auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_object()) return nullptr;
  DataCore core;
  from_json(*parsed, core);
  auto png = engine::base64::Decode(core.data);
  if (!png) return nullptr;
  // Snapshots are PNG only; the decoder refuses oversized pictures before it allocates.
  if (!engine::png::ReadSize(*png)) return nullptr;
  auto texture = engine::render::Texture::DecodeImage(*png);
  if (!texture) return nullptr;
  // Members are written only after every check has passed, so a refused text leaves the previous
  // pixels and size as they were.
  _pixels = engine::render::ReadColours(*texture);
  _width = texture->Width();
  _height = texture->Height();
  return &_pixels;
}

}  // namespace whiteboard
