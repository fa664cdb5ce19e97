#pragma once
#include "engine/Math.h"

namespace engine::input {

// One pointer sample from the platform (mouse or touch), in screen pixels with the origin at the
// bottom-left, y up.
struct PointerInput {
  enum class Phase { Down, Move, Up, Scroll, Cancel };
  int pointerId = 0;  // mouse: 0 (left button); touches: their finger ids from 1
  Phase phase = Phase::Move;
  Vec2 position;
  Vec2 scrollDelta;
};

}  // namespace engine::input
