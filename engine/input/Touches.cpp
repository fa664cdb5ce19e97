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

void Touches::Feed(const PointerInput& s) {
  if (s.phase == PointerInput::Phase::Scroll) {
    _scroll += s.scrollDelta;
    return;
  }
  if (s.pointerId <= 0) return;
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
      if (!t) return;
      t->deltaPosition += s.position - t->position;
      t->position = s.position;
      if (t->phase == Touch::Phase::Stationary) t->phase = Touch::Phase::Moved;
      break;
    case PointerInput::Phase::Up:
    case PointerInput::Phase::Cancel:
      if (!t) return;
      t->deltaPosition += s.position - t->position;
      t->position = s.position;
      t->phase = s.phase == PointerInput::Phase::Up ? Touch::Phase::Ended : Touch::Phase::Canceled;
      break;
    case PointerInput::Phase::Scroll:
      break;
  }
}

}  // namespace engine::input
