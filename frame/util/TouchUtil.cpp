/*
 * Answers touch queries through FirstTouch, which prefers a real finger and otherwise asks
 * MouseAsTouch for one built from the left button. The mouse state is a service of the current
 * world and is updated at most once a frame, so several queries in one frame agree. A null touch
 * becomes the query's own empty value: -1, a zero vector or false.
 */
#include "frame/util/TouchUtil.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Touches.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace common {

namespace {

using Touch = engine::input::Touch;

// The mouse's left button stands in for a finger while no finger touches (a desktop window):
// its phase is worked out once a frame from where it was the frame before.
struct MouseTouch {
  // Starts at -1 so that frame 0 also counts as a new frame.
  int64_t frame = -1;
  bool held = false;
  Touch touch;
};

const Touch* MouseAsTouch() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  MouseTouch& m = world->Service<MouseTouch>();
  const int64_t frame = engine::Time::frameCount();
  // Without this check a second query in the same frame would compare the mouse with itself and
  // turn Began into Stationary.
  if (m.frame != frame) {
    m.frame = frame;
    const engine::ui::PointerEventData* mouse =
        engine::ui::EventSystem::Of(*world).GetPointerEventData(0);
    const bool pressed = mouse && mouse->pressed;
    if (pressed) {
      const engine::Vec2 at = mouse->position;
      const bool moved = m.held && (at.x != m.touch.position.x || at.y != m.touch.position.y);
      m.touch.deltaPosition =
          m.held ? engine::Vec2{at.x - m.touch.position.x, at.y - m.touch.position.y}
                 : engine::Vec2{0, 0};
      m.touch.phase =
          !m.held ? Touch::Phase::Began : (moved ? Touch::Phase::Moved : Touch::Phase::Stationary);
      // Stored last, since the delta and the phase need the previous position: held at (100, 50)
      // and now at (103, 50) gives (3, 0) and Moved.
      m.touch.position = at;
    }
    // On release this makes the function return null, so the mouse reports no Ended phase.
    m.held = pressed;
  }
  return m.held ? &m.touch : nullptr;
}

const Touch* FirstTouch() {
  auto& touches = engine::input::Touches::Current();
  return touches.Count() > 0 ? &touches.Get(0) : MouseAsTouch();
}

}  // namespace

int TouchUtil::GetTouch() {
  const auto* t = FirstTouch();
  // The numbers are the enumerators' own values, so reordering Touch::Phase would change what
  // callers get.
  return t ? static_cast<int>(t->phase) : -1;
}

engine::Vec3 TouchUtil::GetTouchPosition() {
  const auto* t = FirstTouch();
  return t ? engine::Vec3{t->position.x, t->position.y, 0} : engine::Vec3{0, 0, 0};
}

engine::Vec3 TouchUtil::GetTouchWorldPosition(const engine::render::Camera* camera, float z) {
  engine::Vec3 p = GetTouchPosition();
  if ((p.x == 0 && p.y == 0 && p.z == 0) || !camera) return {0, 0, 0};
  engine::Vec3 w = camera->ScreenToWorldPoint({p.x, p.y});
  // Orthographic: depth only moves the point along the view axis.
  w.z += z;
  return w;
}

bool TouchUtil::IsPointerOverGameObject() {
  const auto* t = FirstTouch();
  return t && engine::ui::EventSystem::Current().IsPointerOverGameObject(t->fingerId);
}

}  // namespace common
