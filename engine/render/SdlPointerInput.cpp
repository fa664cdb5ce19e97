/*
 * Maps one SDL event at a time to at most one pointer sample. Mouse and wheel samples carry id 0,
 * while finger samples carry an id from a table that a finger-down fills and a finger-up empties,
 * so events must be passed in the order they happened. Positions of every kind go through one
 * conversion that scales window coordinates to screen pixels and flips y.
 */
#include "engine/render/SdlPointerInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::render {

namespace {
Vec2 ToScreen(float x, float y, Vec2 windowSize, Vec2 screenSize) {
  // A window side of zero or less falls back to a scale of 1 instead of a division by zero. With a
  // 400x300 window and an 800x600 screen, (100, 50) becomes (200, 600 - 100 = 500).
  float sx = windowSize.x > 0 ? screenSize.x / windowSize.x : 1;
  float sy = windowSize.y > 0 ? screenSize.y / windowSize.y : 1;
  return {x * sx, screenSize.y - y * sy};
}
}  // namespace

// Gives the id held for an SDL finger; an unknown finger gets a new one only when `create` is set,
// else -1.
int SdlPointerInput::FingerId(int64_t finger, bool create) {
  auto it = _fingers.find(finger);
  if (it != _fingers.end()) return it->second;
  if (!create) return -1;
  // Searches upwards from 1 for an id nobody holds: with 1 and 3 taken, the next finger gets 2.
  int id = 1;
  while (
      std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; }))
    ++id;
  _fingers[finger] = id;
  return id;
}

std::optional<input::PointerInput> SdlPointerInput::Translate(const SDL_Event& e, Vec2 windowSize,
                                                              Vec2 screenSize) {
  using Phase = input::PointerInput::Phase;
  input::PointerInput p;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == _mouseDown) return std::nullopt;  // a repeated press or a release without press
      _mouseDown = down;
      _mouse = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), windowSize,
                        screenSize);
      p.pointerId = 0;
      p.phase = down ? Phase::Down : Phase::Up;
      p.position = _mouse;
      return p;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      _mouse = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), windowSize,
                        screenSize);
      p.pointerId = 0;
      p.phase = Phase::Move;
      p.position = _mouse;
      return p;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      p.pointerId = 0;
      p.phase = Phase::Scroll;
      p.position = ToScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY),
                            windowSize, screenSize);
      p.scrollDelta = {e.wheel.preciseX, e.wheel.preciseY};
      // Flipped scrolling arrives with reversed signs; negating it gives one direction whatever
      // the system setting.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) p.scrollDelta = -p.scrollDelta;
      return p;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return std::nullopt;  // a finger we never saw go down
      // Finger coordinates are normalised to the window.
      p.position =
          ToScreen(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y, windowSize, screenSize);
      p.pointerId = id;
      p.phase = e.type == SDL_FINGERDOWN ? Phase::Down
                : e.type == SDL_FINGERUP ? Phase::Up
                                         : Phase::Move;
      // The sample already holds the id, so the lift still reports it; erasing frees the id for a
      // later finger.
      if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
      return p;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine::render
