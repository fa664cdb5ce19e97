/*
 * Creates interface objects by layering small helpers: Node creates a child and centres it, Box
 * colours a Node, and LabelAt, MakeButton and Bar put a text, a button or a fill on top. Positions
 * are offsets from the parent's centre, because Centered sets both anchors and the pivot to 0.5.
 * The drawing itself is left to common::shapes.
 */
#include "games/buzzer_quiz/play/BQPlayUi.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vec2;

namespace buzzer_quiz::playui {

engine::ui::RectTransform* Centered(GameObject* go, Vec2 pos, Vec2 size) {
  return Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

GameObject* Node(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  Centered(go, pos, size);
  return go;
}

engine::ui::Image* Panel(GameObject* go, engine::Color color) {
  // False keeps the image out of touch handling, so a panel drawn over a button does not block it.
  return common::shapes::Panel(go, color, false);
}

engine::ui::Image* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       engine::Color color) {
  return Panel(Node(parent, name, pos, size), color);
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, float size,
                        engine::Color color) {
  return common::shapes::Label(parent, text, size, color, 4);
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
  return common::shapes::AddButton(Node(parent, name, pos, size), label, color, fontSize, 4);
}

engine::ui::Image* Bar(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                       engine::Color back, engine::Color fill) {
  engine::ui::Image* backImage = Box(parent, name, pos, size, back);
  GameObject* fillGo = GameObject::Create("Fill", backImage->gameObject());
  // Inset by 4 on each side, so a 300 x 40 bar gets a 292 x 32 fill and the back colour shows as a
  // border.
  Stretch(fillGo, 4);
  auto* fillImage = Panel(fillGo, fill);
  // In Filled mode the value changes through the fill amount alone, without resizing the
  // rectangle; the bar starts full at 1.
  fillImage->SetType(engine::ui::Image::Type::Filled);
  fillImage->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fillImage->SetFillAmount(1);
  return fillImage;
}

}  // namespace buzzer_quiz::playui
