#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine::render {

enum class FilterMode { Point, Bilinear };

// An RGBA32 picture in memory. Row 0 is the TOP row; GetPixel/SetPixel use (x, y) with y = 0 at
// the top. Apply() marks the pixels changed so that renderers upload them again.
class Texture {
 public:
  Texture(int width, int height, Color fill = Color::Clear());
  // A new texture (its own id) with this one's size, filter and pixels.
  std::shared_ptr<Texture> Clone() const;
  int Width() const { return _width; }
  int Height() const { return _height; }
  Color GetPixel(int x, int y) const;  // outside the picture: clear
  void SetPixel(int x, int y, Color c);
  uint32_t GetPixel32(int x, int y) const;  // 0xRRGGBBAA
  void SetPixel32(int x, int y, uint32_t rgba);
  void Fill(Color c);
  std::vector<uint8_t>& Pixels() { return _pixels; }  // RGBA bytes, top row first
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  void Apply() { ++_version; }
  uint64_t Version() const { return _version; }
  uint64_t Id() const { return _id; }
  FilterMode Filter() const { return _filter; }
  void SetFilter(FilterMode f) { _filter = f; }

  // Codecs (SDL_image). Decoding never throws; a bad picture gives nullptr.
  static std::shared_ptr<Texture> DecodeImage(const std::vector<uint8_t>& bytes);
  static std::shared_ptr<Texture> LoadFile(const std::string& path);
  std::vector<uint8_t> EncodePNG() const;
  std::vector<uint8_t> EncodeJPG(int quality = 90) const;
  bool SavePNG(const std::string& path) const;

 private:
  int _width, _height;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 1;
  uint64_t _id;
  FilterMode _filter = FilterMode::Bilinear;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine::render
