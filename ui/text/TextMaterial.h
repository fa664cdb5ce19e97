#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/text/TextLayout.h"

namespace common {

// A font material preset as our text style: face colour, outline and shadow.
struct TextMaterial {
  std::string name;
  engine::Color faceColor = engine::Color::White();
  engine::text::TextStyle style;
};

using TextMaterialPtr = std::shared_ptr<const TextMaterial>;

}  // namespace common
