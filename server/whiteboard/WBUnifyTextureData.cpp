#include "server/whiteboard/WBUnifyTextureData.h"

#include <cmath>

#include "engine/Base64.h"
#include "engine/Json.h"
#include "engine/PngHeader.h"

namespace whiteboard {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(engine::Clamp01(v) * 255.0f)); }

}  // namespace

const std::string& WBUnifyTextureData::ToJson(const engine::render::Texture& texture) {
  return ToJson(texture.Width(), texture.Height(), texture.EncodePNG());
}

const std::string& WBUnifyTextureData::ToJson(int width, int height,
                                              const std::vector<uint8_t>& png) {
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
  if (width <= 0 || height <= 0 ||
      colours.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;
  auto texture = std::make_shared<engine::render::Texture>(width, height);
  texture->SetFilter(engine::render::FilterMode::Point);
  auto& bytes = texture->Pixels();
  for (int y = 0; y < height; ++y) {
    // Colour row 0 is the bottom; the texture's row 0 is its top.
    size_t out = static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
    size_t in = static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x, ++in, out += 4) {
      const engine::Color& c = colours[in];
      bytes[out] = ToByte(c.r);
      bytes[out + 1] = ToByte(c.g);
      bytes[out + 2] = ToByte(c.b);
      bytes[out + 3] = ToByte(c.a);
    }
  }
  texture->Apply();
  return texture;
}

std::vector<engine::Color> WBUnifyTextureData::ToColours(const engine::render::Texture& texture) {
  const int w = texture.Width(), h = texture.Height();
  std::vector<engine::Color> colours(static_cast<size_t>(w) * static_cast<size_t>(h));
  const auto& bytes = texture.Pixels();
  for (int y = 0; y < h; ++y) {
    size_t in = static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
    size_t out = static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x, ++out, in += 4)
      colours[out] =
          engine::Color::FromRGBA8(bytes[in], bytes[in + 1], bytes[in + 2], bytes[in + 3]);
  }
  return colours;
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
  _pixels = ToColours(*texture);
  _width = texture->Width();
  _height = texture->Height();
  return &_pixels;
}

}  // namespace whiteboard
