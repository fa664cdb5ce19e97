/*
 * Averages the frame's movement over the fingers that did not begin on the UI and moves the object
 * by it. The move is made in screen space: the world position becomes a screen point, gets the
 * scaled delta, passes the virtual LimitScreenPoint and goes back to world space. The finger ids
 * in _startedOverUi last across frames, so a drag begun on a button stays ignored after it slides
 * off.
 */
#include "frame/util/LeanDragTranslate.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"
#include "frame/scenes/MainCamera.h"

using engine::input::Touch;

void LeanDragTranslate::Update() {
  auto& touches = engine::input::Touches::Of(world());
  auto& events = engine::ui::EventSystem::Of(world());
  engine::Vec2 sum;
  int count = 0;
  for (int i = 0; i < touches.Count(); ++i) {
    const Touch& t = touches.Get(i);
    if (t.phase == Touch::Phase::Began && events.IsPointerOverGameObject(t.fingerId))
      _startedOverUi.insert(t.fingerId);
    bool overUi = _startedOverUi.count(t.fingerId) > 0;
    // The id goes only after overUi was read: the finger's last frame is still ignored, and a
    // later touch with the same id starts fresh.
    if (t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled)
      _startedOverUi.erase(t.fingerId);
    if (overUi) continue;
    sum += t.deltaPosition;
    ++count;
  }
  if (count == 0) return;
  // Fingers moving by (10, 0) and (0, 4) give (5, 2); a resting finger counts too and slows the
  // drag.
  engine::Vec2 delta{sum.x / count, sum.y / count};
  if (delta.x != 0 || delta.y != 0) Translate(delta);
}

engine::render::Camera* LeanDragTranslate::ResolveCamera() {
  engine::render::Camera* camera = Camera ? Camera.Get() : FindMainCamera(world());
  if (!camera)
    engine::Log::Error(
        "Failed to find camera. Either tag your camera as MainCamera, or set one in this "
        "component.");
  return camera;
}

void LeanDragTranslate::Translate(engine::Vec2 screenDelta) {
  engine::render::Camera* camera = ResolveCamera();
  if (!camera) return;
  auto& tr = transform();
  engine::Vec2 screen = camera->WorldToScreenPoint(tr.Position());
  screen += engine::Vec2{screenDelta.x * Sensitivity, screenDelta.y * Sensitivity};
  engine::Vec3 to = camera->ScreenToWorldPoint(LimitScreenPoint(screen));
  // Keeps the object's own depth, so a drag changes only x and y.
  to.z = tr.Position().z;
  tr.SetPosition(to);
}

engine::Vec2 LeanDragTranslateExtension::LimitScreenPoint(engine::Vec2 screen) const {
  if (_dragLimitToScreenSize) {
    // Twice the height, as the views that use it expect.
    screen.x = std::clamp(screen.x, 0.0f, static_cast<float>(engine::Screen::width()));
    screen.y = std::clamp(screen.y, 0.0f, 2.0f * static_cast<float>(engine::Screen::height()));
  } else {
    // std::clamp is undefined when the lower bound exceeds the upper, so a maximum below the
    // minimum is raised to it and pins the point there.
    screen.x = std::clamp(screen.x, _minPosition.x, std::max(_minPosition.x, _maxPosition.x));
    screen.y = std::clamp(screen.y, _minPosition.y, std::max(_minPosition.y, _maxPosition.y));
  }
  return screen;
}
