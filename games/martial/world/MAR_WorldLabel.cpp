/*
 * Builds a world-space canvas with one centred, outlined text under a given object. The canvas is
 * laid out in pixels and scaled down by PixelsPerUnit. The returned text belongs to the new child
 * object, and the caller can use it to change the label later.
 */
#include "games/martial/world/MAR_WorldLabel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace martial {

engine::ui::Text* MAR_WorldLabel::Create(engine::GameObject* parent, const std::string& text,
                                         float height, float width, engine::Color color,
                                         engine::Color outline) {
  auto* root = engine::GameObject::Create("WorldLabel", parent);
  auto* rect = engine::ui::RectTransform::Ensure(root);
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::WorldSpace;
  canvas->sortingOrder = 10;
  const float fontSize = height * PixelsPerUnit;
  // A height of 0.5 gives a font size of 50 and a box 70 pixels high, which the scale below turns
  // into 0.7 world units.
  rect->SetSizeDelta({width * PixelsPerUnit, fontSize * 1.4f});
  root->transform().SetLocalScale({1 / PixelsPerUnit, 1 / PixelsPerUnit, 1});
  auto* go = engine::GameObject::Create("Text", root);
  auto* textRect = engine::ui::RectTransform::Ensure(go);
  // Anchors at opposite corners with no extra size make the text fill the canvas box.
  textRect->SetAnchorMin({0, 0});
  textRect->SetAnchorMax({1, 1});
  textRect->SetSizeDelta({0, 0});
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetBold(true);
  label->SetColor(color);
  label->SetHorizontalAlignment(engine::text::HAlign::Center);
  label->SetVerticalAlignment(engine::text::VAlign::Middle);
  // The label takes no part in pointer hits, so it cannot catch a touch meant for something else.
  label->raycastTarget = false;
  engine::text::TextStyle style;
  style.outlineWidth = fontSize * 0.12f;
  style.outlineColor = outline;
  label->SetStyle(style);
  label->SetText(text);
  return label;
}

}  // namespace martial
