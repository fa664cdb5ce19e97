#pragma once
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// An unscaled root canvas on a 1080 x 1920 screen, for tests of single UI components.
inline engine::GameObject* MakeTestCanvas() {
  engine::Screen::SetSize(1080, 1920);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::ui::RectTransform::Ensure(canvas);
  canvas->AddComponent<engine::ui::Canvas>();
  return canvas;
}
