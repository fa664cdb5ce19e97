#pragma once
#include "engine/GameObject.h"

namespace zorbek {

class ZBKBarrelManager;

// The scene's 3D stage: a perspective camera above the background's that clears no colour and
// keeps 60 degrees across at 9 : 16, a light, the model root and the barrel manager.
struct ZBKStage {
  static constexpr float CameraFieldOfView = 60;
  static constexpr float CameraRatio = 9.0f / 16.0f;
  static constexpr int CameraDepth = 1;

  // Registers the templates too.
  static ZBKBarrelManager* Build(engine::GameObject* parent = nullptr);
};

}  // namespace zorbek
