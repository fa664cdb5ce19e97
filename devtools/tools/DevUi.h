#pragma once
#include <string>

#include "engine/Math.h"
#include "ui/widgets/ShapeUi.h"

// Small builders for the developer tools' screens, which are drawn from shapes and text.
namespace devtools::ui {

using common::shapes::Place;
using common::shapes::Stretch;
// An image that takes touches.
engine::ui::Image* Panel(engine::GameObject* go, engine::Color color);
// A centred label filling `parent` (inset by 8).
engine::ui::Text* Label(engine::GameObject* parent, const std::string& text, float size,
                        engine::Color color);
// A coloured button with a centred label, under `parent`.
engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                               const std::string& label, engine::Color color);
// A screen-space canvas scaled to the reference resolution.
using common::shapes::MakeCanvas;

inline constexpr engine::Vec2 kReferenceResolution{1080, 1920};

}  // namespace devtools::ui
