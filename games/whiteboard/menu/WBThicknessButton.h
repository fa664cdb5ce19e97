#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "server/whiteboard/Constants.h"

namespace engine {
class GameObject;
}

namespace whiteboard {

// Shows one icon: thin, normal, thick, or the eraser (none for very thick, the eraser's own
// width).
class WBThicknessButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> thinIcon, normalIcon, thickIcon, eraserIcon;

  void SetThickness(Constants::ThicknessType type);
  void SetEraser();
};

}  // namespace whiteboard
