/*
 * Builds UI objects in code from a few parts: Place sets a rect's anchors, pivot, position and
 * size, and Stretch uses it to fill the parent. Panel adds a coloured image, Label a stretched
 * child with centred text, and AddButton combines the two with a button on the same object.
 * MakeCanvas makes a root that such objects can hang from.
 */
#include "ui/widgets/ShapeUi.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vec2;

namespace common::shapes {

engine::ui::RectTransform* Place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                 Vec2 pos, Vec2 size) {
  auto* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

engine::ui::RectTransform* Stretch(GameObject* go, float inset) {
  // With anchors on the parent's corners the size is relative to the parent's, so an inset of 16
  // gives -32 on each axis: 16 off each side, and a 200 by 100 parent leaves 168 by 68.
  return Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::ui::Image* Panel(GameObject* go, engine::Color color, bool raycastTarget) {
  engine::ui::RectTransform::Ensure(go);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->raycastTarget = raycastTarget;
  return image;
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, float size,
                        engine::Color color, float inset) {
  GameObject* go = GameObject::Create("Text", parent);
  Stretch(go, inset);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetHorizontalAlignment(engine::text::HAlign::Center);
  label->SetVerticalAlignment(engine::text::VAlign::Middle);
  // Text that took the pointer would cover the button's image beneath it.
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

GameObject* MakeCanvas(GameObject* parent, const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name, parent);
  engine::ui::RectTransform::Ensure(go);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Sizes below the canvas are in units of a 1080 by 1920 portrait screen.
  scaler->referenceResolution = {1080, 1920};
  return go;
}

engine::ui::Button* AddButton(GameObject* go, const std::string& label, engine::Color color,
                              float fontSize, float labelInset) {
  auto* image = Panel(go, color, true);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  Label(go, label, fontSize, engine::Color::White(), labelInset);
  return button;
}

}  // namespace common::shapes
