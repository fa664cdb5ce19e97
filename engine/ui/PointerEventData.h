#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

class Graphic;

// What a pointer ray-cast hit: the top-most graphic first.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  const render::Camera* camera = nullptr;  // the event camera of the hit's canvas (none: overlay)
  Vec2 screenPosition;
  Vec3 worldPosition;
  int sortingOrder = 0;
  int depth = 0;  // painter's order: larger is drawn later
  float distance = 0;  // 3D hits: from the ray's origin
  bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer's state as the event system hands it to handlers.
class PointerEventData {
 public:
  enum class InputButton { Left, Right, Middle };

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  Vec2 scrollDelta;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object under the pointer
  Ref<GameObject> pointerPress;     // the object that took the press (its click receiver)
  Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
  Ref<GameObject> pointerDrag;      // the object that takes the drag
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool pressed = false;  // between down and up

  const render::Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
  const render::Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
  bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
  bool IsScrolling() const {
    return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0;
  }
  bool used() const { return _used; }
  void Use() { _used = true; }
  void Reset() { _used = false; }

 private:
  bool _used = false;
};

}  // namespace engine::ui
