#pragma once
#include <set>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

// Moves its object with the fingers that drag on the screen (their average movement each
// frame). Fingers that went down over a UI element are left to the UI.
class LeanDragTranslate : public engine::Behaviour {
 public:
  engine::Ref<engine::render::Camera> Camera;  // none: the main camera
  float Sensitivity = 1;

 protected:
  void Update() override;
  // One frame's drag by `screenDelta` pixels.
  void Translate(engine::Vec2 screenDelta);
  // Where the dragged object may go, in screen pixels.
  virtual engine::Vec2 LimitScreenPoint(engine::Vec2 point) const { return point; }
  // The camera set, else the main camera; logs when there is none.
  engine::render::Camera* ResolveCamera();

 private:
  std::set<int> _startedOverUi;
};

// The drag with the object kept inside the screen, or inside a rectangle of screen pixels.
class LeanDragTranslateExtension : public LeanDragTranslate {
 public:
  bool _dragLimitToScreenSize = false;
  engine::Vec2 _minPosition;
  engine::Vec2 _maxPosition;

  engine::Vec2 MinPosition() const { return _minPosition; }
  void SetMinPosition(engine::Vec2 v) { _minPosition = v; }
  engine::Vec2 MaxPosition() const { return _maxPosition; }
  void SetMaxPosition(engine::Vec2 v) { _maxPosition = v; }

 protected:
  engine::Vec2 LimitScreenPoint(engine::Vec2 point) const override;
};
