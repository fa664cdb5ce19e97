#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace common {

// The solid colour at the very back of a background canvas.
class BackgroundRearmost : public engine::Behaviour {
 public:
  void SetRearmostImage(engine::ui::Image* image) { _rearmostImage = image; }
  engine::ui::Image* RearmostImage() const { return _rearmostImage.Get(); }

  void Show();
  void Hide();
  void SetColor(engine::Color color);
  engine::Color GetColor() const;

 private:
  engine::Ref<engine::ui::Image> _rearmostImage;
};

}  // namespace common
