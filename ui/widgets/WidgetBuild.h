#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace common::build {

// Small steps of the code-built templates: objects with rectangles, images and labels.

// A child with a rectangle of `size` centred at `position` in its parent (anchors at the centre).
engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         engine::Vec2 position = {}, engine::Vec2 size = {100, 100});
// A child that fills its parent, inset by `inset` on every side.
engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent, float inset = 0);
engine::ui::Image* AddImage(engine::GameObject* object, engine::Color color,
                            engine::render::SpritePtr sprite = nullptr);
// A label centred in its rectangle, on one line.
engine::ui::Text* AddText(engine::GameObject* object, const std::string& text, float fontSize,
                          engine::Color color, const std::string& font = "NotoSansJP-Regular SDF");

}  // namespace common::build
