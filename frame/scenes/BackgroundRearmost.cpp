/*
 * Shows, hides and tints one image through a reference that may be empty; without an image the
 * setters do nothing and GetColor returns the clear colour.
 */
#include "frame/scenes/BackgroundRearmost.h"

#include "engine/GameObject.h"

namespace common {

void BackgroundRearmost::Show() {
  if (_rearmostImage) _rearmostImage->gameObject()->SetActive(true);
}

void BackgroundRearmost::Hide() {
  if (_rearmostImage) _rearmostImage->gameObject()->SetActive(false);
}

void BackgroundRearmost::SetColor(engine::Color color) {
  if (_rearmostImage) _rearmostImage->SetColor(color);
}

engine::Color BackgroundRearmost::GetColor() const {
  return _rearmostImage ? _rearmostImage->color() : engine::Color::Clear();
}

}  // namespace common
