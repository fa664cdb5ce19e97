#include "frame/scenes/CameraFixFOV.h"

#include "engine/GameObject.h"

float CameraFixFOV::CalcFieldOfView(float fov) const {
  // Before Start the camera is not cached yet; the aspect is already known.
  const engine::render::Camera* camera =
      _camera ? _camera.Get() : GetComponent<engine::render::Camera>();
  float aspect = camera ? camera->Aspect() : 1;
  return aspect > 0 ? fov / aspect * _ratio : fov;
}

void CameraFixFOV::Start() {
  _camera = GetComponent<engine::render::Camera>();
  if (_camera && _ratio > 0) _camera->fieldOfView = CalcFieldOfView(_fieldOfView);
}
