#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "server/whiteboard/Constants.h"

namespace engine::ui {
class Image;
}

namespace whiteboard {

// A swatch tinted with the colour table's colour of its type.
class WBColorButton : public engine::Behaviour {
 public:
  Constants::ColorType colorType = Constants::ColorType::Black;
  engine::Ref<engine::ui::Image> image;

  void SetColor(Constants::ColorType type);

 protected:
  void Start() override { SetColor(colorType); }
};

}  // namespace whiteboard
