#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "engine/Math.h"
#include "engine/input/PointerInput.h"

union SDL_Event;

namespace engine::render {

// Turns SDL mouse, wheel and touch events into pointer samples in screen pixels (origin
// bottom-left). The mouse is pointer 0 (left button only; moves are sent while hovering too);
// fingers get the smallest free id from 1 while they touch. Mouse events that SDL makes up
// from touches are dropped, so one touch is one pointer.
class SdlPointerInput {
 public:
  // `windowSize`: the size the event coordinates are in; `screenSize`: the pixels they map to
  // (they differ on high-density displays).
  std::optional<input::PointerInput> Translate(const SDL_Event& e, Vec2 windowSize,
                                               Vec2 screenSize);
  bool MousePressed() const { return _mouseDown; }
  int ActiveTouches() const { return static_cast<int>(_fingers.size()); }

 private:
  int FingerId(int64_t finger, bool create);

  bool _mouseDown = false;
  Vec2 _mouse;
  std::map<int64_t, int> _fingers;
};

}  // namespace engine::render
