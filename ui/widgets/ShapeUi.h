#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// Builders for screens drawn in code from shapes, colours and text, shared by the games' views
// and the developer tools.
namespace common::shapes {

engine::ui::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchorMin,
                                 engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 pos,
                                 engine::Vec2 size);
// Fills the parent, inset by `inset` on every side.
engine::ui::RectTransform* Stretch(engine::GameObject* go, float inset = 0);
// A flat-coloured image on `go`; `raycastTarget` says whether it takes touches.
engine::ui::Image* Panel(engine::GameObject* go, engine::Color color, bool raycastTarget);
// A centred label in a child that fills `parent`, inset by `inset`; it never takes touches.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& text, float size,
                        engine::Color color, float inset);
// A screen-space canvas under `parent`, scaled to the 1080 x 1920 reference resolution.
engine::GameObject* MakeCanvas(engine::GameObject* parent, const std::string& name,
                               int sortingOrder);
// Makes `go` a coloured button with a centred white label.
engine::ui::Button* AddButton(engine::GameObject* go, const std::string& label, engine::Color color,
                              float fontSize, float labelInset);

}  // namespace common::shapes
