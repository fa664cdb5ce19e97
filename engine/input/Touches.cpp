/*
 * Folds pointer samples into a list of touches that can be polled once per frame. BeginFrame must
 * run before a frame's samples: it drops the touches that ended and resets movement, and Feed then
 * updates what remains. Feed's result tells the caller whether the multi-touch rule swallowed the
 * sample.
 */
#include "engine/input/Touches.h"

#include <algorithm>

#include "engine/World.h"

namespace engine::input {

Touches& Touches::Of(World& world) { return world.Service<Touches>(); }
Touches& Touches::Current() { return Of(World::Current()); }

Touch* Touches::Find(int fingerId) {
  for (Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Touches::BeginFrame() {
  _scroll = {};
  std::erase_if(_touches, [](const Touch& t) {
    return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
  });
  for (Touch& t : _touches) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = {};
  }
}

bool Touches::Dropped(const PointerInput& s) {
  if (_ignored.contains(s.pointerId)) {
    // The lift ends the ignoring but is itself still dropped, so no release arrives without its
    // press.
    if (s.phase == PointerInput::Phase::Up || s.phase == PointerInput::Phase::Cancel)
      _ignored.erase(s.pointerId);
    return true;
  }
  if (_multiTouch || s.phase != PointerInput::Phase::Down) return false;
  // Touches that ended this frame are still listed but no longer held, so a new finger may follow
  // in the same frame.
  const bool anotherHeld = std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) {
    return t.fingerId != s.pointerId && t.phase != Touch::Phase::Ended &&
           t.phase != Touch::Phase::Canceled;
  });
  if (anotherHeld) _ignored.insert(s.pointerId);
  return anotherHeld;
}

bool Touches::Feed(const PointerInput& s) {
  if (s.phase == PointerInput::Phase::Scroll) {
    _scroll += s.scrollDelta;
    return true;
  }
  // The mouse's button and move samples pass through without becoming touches.
  if (s.pointerId <= 0) return true;
  if (Dropped(s)) return false;
  Touch* t = Find(s.pointerId);
  switch (s.phase) {
    case PointerInput::Phase::Down:
      if (!t) {
        _touches.push_back(Touch{s.pointerId, Touch::Phase::Began, s.position, {}});
      } else {
        // The same finger id again before the old one was cleared: a fresh touch.
        *t = Touch{s.pointerId, Touch::Phase::Began, s.position, {}};
      }
      break;
    case PointerInput::Phase::Move:
      if (!t) return true;
      // Adds up over the frame: moves from 10 to 13 and then to 18 give 8.
      t->deltaPosition += s.position - t->position;
      t->position = s.position;
      // A touch that began this frame stays Began even if it moves, so polling code does not miss
      // its start.
      if (t->phase == Touch::Phase::Stationary) t->phase = Touch::Phase::Moved;
      break;
    case PointerInput::Phase::Up:
    case PointerInput::Phase::Cancel:
      if (!t) return true;
      t->deltaPosition += s.position - t->position;
      t->position = s.position;
      t->phase = s.phase == PointerInput::Phase::Up ? Touch::Phase::Ended : Touch::Phase::Canceled;
      break;
    case PointerInput::Phase::Scroll:
      break;
  }
  return true;
}

}  // namespace engine::input
