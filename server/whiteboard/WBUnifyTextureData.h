#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"
#include "frame/data/JsonRecord.h"

namespace whiteboard {

// The snapshot codec: a board as {"width":W, "height":H,"data":"<Base64 PNG>"}. Colour arrays
// run row by row from the picture's bottom row, as the board's buffer holds them.
class WBUnifyTextureData {
 public:
  struct DataCore {
    int32_t width = 0;
    int32_t height = 0;
    std::string data;
  };
  const std::string& ToJson(const engine::render::Texture& texture);
  const std::string& ToJson(int width, int height, const std::vector<uint8_t>& png);
  // False (and nothing encoded) when the colours do not fill width x height.
  bool ToJson(int width, int height, const std::vector<engine::Color>& colours);
  // The text of the last ToJson; empty before the first.
  const std::string& GetString() const { return _text; }

  // The pixels of a snapshot text, at the size its PNG carries; nothing for an empty text, a
  // malformed record, bad Base64 or a picture that does not decode.
  const std::vector<engine::Color>* FromJson(std::string_view text);
  const std::vector<engine::Color>& GetPixels() const { return _pixels; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  // The board's colours (bottom row first) as a point-filtered picture; none when they do not
  // fill width x height.
  static engine::render::TexturePtr ToTexture(int width, int height,
                                              const std::vector<engine::Color>& colours);

 private:
  std::string _text;
  std::vector<engine::Color> _pixels;
  int _width = 0;
  int _height = 0;
};

KESTRONA_JSON_RECORD(WBUnifyTextureData::DataCore, width, height, data)

// A compaction request: the last event id that the snapshot replaces, and the snapshot.
struct WBUnifyInData {
  int32_t id = 0;
  WBUnifyTextureData textureData;
};

}  // namespace whiteboard
