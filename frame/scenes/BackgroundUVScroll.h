#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace common {

// The scrolling pattern between the colour and the picture; its movement is its image's own.
class BackgroundUVScroll : public engine::Behaviour {
 public:
  void SetUVScrollImage(engine::ui::Image* image) { _uvScrollImage = image; }
  engine::ui::Image* UVScrollImage() const { return _uvScrollImage.Get(); }

  void Show();
  void Hide();

 private:
  engine::Ref<engine::ui::Image> _uvScrollImage;
};

}  // namespace common
