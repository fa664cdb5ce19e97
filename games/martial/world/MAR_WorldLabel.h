#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {
class Text;
}

namespace martial {

// A text label standing in the world (a star's worth, a pop label): a small world-space canvas
// under its object, so it moves, turns and hides with it, drawn with an outline that keeps it
// readable over any sky.
struct MAR_WorldLabel {
  // Canvas pixels per world unit.
  static constexpr float PixelsPerUnit = 100;

  // height: the label's line height in world units; width: its box in world units.
  static engine::ui::Text* Create(engine::GameObject* parent, const std::string& text, float height,
                                  float width, engine::Color color, engine::Color outline);
};

}  // namespace martial
