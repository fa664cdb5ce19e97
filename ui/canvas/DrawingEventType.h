#pragma once
#include <cstdint>
#include <string_view>

namespace common {

// What a received drawing event asks of a canvas. Each game names its own event types and
// maps them onto these (Drawing::ConvEventType).
enum class DrawingEventType : int32_t { None = 0, Add = 1, Clear = 2, Undo = 3 };

// The word-chain game's event types and canvas side, which every canvas starts with.
struct LoomletDrawingEvents {
  static constexpr int DRAWING_RESOLUTION = 512;
  static constexpr std::string_view Add = "LoomletEvent::Add";
  static constexpr std::string_view Clear = "LoomletEvent::Clear";
  static constexpr std::string_view Undo = "LoomletEvent::Undo";
  // Exact, case-sensitive; any other text is None.
  static DrawingEventType ConvEventDataType(std::string_view type) {
    if (type == Add) return DrawingEventType::Add;
    if (type == Clear) return DrawingEventType::Clear;
    if (type == Undo) return DrawingEventType::Undo;
    return DrawingEventType::None;
  }
};

}  // namespace common
