#include "devtools/tools/DevUi.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vec2;

namespace devtools::ui {

engine::ui::Image* Panel(GameObject* go, engine::Color color) {
  return common::shapes::Panel(go, color, true);
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, float size,
                        engine::Color color) {
  return common::shapes::Label(parent, text, size, color, 8);
}

engine::ui::Button* MakeButton(GameObject* parent, const std::string& name,
                               const std::string& label, engine::Color color) {
  return common::shapes::AddButton(GameObject::Create(name, parent), label, color, 40, 8);
}

GameObject* MakeCanvas(GameObject* parent, const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name, parent);
  engine::ui::RectTransform::Ensure(go);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  return go;
}

}  // namespace devtools::ui
