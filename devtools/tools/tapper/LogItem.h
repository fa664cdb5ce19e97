#pragma once
#include <chrono>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Tovik {

// One event the tapper delivered, written in place into its ring log.
struct LogItem {
  enum class EventType {
    Down = 0,
    Up = 1,
    Click = 2,
    BeginDrag = 3,
    Drag = 4,
    EndDrag = 5,
    Drop = 6,
    Enter = 7,
    Exit = 8
  };

  std::chrono::system_clock::time_point Time;
  int PointerId = 0;
  EventType Type = EventType::Down;
  engine::Vec2 Position;
  engine::Ref<engine::GameObject> GameObject;  // none: an empty slot or a destroyed object

  static std::string_view TypeName(EventType type);
};

}  // namespace Tovik
