/*
 * Enlarges the main camera's orthographic size once, at Start, so that a screen proportionally
 * taller than the reference still shows the full reference width. Wider screens keep the original
 * size.
 */
#include "frame/CameraAdjuster.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

float CameraAdjuster::OrthographicSizeFor(float originSize, float referenceWidth,
                                          float referenceHeight, int screenWidth,
                                          int screenHeight) {
  if (screenWidth <= 0) return originSize;
  const float screenRatio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  const float referenceRatio = referenceHeight / referenceWidth;
  // The size measures height, so it grows with the ratio: size 5 for a 1000 by 2000 reference
  // becomes 5 * (2.5 / 2) = 6.25 at 1000 by 2500.
  return screenRatio > referenceRatio ? originSize * (screenRatio / referenceRatio) : originSize;
}

void CameraAdjuster::Start() {
  // The width is a divisor in OrthographicSizeFor.
  if (_referenceWidth <= 0) return;
  // The main camera: the one tagged so, else the first one found.
  engine::render::Camera* camera = nullptr;
  for (auto* c : world().FindObjectsOfType<engine::render::Camera>())
    if (c->gameObject()->Tag == "MainCamera") {
      camera = c;
      break;
    }
  if (!camera) camera = world().FindObjectOfType<engine::render::Camera>();
  if (!camera) return;
  camera->orthographicSize = OrthographicSizeFor(_originSize, _referenceWidth, _referenceHeight,
                                                 engine::Screen::width(), engine::Screen::height());
}
