#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

// The 3D test stage at 1080 x 1920, built in the current world: a background picture drawn by
// an orthographic camera, a perspective camera at (0, 1, -4) turned 15 degrees down onto a
// lathe barrel with a sword through a hole in its wall and a figure on its lid, and an overlay
// button over the barrel's foot (its centre at pixel (540, 700)). Screenshot tests and the render
// benchmark share it.
struct Barrel3DScene {
  static constexpr int kWidth = 1080, kHeight = 1920;
  static constexpr engine::Color kBarrel{0.55f, 0.33f, 0.15f, 1};
  static constexpr engine::Color kSword{0.2f, 0.6f, 0.9f, 1};
  static constexpr engine::Color kFigure{0.9f, 0.15f, 0.2f, 1};
  static constexpr engine::Color kButton{1, 0.85f, 0, 1};
  static constexpr engine::Color kBackground{0.1f, 0.55f, 0.25f, 1};

  engine::render::Camera* background = nullptr;
  engine::render::Camera* camera = nullptr;
  engine::GameObject* barrel = nullptr;
  engine::GameObject* sword = nullptr;
  engine::GameObject* figure = nullptr;
  engine::ui::Button* button = nullptr;
  int buttonClicks = 0;

  // World points to look at: the sword where it sticks out and where it is inside the wall,
  // the figure's body, and the barrel's belly beside the sword.
  engine::Vec3 holeCentre, swordOutside, swordInside, figureBody, barrelBelly;

  void Build();
};
