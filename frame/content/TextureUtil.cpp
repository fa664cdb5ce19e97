/*
 * Makes full and half-turned texture copies by working on the pixel arrays. Each path calls Apply
 * on the texture it produced, after the last pixel is in place.
 */
#include "frame/content/TextureUtil.h"

#include <algorithm>

#include "engine/Log.h"

using engine::render::Texture;
using engine::render::TexturePtr;

TexturePtr TextureUtil::Copy(const Texture& source) {
  auto copy = source.Clone();
  copy->Apply();
  return copy;
}

bool TextureUtil::Copy(const Texture& source, Texture& destination) {
  if (source.Width() != destination.Width() || source.Height() != destination.Height() ||
      source.Pixels().size() != destination.Pixels().size()) {
    engine::Log::Error("TextureUtil.Copy: textures of different sizes");
    return false;
  }
  destination.Pixels() = source.Pixels();
  destination.Apply();
  return true;
}

TexturePtr TextureUtil::FlipTexture(const Texture& texture, bool) {
  auto flipped = std::make_shared<Texture>(texture.Width(), texture.Height());
  const auto& src = texture.Pixels();
  auto& dst = flipped->Pixels();
  // Four array elements form one pixel and move together, so channel order survives. In a 2x2
  // texture pixel 0 comes from pixel 3, reversing rows and columns.
  const size_t count = src.size() / 4;
  for (size_t i = 0; i < count; ++i)
    std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(4 * (count - 1 - i)), 4,
                dst.begin() + static_cast<std::ptrdiff_t>(4 * i));
  flipped->Apply();
  return flipped;
}
