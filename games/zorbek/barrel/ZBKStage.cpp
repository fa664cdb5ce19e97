/*
 * Sets up what the barrel game needs in 3D and hands back the manager that runs it. The templates
 * are registered before anything else, then camera, light and model root are created under the
 * given parent, and the manager is wired to them last.
 */
#include "games/zorbek/barrel/ZBKStage.h"

#include "engine/physics3d/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/scene3d/Light.h"
#include "frame/scenes/CameraFixFOV.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"

namespace zorbek {

ZBKBarrelManager* ZBKStage::Build(engine::GameObject* parent) {
  ZBKPrefabs::Register();
  auto* cameraObject = engine::GameObject::Create("ZBKCamera3D", parent);
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->orthographic = false;
  // Keeps what cameras of lower depth have drawn, so the background shows behind the barrel.
  camera->clearColor = false;
  camera->depth = CameraDepth;
  // Draws layer 0 only; objects on other layers stay invisible to this camera.
  camera->cullingMask = 1 << 0;
  camera->fieldOfView = CameraFieldOfView;
  auto* fix = cameraObject->AddComponent<CameraFixFOV>();
  fix->_fieldOfView = CameraFieldOfView;
  fix->_ratio = CameraRatio;
  // Lets pointer input reach the 3D colliders through this camera.
  cameraObject->AddComponent<engine::physics3d::PhysicsRaycaster>();

  auto* light = engine::GameObject::Create("ZBKLight", parent);
  light->transform().SetLocalEulerAngles({50, -30, 0});
  light->AddComponent<engine::scene3d::Light>();

  auto* modelRoot = engine::GameObject::Create("_modelRoot", parent);
  auto* manager =
      engine::GameObject::Create("ZBKBarrelManager", parent)->AddComponent<ZBKBarrelManager>();
  manager->_modelRoot = modelRoot;
  manager->_camera = camera;
  // Comes after the camera has been handed over.
  manager->ResetCamera();
  return manager;
}

}  // namespace zorbek
