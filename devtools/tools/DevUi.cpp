/*
 * Forwards to the shared shape helpers with the tools' own settings filled in. The literals 8 and
 * 40 equal kInset and kButtonFontSize in the header; MakeButton also creates the button's object
 * under the parent first.
 */
#include "devtools/tools/DevUi.h"

#include "engine/GameObject.h"

using engine::GameObject;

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

}  // namespace devtools::ui
