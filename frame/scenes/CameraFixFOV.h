#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

// Scales the camera's vertical field of view with the screen's aspect, so that a view authored
// for one aspect keeps its width on others.
class CameraFixFOV : public engine::Behaviour {
 public:
  float _fieldOfView = 60;
  float _ratio = 0;

  float CalcFieldOfView(float fov) const;
  float TargetFieldOfView() const { return CalcFieldOfView(_fieldOfView); }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::render::Camera> _camera;
};
