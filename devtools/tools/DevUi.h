#pragma once
// The developer tools build with the kit; their screens take touches on panels and set their
// labels and buttons a little further in.
#include <string>

#include "engine/GameObject.h"
#include "frame/data/Constants.h"
#include "ui/kit/UiKit.h"

namespace devtools::ui {

using common::kit::MakeCanvas;
using common::kit::Place;
using common::kit::Stretch;

inline constexpr float kInset = 8;
inline constexpr float kButtonFontSize = 40;
inline constexpr engine::Vec2 kReferenceResolution = common::Constants::ReferenceResolution;

inline engine::ui::Image* Panel(engine::GameObject* go, engine::Color color) {
  return common::kit::Panel(go, color, true);
}
inline engine::ui::Text* Label(engine::GameObject* parent, const std::string& text, float size,
                               engine::Color color) {
  return common::kit::Label(parent, text, size, color, kInset);
}
inline engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      const std::string& label, engine::Color color) {
  return common::kit::AddButton(engine::GameObject::Create(name, parent), label, color,
                                kButtonFontSize, kInset);
}

}  // namespace devtools::ui
