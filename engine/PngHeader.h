#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The size a PNG declares in its header, read without decoding it. Header-only and on the
// standard library alone, for the local game server too.
namespace engine::png {

struct Size {
  uint32_t width = 0;
  uint32_t height = 0;
};

// Nothing unless the bytes start with the PNG signature and an IHDR chunk.
inline std::optional<Size> ReadSize(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i)
    if (bytes[static_cast<size_t>(i)] != kSignature[i]) return std::nullopt;
  auto u32 = [&](size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
           (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
  };
  if (u32(8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
    return std::nullopt;
  return Size{u32(16), u32(20)};
}

}  // namespace engine::png
