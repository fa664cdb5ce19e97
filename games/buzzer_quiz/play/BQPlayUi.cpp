#include "games/buzzer_quiz/play/BQPlayUi.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vec2;

namespace buzzer_quiz::playui {

engine::ui::RectTransform* Place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                 Vec2 pos, Vec2 size) {
  auto* rt = engine::ui::RectTransform::Ensure(go);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

engine::ui::RectTransform* Centered(GameObject* go, Vec2 pos, Vec2 size) {
  return Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

engine::ui::RectTransform* Stretch(GameObject* go, float inset) {
  return Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

GameObject* Node(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Centered(go, pos, size);
  return go;
}

engine::ui::Image* Panel(GameObject* go, engine::Color color) {
  engine::ui::RectTransform::Ensure(go);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

engine::ui::Image* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       engine::Color color) {
  return Panel(Node(parent, name, pos, size), color);
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, float size,
                        engine::Color color) {
  GameObject* go = GameObject::Create("Text", parent);
  Stretch(go, 4);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetHorizontalAlignment(engine::text::HAlign::Center);
  label->SetVerticalAlignment(engine::text::VAlign::Middle);
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

engine::ui::Text* LabelAt(GameObject* parent, const std::string& name, const std::string& text,
                          float size, engine::Color color, Vec2 pos, Vec2 rectSize) {
  GameObject* holder = Node(parent, name, pos, rectSize);
  engine::ui::Text* label = Label(holder, text, size, color);
  return label;
}

engine::ui::Button* MakeButton(GameObject* parent, const std::string& name,
                               const std::string& label, engine::Color color, Vec2 pos, Vec2 size,
                               float fontSize) {
  GameObject* go = Node(parent, name, pos, size);
  auto* image = Panel(go, color);
  image->raycastTarget = true;
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  Label(go, label, fontSize, engine::Color::White());
  return button;
}

engine::ui::Image* Bar(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       engine::Color back, engine::Color fill) {
  engine::ui::Image* backImage = Box(parent, name, pos, size, back);
  GameObject* fillGo = GameObject::Create("Fill", backImage->gameObject());
  Stretch(fillGo, 4);
  auto* fillImage = Panel(fillGo, fill);
  fillImage->SetType(engine::ui::Image::Type::Filled);
  fillImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fillImage->SetFillAmount(1);
  return fillImage;
}

}  // namespace buzzer_quiz::playui
