/*
 * Shows or hides the scrolling image by switching its whole game object; without an image nothing
 * happens.
 */
#include "frame/scenes/BackgroundUVScroll.h"

#include "engine/GameObject.h"

namespace common {

void BackgroundUVScroll::Show() {
  if (_uvScrollImage) _uvScrollImage->gameObject()->SetActive(true);
}

void BackgroundUVScroll::Hide() {
  if (_uvScrollImage) _uvScrollImage->gameObject()->SetActive(false);
}

}  // namespace common
