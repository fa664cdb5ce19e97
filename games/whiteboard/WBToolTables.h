#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "server/whiteboard/Constants.h"

namespace whiteboard {

struct WBDrawColor {
  Constants::ColorType type = Constants::ColorType::Black;
  engine::Color color = engine::Color::Black();
};

// The pen colours by type.
struct WBDrawColorData {
  std::vector<WBDrawColor> list;
  // The first entry of that type, or opaque black.
  engine::Color GetColor(Constants::ColorType type) const;
  // The board's six colours.
  static WBDrawColorData Default();
};

struct WBThickness {
  Constants::ThicknessType type = Constants::ThicknessType::Thin;
  int32_t thickness = 2;
};

// The pen widths in board pixels by type.
struct WBThicknessData {
  static constexpr int32_t FallbackThickness = 2;
  std::vector<WBThickness> list;
  // The first entry of that type, or FallbackThickness.
  int32_t GetThickness(Constants::ThicknessType type) const;
  // The board's four widths; the widest is the eraser's.
  static WBThicknessData Default();
};

}  // namespace whiteboard
