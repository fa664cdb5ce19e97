/*
 * Sets up a world for tests of the barrel game's stage and gives short ways to its camera, its
 * barrel and the vibrations it asked for. The constructor puts the screen size and the recording
 * vibration in place first and builds the stage last, so the build already finds both.
 */
#pragma once
#include <cmath>
#include <memory>

#include "ZBKMasterFixture.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKStage.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeVibration.h"

namespace zorbek::testing {

// The barrel game's 3D stage at 1080 x 1920 on the shipped master, vibrations recorded.
struct ZBKStageWorld : ZBKMasterWorld {
  std::shared_ptr<platform::FakeVibration> vibration = std::make_shared<platform::FakeVibration>();
  ZBKBarrelManager* manager = nullptr;

  ZBKStageWorld() {
    engine::Screen::SetSize(1080, 1920);
    platform::DeviceServices::Of(world).SetVibration(vibration);
    manager = ZBKStage::Build();
  }
  engine::render::Camera& Camera() const { return *manager->_camera.Get(); }
  ZBKBarrel& Barrel() const { return *manager->Barrel(); }
  // Steps until the clock has moved on by `seconds`.
  void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
  // Counts over everything recorded since the world was made, so a test of one action compares the
  // count before and after.
  int Nopes() const {
    int n = 0;
    for (auto p : vibration->Patterns()) n += p == platform::VibrationPattern::Nope;
    return n;
  }
  int Vibrations() const {
    int n = 0;
    for (auto p : vibration->Patterns()) n += p == platform::VibrationPattern::Default;
    return n;
  }
};

}  // namespace zorbek::testing
